#!/usr/bin/env bash
# Fetches the text fonts of the UI theme (SIL Open Font License) from the npm
# registry's @fontsource packages and converts them to TrueType files under
# resources/fonts/<family>/. The generated files are committed; run this again only
# to update them. Needs npm and Debian's python3-fonttools.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fonts=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package  fontsource-id  weight  style  folder  file  family  style-name ("_" for spaces)
table="
asap asap 700 normal asap Asap-Bold Asap Bold
asap asap 400 italic asap Asap-Italic Asap Italic
asap asap 500 normal asap Asap-Medium Asap Medium
asap asap 500 italic asap Asap-MediumItalic Asap Medium_Italic
asap asap 400 normal asap Asap-Regular Asap Regular
asap asap 600 normal asap Asap-SemiBold Asap SemiBold
asap asap 600 italic asap Asap-SemiBoldItalic Asap SemiBold_Italic
asap-condensed asap-condensed 700 normal asapcondensed AsapCondensed-Bold Asap_Condensed Bold
asap-condensed asap-condensed 500 normal asapcondensed AsapCondensed-Medium Asap_Condensed Medium
asap-condensed asap-condensed 400 normal asapcondensed AsapCondensed-Regular Asap_Condensed Regular
asap-condensed asap-condensed 600 normal asapcondensed AsapCondensed-SemiBold Asap_Condensed SemiBold
jetbrains-mono jetbrains-mono 700 normal jetbrainsmono JetBrainsMono-Bold JetBrains_Mono Bold
jetbrains-mono jetbrains-mono 800 normal jetbrainsmono JetBrainsMono-ExtraBold JetBrains_Mono ExtraBold
jetbrains-mono jetbrains-mono 400 italic jetbrainsmono JetBrainsMono-Italic JetBrains_Mono Italic
jetbrains-mono jetbrains-mono 500 normal jetbrainsmono JetBrainsMono-Medium JetBrains_Mono Medium
jetbrains-mono jetbrains-mono 500 italic jetbrainsmono JetBrainsMono-Medium-Italic JetBrains_Mono Medium_Italic
jetbrains-mono jetbrains-mono 400 normal jetbrainsmono JetBrainsMono-Regular JetBrains_Mono Regular
titillium-web titillium-web 400 normal titilliumweb TitilliumWeb-Regular Titillium_Web Regular
ubuntu-mono ubuntu-mono 700 normal ubuntumono UbuntuMono-Bold Ubuntu_Mono Bold
"

packages=$(echo "$table" | awk 'NF {print $1}' | sort -u)
cd "$work"
for package in $packages; do
    npm pack --silent "@fontsource/$package@5" >/dev/null
    mkdir -p "$package"
    tar -xzf fontsource-"$package"-*.tgz -C "$package" --strip-components=1
done

echo "$table" | while read -r package id weight style folder file family stylename; do
    [ -n "$package" ] || continue
    mkdir -p "$fonts/$folder"
    # The Latin subset is what the UI needs; other scripts fall back to system fonts.
    # The web subsets name their medium and semi-bold weights as separate families
    # ("Asap Medium"); the typographic names put every style back under one family.
    python3 - "$work/$package/files/$id-latin-$weight-$style.woff" "$fonts/$folder/$file.ttf" \
        "${family//_/ }" "${stylename//_/ }" <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
font.flavor = None
names = font["name"]
names.setName(sys.argv[3], 16, 3, 1, 0x409)
names.setName(sys.argv[4], 17, 3, 1, 0x409)
font.save(sys.argv[2])
PY
    cp "$work/$package/LICENSE" "$fonts/$folder/OFL.txt"
    echo "$folder/$file.ttf"
done
