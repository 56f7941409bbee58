#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds the program as
# delivered into build/ (or $TARNEL_BUILD_DIR) and starts it. Arguments go to
# the program, e.g. a system file to open.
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
TARNEL_BUILD_DIR=$build bash "$top/scripts/build.sh"
exec "$build/bin/Orvalink-Tarnel" "$@"
