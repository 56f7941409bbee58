#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang under the
# address and undefined-behaviour sanitizers and runs every test there,
# replaying each fuzzer's committed corpus (scripts/sanitize.sh, into
# build-sanitize/). The program as delivered is built by scripts/build.sh.
# Arguments go to CMake's configuration (-DCMAKE_UNITY_BUILD=OFF for a build
# without unity batches). Ends with the time of each step and the test
# figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
source "$top/scripts/common.sh"
export TARNEL_TIMES="$logs/times"
: >"$TARNEL_TIMES"

tarnel_timed packages "$top/scripts/setup.sh"

status=0
"$top/scripts/sanitize.sh" "$@" 2>&1 | tee "$logs/sanitize.log" || status=1

# Time per step (cold or warm compiler cache alike).
for step in packages configure build test; do
    awk -v step="$step" '$1 == step { s += $2 } END { printf "time %-10s %5d s  (%dm%02ds)\n", step, s, s / 60, s % 60 }' "$TARNEL_TIMES"
done
awk '{ s += $2 } END { printf "time %-10s %5d s  (%dm%02ds)\n", "total", s, s / 60, s % 60 }' "$TARNEL_TIMES"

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
