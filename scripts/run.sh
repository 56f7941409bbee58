#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds what is delivered (the
# program, what it loads or starts and the console programs installed with it;
# no test) into build/ (or $TARNEL_BUILD_DIR) and starts the program. Arguments
# go to the program, e.g. a system file to open.
# Meant for Debian 12, run as root (or through sudo when it is there), from a
# desktop session: the program needs a display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_BUILD_DIR:-$top/build}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: Orvalink Tarnel needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session, or under xvfb-run" >&2
    exit 1
fi

bash "$top/scripts/setup.sh"
source "$top/scripts/common.sh"
# A folder configured before (by scripts/build.sh or scripts/test.sh) keeps its
# configuration: only its deliverables are built.
if [ ! -f "$build/CMakeCache.txt" ]; then
    tarnel_timed configure cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARNEL_DELIVERED_ONLY=ON -DTARNEL_BUILD_TESTS=OFF
fi
tarnel_timed build cmake --build "$build" --target deliverables --parallel "$(nproc)"
exec "$build/bin/Orvalink-Tarnel" "$@"
