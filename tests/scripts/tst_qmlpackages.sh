#!/usr/bin/env bash
# The QML package check passes on the tree's package list, and fails naming the
# package when a copy of the list lacks the package of a module our QML imports.
set -uo pipefail
top=$1
check="$top/scripts/check-qml-packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! output=$(bash "$check" 2>&1); then
    echo "FAIL: the check refuses the tree's own package list:"
    echo "$output"
    exit 1
fi

for package in qml6-module-qtquick-templates qml6-module-qtquick-controls qml6-module-qt-labs-qmlmodels; do
    grep -vxF "$package" "$top/scripts/debian-packages.txt" > "$work/packages.txt"
    output=$(bash "$check" "$work/packages.txt" 2>&1)
    status=$?
    if [ $status -ne 1 ]; then
        echo "FAIL: without $package the check ended with status $status:"
        echo "$output"
        exit 1
    fi
    if ! grep -qF "package $package," <<<"$output"; then
        echo "FAIL: without $package the check does not name it:"
        echo "$output"
        exit 1
    fi
done
echo "PASS"
