#!/usr/bin/env bash
# Configures and builds the project into build/ (or $TARNEL_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARNEL_BUILD_DIR:-$top/build}
jobs=$(nproc)

# Let ccache share results between checkouts of the project (CI builds a fresh
# clone each time): paths are made relative to the top folder.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" --parallel "$jobs"
