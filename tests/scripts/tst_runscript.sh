#!/usr/bin/env bash
# The run command. Without a display it says that one is needed and stops with a
# failure status before installing or building anything. With one, in a fresh build
# folder, it configures the build of what is delivered and builds only that: the
# program, its plug-ins and the console programs installed with it, no test. The
# build is not run (a cmake on the PATH records it and asks ninja what it would
# do); the program it starts is a stand-in that says it was started.
set -uo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

output=$(env -u DISPLAY -u WAYLAND_DISPLAY TARNEL_BUILD_DIR="$work/build" bash "$top/scripts/run.sh" 2>&1)
status=$?
[ $status -ne 0 ] || fail "ended with status 0 without a display"
grep -q "needs a display" <<<"$output" || fail "does not say that a display is needed: $output"
[ "$(wc -l <<<"$output")" -eq 1 ] || fail "did more than refuse: $output"
[ ! -e "$work/build" ] || fail "started a build without a display"

real_cmake=$(command -v cmake)
mkdir -p "$work/path"
cat > "$work/path/cmake" <<STUB
#!/usr/bin/env bash
if [ "\${1:-}" = "--build" ]; then
    echo "\$*" >> "$work/builds"
    "$real_cmake" "\$@" -- -n > "$work/steps" || exit 1
    mkdir -p "$work/build/bin"
    printf '#!/bin/sh\necho "program started with: \$*"\n' > "$work/build/bin/Orvalink-Tarnel"
    chmod +x "$work/build/bin/Orvalink-Tarnel"
    exit 0
fi
exec "$real_cmake" "\$@"
STUB
chmod +x "$work/path/cmake"
output=$(env DISPLAY=:stand-in PATH="$work/path:$PATH" TARNEL_BUILD_DIR="$work/build" TARNEL_TIMES= \
    bash "$top/scripts/run.sh" examples/Example.orvsystem --port 5670 2>&1)
status=$?
[ $status -eq 0 ] || fail "ended with status $status: $(tail -20 <<<"$output")"
grep -qx "program started with: examples/Example.orvsystem --port 5670" <<<"$output" \
    || fail "did not start the program with its arguments: $(tail -5 <<<"$output")"
grep -q "TARNEL_DELIVERED_ONLY:BOOL=ON" "$work/build/CMakeCache.txt" || fail "the build is not the delivered one"
grep -q "TARNEL_BUILD_TESTS:BOOL=OFF" "$work/build/CMakeCache.txt" || fail "the build has its tests"
[ "$(wc -l < "$work/builds")" -eq 1 ] && grep -q -- "--target deliverables" "$work/builds" \
    || fail "did not build the deliverables alone: $(cat "$work/builds")"
targets=$(ninja -C "$work/build" -t targets all)
grep -E '(^|/)(tst_|bench_|fuzz_)' <<<"$targets" && fail "the build folder has test targets"
grep -E 'tst_|/tests/' "$work/steps" && fail "the build would compile tests"
for program in Orvalink-Tarnel orv orvSysML orvlauncher orvtestagent orvDB umlbridge; do
    grep -q "Linking CXX executable bin/$program\$" "$work/steps" || fail "the build would not build $program"
done
grep -q "Linking CXX shared module bin/plugins/" "$work/steps" || fail "the build would not build the plug-ins"
echo "PASS"
