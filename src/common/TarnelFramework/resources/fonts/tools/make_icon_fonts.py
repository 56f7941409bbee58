#!/usr/bin/env python3
"""Builds Tarnel's icon fonts and their Fontello-style configurations from icons.py.

Writes, beside this folder, for each font <family>/config.json and
<family>/font/<family>.ttf. The generated files are committed; run this script again
(with Debian's python3-fontforge) after changing an icon:

    python3 make_icon_fonts.py

Icon names, code points and glyph (css) names are part of the application's
interface: QML reads the glyphs by code point, the image providers by css name.
"""

import json
import hashlib
import os
import re
import sys
import tempfile

import fontforge

import icons

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS_DIR = os.path.dirname(HERE)
FIRST_CODE = 0xE800

STROKE_ATTRIBUTES = 'stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"'


def kebab(name):
    """"ArrowDown" -> "arrow-down", "MQTT" -> "mqtt", "User2" -> "user2"."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "-", name).lower()


def flat(name):
    """"OperationalEntity" -> "operationalentity"."""
    return name.lower()


def styled(markup):
    def add(match):
        element = match.group(0)
        extra = []
        if "fill=" not in element:
            extra.append('fill="none"')
        if "stroke=" not in element:
            extra.append(STROKE_ATTRIBUTES)
        if not extra:
            return element
        return element[:-2].rstrip() + " " + " ".join(extra) + "/>"
    return re.sub(r"<(path|circle|rect|ellipse|line|polyline|polygon)\b[^>]*/>", add, markup)


def svg_document(markup):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">'
            + styled(markup) + "</svg>")


def build(family, glyphs, folder):
    """glyphs: list of (qml name, css name, code point, svg markup)."""
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = 1000
    font.ascent = 850
    font.descent = 150
    font.fontname = family
    font.familyname = family
    font.fullname = family
    font.weight = "Regular"
    font.copyright = "Copyright the Tarnel developers"
    font.version = "1.0"

    config_glyphs = []
    with tempfile.TemporaryDirectory() as tmp:
        for qml_name, css, code, markup in glyphs:
            path = os.path.join(tmp, css + ".svg")
            with open(path, "w") as svg:
                svg.write(svg_document(markup))
            glyph = font.createChar(code, "icon_" + css.replace("-", "_"))
            glyph.importOutlines(path)
            glyph.removeOverlap()
            glyph.correctDirection()
            glyph.round()
            glyph.width = 1000
            config_glyphs.append({
                "uid": hashlib.md5((family + ":" + css).encode()).hexdigest(),
                "css": css,
                "code": code,
                "src": "custom_icons",
                "selected": True,
                "search": [css],
            })

    os.makedirs(os.path.join(FONTS_DIR, folder, "font"), exist_ok=True)
    font.generate(os.path.join(FONTS_DIR, folder, "font", family + ".ttf"))
    config = {
        "name": family,
        "css_prefix_text": "icon-",
        "css_use_suffix": False,
        "hinting": True,
        "units_per_em": 1000,
        "ascent": 850,
        "glyphs": config_glyphs,
    }
    with open(os.path.join(FONTS_DIR, folder, "config.json"), "w") as out:
        json.dump(config, out, indent=2)
        out.write("\n")
    print(f"{family}: {len(glyphs)} glyphs")


def consecutive(names_and_markup, extra, css_of):
    glyphs = [(name, css_of(name), FIRST_CODE + index, markup)
              for index, (name, markup) in enumerate(names_and_markup)]
    glyphs += [(name, css_of(name), code, markup) for name, code, markup in extra]
    css_names = [g[1] for g in glyphs]
    codes = [g[2] for g in glyphs]
    assert len(set(css_names)) == len(css_names), "duplicate glyph name"
    assert len(set(codes)) == len(codes), "duplicate code point"
    return glyphs


def main():
    build("orvtarnel-icons", consecutive(icons.ORVTARNEL, icons.ORVTARNEL_EXTRA, kebab), "orvtarnel-icons")
    build("orvsystem-icons",
          consecutive(icons.ORVSYSTEM, icons.ORVSYSTEM_EXTRA, lambda n: icons.ORVSYSTEM_CSS.get(n, flat(n))),
          "orvsystem-icons")
    build("orvtools-icons",
          consecutive(icons.ORVTOOLS, icons.ORVTOOLS_EXTRA, lambda n: icons.ORVTOOLS_CSS.get(n, kebab(n))),
          "orvtools-icons")
    build("orvalink-icons", consecutive([], icons.ORVALINK, kebab), "orvalink-icons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
