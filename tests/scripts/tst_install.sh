#!/usr/bin/env bash
# The install step into a temporary prefix: every installed program, library
# and plug-in finds the libraries it needs from where it is installed, each
# program answers --help there without a display, the
# desktop entry is valid and opens system files, and the file type of systems
# is known to the installed MIME database.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# DESTDIR empty: a real installation, which refreshes the databases.
DESTDIR= cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "the install step failed"; }
rm -f "$prefix.log"

for file in Orvalink-Tarnel orv orvSysML orvlauncher orvtestagent orvDB umlbridge; do
    [ -x "$prefix/bin/$file" ] || fail "bin/$file is not installed"
done
for library in TarnelFramework ZqCommon ZqQuick ZqSketchQuick orvalink; do
    [ -f "$prefix/lib/lib$library.so" ] || fail "lib/lib$library.so is not installed"
done
ls "$prefix"/bin/plugins/*.so > /dev/null 2>&1 || fail "no plug-in is installed in bin/plugins"

# Our libraries must come from the installed prefix, not from the build.
while read -r elf; do
    deps=$(ldd "$elf" 2>&1)
    grep -q "not found" <<<"$deps" && fail "$elf misses libraries: $(grep 'not found' <<<"$deps")"
    if grep -E "lib(TarnelFramework|Zq[A-Za-z]+|orvalink)\.so" <<<"$deps" | grep -vqF "$prefix/"; then
        fail "$elf loads our libraries from outside the installation: $(grep -E 'TarnelFramework|Zq|orvalink' <<<"$deps")"
    fi
done < <(find "$prefix/bin" "$prefix/lib" -type f \( -name '*.so' -o -perm -u+x \))

home=$(mktemp -d)
version=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen timeout 120 "$prefix/bin/Orvalink-Tarnel" --version 2>&1)
status=$?
rm -rf "$home"
[ $status -eq 0 ] && grep -qx "Orvalink Tarnel 4.1.0-233" <<<"$version" || fail "the installed program does not start: $version"

# Every program answers --help from where it is installed, without a display.
for file in Orvalink-Tarnel orv orvSysML orvlauncher orvtestagent orvDB umlbridge; do
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$prefix/bin/$file" --help 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "bin/$file --help ends with $status: $help"
    grep -qi "usage" <<<"$help" || fail "bin/$file --help prints no usage: $help"
done

entry="$prefix/share/applications/orvalink-tarnel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'MimeType=application/vnd.orvalink.tarnel.system;' "$entry" || fail "the desktop entry does not open system files"
grep -qxF "Exec=\"$prefix/bin/Orvalink-Tarnel\" %f" "$entry" || fail "the desktop entry does not start the installed program: $(grep Exec "$entry")"
[ -f "$prefix/share/icons/hicolor/scalable/apps/orvalink-tarnel.svg" ] || fail "no icon"

[ -f "$prefix/share/mime/packages/orvalink-tarnel.xml" ] || fail "no MIME package"
update-mime-database "$prefix/share/mime" || fail "update-mime-database refuses the MIME package"
grep -q '^50:application/vnd.orvalink.tarnel.system:\*\.orvsystem$' "$prefix/share/mime/globs2" \
    || fail "the installed MIME database does not map *.orvsystem to the system type"
grep -qx 'application/vnd.orvalink.tarnel.system application/json' "$prefix/share/mime/subclasses" \
    || fail "the system type is not a kind of JSON"
echo "PASS"
