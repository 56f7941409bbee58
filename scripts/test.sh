#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the main build, then
# the sanitizer build with the fuzz corpora (scripts/sanitize.sh). Arguments
# go to CMake's configuration of both builds (-DCMAKE_UNITY_BUILD=OFF for a
# build without unity batches). Ends with the time of each step and the test
# figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_BUILD_DIR:-$top/build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
source "$top/scripts/common.sh"
export TARNEL_TIMES="$logs/times"
: >"$TARNEL_TIMES"

tarnel_timed packages "$top/scripts/setup.sh"
"$top/scripts/build.sh" "$@"

status=0
(cd "$build" && tarnel_timed test ctest --output-on-failure --parallel "$(nproc)" --timeout 600) 2>&1 | tee "$logs/main.log" || status=1
if [ "$status" -eq 0 ]; then
    "$top/scripts/sanitize.sh" "$@" 2>&1 | tee "$logs/sanitize.log" || status=1
fi

# Time per step, both builds together (cold or warm compiler cache alike),
# with the share of each build when the sanitizer build ran.
for step in packages configure build test; do
    awk -v step="$step" '$1 == step { s += $2; n[$3] += $2; if (!($3 in n0)) { n0[$3] = 1; order[++k] = $3 } } END {
        printf "time %-10s %5d s  (%dm%02ds)", step, s, s / 60, s % 60
        if (k > 1) { printf "  "; for (i = 1; i <= k; i++) printf "%s%s %d s", (i > 1 ? ", " : ""), order[i], n[order[i]] }
        printf "\n" }' "$TARNEL_TIMES"
done
awk '{ s += $2 } END { printf "time %-10s %5d s  (%dm%02ds)\n", "total", s, s / 60, s % 60 }' "$TARNEL_TIMES"

# One closing line for both runs: "N passed, M failed".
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
