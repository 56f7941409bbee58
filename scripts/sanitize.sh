#!/usr/bin/env bash
# Second build with clang under the address and undefined-behaviour sanitizers:
# builds the tests marked SANITIZE and the fuzz targets, runs those tests and
# replays each fuzzer's committed corpus once. Skipped when clang is missing.
# Arguments go to CMake's configuration, as for scripts/build.sh; the build is
# made for checking, at -O0 and without the fuzzers' coverage instrumentation
# (-DTARNEL_FUZZ_COVERAGE=ON -DTARNEL_SANITIZE_OPTIMIZATION=-O1 make a build
# for a fuzz campaign, see the README).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_SANITIZE_BUILD_DIR:-$top/build-sanitize}
jobs=$(nproc)

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    echo "sanitize: clang not found, sanitizer build skipped"
    exit 0
fi

source "$top/scripts/common.sh"
export TARNEL_STAGE=sanitizer
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    tarnel_timed configure env CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARNEL_SANITIZE=ON -DTARNEL_BUILD_FUZZERS=ON -DTARNEL_FUZZ_COVERAGE=OFF "$@"
fi
tarnel_timed build cmake --build "$build" --parallel "$jobs" --target tarnel_sanitize_targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
tarnel_timed test ctest --output-on-failure --parallel "$jobs" --timeout 900 -L sanitize --no-tests=ignore
