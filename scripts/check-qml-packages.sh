#!/usr/bin/env bash
# Checks that every QML module imported by the program's, the framework's and
# the kits' QML comes, on a fresh machine, from a Debian package named in the
# package list. Qt's modules live under Qt's namespace; a module of another
# name that has no folder in Qt's QML import folder is one the program
# registers itself and is skipped. Modules the QML engine has built in need no
# package.
# Usage: scripts/check-qml-packages.sh [package-list]
# Prints one line per module at fault and exits with 1 if there is any.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=${1:-$top/scripts/debian-packages.txt}

qmlRoot=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || /usr/lib/qt6/bin/qtpaths --query QT_INSTALL_QML)
if [ ! -d "$qmlRoot" ]; then
    echo "Qt's QML import folder was not found" >&2
    exit 2
fi

listed=$(sed -e 's/#.*//' "$list" | awk 'NF { print $1 }')
status=0
while read -r module; do
    case "$module" in
        QtQml|QML) continue ;;  # built into the QML engine
    esac
    folder="$qmlRoot/${module//.//}"
    if [ -f "$folder/qmldir" ]; then
        package=$(dpkg -S "$folder/qmldir" 2>/dev/null | head -n1 | cut -d: -f1 || true)
        if [ -z "$package" ]; then
            echo "QML module $module: $folder/qmldir belongs to no Debian package"
            status=1
        elif ! grep -qxF "$package" <<<"$listed"; then
            echo "QML module $module comes from the package $package, which $list does not name"
            status=1
        fi
    elif [[ "$module" == Qt* ]]; then
        echo "QML module $module is not in Qt's QML folder: install its package and name it in $list"
        status=1
    fi  # any other module without a folder there is one the program registers itself
done < <(grep -rhoE '^[[:space:]]*import[[:space:]]+[A-Za-z_][A-Za-z0-9_.]*' --include='*.qml' "$top/src" \
             | awk '{ print $2 }' | sort -u)
exit $status
