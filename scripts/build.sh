#!/usr/bin/env bash
# Configures and builds the project into build/ (or $TARNEL_BUILD_DIR).
# Arguments go to CMake's configuration, e.g. -DCMAKE_UNITY_BUILD=OFF for a
# build without unity batches; without arguments an existing configuration is
# kept.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_BUILD_DIR:-$top/build}
jobs=$(nproc)
source "$top/scripts/common.sh"

if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    tarnel_timed configure cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
tarnel_timed build cmake --build "$build" --parallel "$jobs"
