#!/usr/bin/env bash
# Without a display the run command says that one is needed and stops with a
# failure status before installing or building anything.
set -uo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$(env -u DISPLAY -u WAYLAND_DISPLAY TARNEL_BUILD_DIR="$work/build" bash "$top/scripts/run.sh" 2>&1)
status=$?
[ $status -ne 0 ] || { echo "FAIL: ended with status 0 without a display"; exit 1; }
grep -q "needs a display" <<<"$output" || { echo "FAIL: does not say that a display is needed: $output"; exit 1; }
[ "$(wc -l <<<"$output")" -eq 1 ] || { echo "FAIL: did more than refuse: $output"; exit 1; }
[ ! -e "$work/build" ] || { echo "FAIL: started a build without a display"; exit 1; }
echo "PASS"
