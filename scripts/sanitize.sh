#!/usr/bin/env bash
# The checking build: everything (libraries, programs, every test and the
# fuzz targets) built with clang under the address and undefined-behaviour
# sanitizers into build-sanitize/ (or $TARNEL_SANITIZE_BUILD_DIR), then every
# test run and each fuzzer's committed corpus replayed once. This is the build
# scripts/test.sh runs. Arguments go to CMake's configuration, as for
# scripts/build.sh. The build is made for checking, at -O0 and without the
# fuzzers' coverage instrumentation (a fuzz campaign builds with both, see the
# README). Fails when clang is missing. TARNEL_SANITIZE_STEPS=build (or test)
# runs only that half (scripts/test.sh builds the delivered program between
# the two).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_SANITIZE_BUILD_DIR:-$top/build-sanitize}
jobs=$(nproc)

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    echo "sanitize: clang not found (scripts/setup.sh installs it)" >&2
    exit 1
fi

source "$top/scripts/common.sh"
steps=${TARNEL_SANITIZE_STEPS:-all}
if [ "$steps" != test ]; then
    if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
        tarnel_timed configure env CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DTARNEL_SANITIZE=ON -DTARNEL_BUILD_FUZZERS=ON -DTARNEL_FUZZ_COVERAGE=OFF "$@"
    fi
    tarnel_timed build cmake --build "$build" --parallel "$jobs"
fi
if [ "$steps" = build ]; then
    exit 0
fi

# Most tests spend their time waiting (bus timers, servers starting, event
# loops), not computing: two per core keep the cores busy.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
tarnel_timed test ctest --output-on-failure --parallel "$((2 * jobs))" --timeout 900
