#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang under the
# address and undefined-behaviour sanitizers and runs every test there,
# replaying each fuzzer's committed corpus (scripts/sanitize.sh, into
# build-sanitize/); then builds the program as delivered (scripts/build.sh:
# GCC, optimised, into build/ or $TARNEL_BUILD_DIR), limited to the program,
# what it loads or starts and its end-to-end tests, and runs those tests there.
# (That configuration stays in build/: -DTARNEL_DELIVERED_ONLY=OFF given to
# scripts/build.sh brings the whole tree back.) Arguments go to the sanitizer
# build's CMake configuration (-DCMAKE_UNITY_BUILD=OFF for a build without
# unity batches). Ends with the time of each step and the test figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
source "$top/scripts/common.sh"
export TARNEL_TIMES="$logs/times"
: >"$TARNEL_TIMES"

tarnel_timed packages "$top/scripts/setup.sh"

status=0
start=$(date +%s)
TARNEL_SANITIZE_STEPS=build "$top/scripts/sanitize.sh" "$@" 2>&1 | tee "$logs/sanitize-build.log" || status=1

# The delivered build is compiled while the sanitizer build's tests run, at
# the lowest scheduling priority: most tests wait on bus timers, servers and
# event loops, and the compiler takes the time they leave idle without slowing
# them down. Its output follows the tests'. Its steps are timed on lines of
# their own.
delivered_times="$logs/delivered-times"
: >"$delivered_times"
delivered=${TARNEL_BUILD_DIR:-$top/build}
(
    export TARNEL_TIMES="$delivered_times"
    env CC=gcc CXX=g++ nice -n 19 bash "$top/scripts/build.sh" -DTARNEL_DELIVERED_ONLY=ON -DTARNEL_BUILD_TESTS=ON \
        -DTARNEL_SANITIZE=OFF -DTARNEL_BUILD_FUZZERS=OFF
) >"$logs/delivered-build.out" 2>&1 &
delivered_build=$!

if [ "$status" -eq 0 ]; then
    TARNEL_SANITIZE_STEPS=test "$top/scripts/sanitize.sh" 2>&1 | tee "$logs/sanitize.log" || status=1
fi

delivered_status=0
wait "$delivered_build" || delivered_status=$?
cat "$logs/delivered-build.out"
if [ "$delivered_status" -ne 0 ]; then
    status=1
else
    (
        export TARNEL_TIMES="$delivered_times"
        cd "$delivered"
        tarnel_timed test ctest --output-on-failure --timeout 900
    ) 2>&1 | tee "$logs/delivered.log" || status=1
fi

# Time per step (cold or warm compiler cache alike).
tarnel_time_line() {
    awk -v step="$1" -v name="$2" '$1 == step { s += $2 } END { printf "time %-20s %5d s  (%dm%02ds)\n", name, s, s / 60, s % 60 }' "$3"
}
for step in packages configure build test; do
    tarnel_time_line "$step" "$step" "$TARNEL_TIMES"
done
for step in configure build test; do
    tarnel_time_line "$step" "delivered $step" "$delivered_times"
done
# The total is the time the whole script took: the delivered build overlaps
# the sanitizer tests.
total=$(($(date +%s) - start + $(awk '$1 == "packages" { s += $2 } END { print s + 0 }' "$TARNEL_TIMES")))
printf "time %-20s %5d s  (%dm%02ds)\n" "total" "$total" $((total / 60)) $((total % 60))

# One closing line: "N passed, M failed".
passed=0; failed=0
for log in "$logs"/*.log; do
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
    if [ -n "$line" ]; then
        f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
        t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
        passed=$((passed + t - f)); failed=$((failed + f))
    fi
done
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
echo "tests: $passed passed, $failed failed"
exit "$status"
