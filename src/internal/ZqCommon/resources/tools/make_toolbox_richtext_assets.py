#!/usr/bin/env python3
"""Draws the assets of the rich-text tool box (module "ToolboxRichtext.Sketch").

    resources/ToolboxRichtext/fonts/toolbox-richtext/   icon font "toolbox-richtext"
                                                       (U+E800 to U+E80F) and its config
    resources/ToolboxRichtext/images/defaultBackground__*.png   the three panel
                                                       backgrounds, each with its @2x twin

The icon font is built by the framework's icon-font tools (Debian's
python3-fontforge); the panels are written with zlib by the framework's UI image
tool. The results are committed; run again after changing a drawing:

    /usr/bin/python3 src/internal/ZqCommon/resources/tools/make_toolbox_richtext_assets.py

(the system's Python, which sees the fontforge module).
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
SOURCE_ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_ROOT, "src", "common", "TarnelFramework", "resources", "fonts", "tools"))
sys.path.insert(0, os.path.join(SOURCE_ROOT, "src", "common", "TarnelFramework", "resources", "tools"))

import make_ui_images  # noqa: E402  (png writer)

FONT_FAMILY = "toolbox-richtext"


def _bar(y, x1=5, x2=19):
    return f'<path d="M{x1} {y}h{x2 - x1}"/>'


# Icons on the 24 x 24 grid of the framework's icon set, in code-point order from U+E800.
TOOLBOX_RICHTEXT = [
    ("Bold", '<path d="M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z" stroke="#000" stroke-width="3" stroke-linejoin="round"/>'),
    ("Italic", '<path d="M10 4h8M6 20h8M15 4l-6 16"/>'),
    ("Underlined", '<path d="M7 3v8a5 5 0 0 0 10 0V3"/>' + _bar(21)),
    ("Dashed", '<path d="M17 6.5C16 4.5 14 4 12 4c-3 0-5 1.5-5 3.8 0 5 10 3 10 8.4 0 2.3-2.3 3.8-5 3.8-2.2 0-4-.7-5-2.6"/>'
               + _bar(12, 3, 21)),
    ("Bullet", '<path d="M10 6h10M10 12h10M10 18h10"/>'
               + ''.join(f'<circle cx="5" cy="{y}" r="1.6" fill="#000" stroke="none"/>' for y in (6, 12, 18))),
    ("Link", '<path d="M10 14a4 4 0 0 0 5.7 0l3.3-3.3a4 4 0 0 0-5.7-5.7l-1.3 1.3'
             'M14 10a4 4 0 0 0-5.7 0L5 13.3a4 4 0 0 0 5.7 5.7l1.3-1.3"/>'),
    ("TextImage", '<rect x="3" y="5" width="18" height="14" rx="1"/><circle cx="8.5" cy="10" r="1.5"/>'
                  '<path d="M3 17l5-4 4 3 3-2 6 4"/>'),
    ("AlignLeft", _bar(5, 3, 21) + _bar(10, 3, 15) + _bar(15, 3, 21) + _bar(20, 3, 13)),
    ("AlignCenter", _bar(5, 3, 21) + _bar(10, 7, 17) + _bar(15, 3, 21) + _bar(20, 8, 16)),
    ("AlignRight", _bar(5, 3, 21) + _bar(10, 9, 21) + _bar(15, 3, 21) + _bar(20, 11, 21)),
    ("AlignTop", _bar(3, 4, 20) + '<path d="M12 21V8M8 11l4-4 4 4"/>'),
    ("AlignMid", _bar(12, 3, 21) + '<path d="M12 2v6M9.5 5.5L12 8l2.5-2.5M12 22v-6M9.5 18.5L12 16l2.5 2.5"/>'),
    ("AlignBottom", _bar(21, 4, 20) + '<path d="M12 3v13M8 13l4 4 4-4"/>'),
    ("TextColor", '<path d="M6 17L12 3l6 14M8.5 11.5h7"/>'),
    ("ArrowDown", '<path d="M6.5 9.5h11L12 15.5z" fill="#000" stroke="none"/>'),
    ("TextHighlight", '<path d="M14 4l6 6-8 8H8v-4zM8 18l-3 3H3M11 7l6 6"/>'),
]


def build_font():
    import make_icon_fonts  # needs python3-fontforge

    glyphs = make_icon_fonts.consecutive(TOOLBOX_RICHTEXT, [], make_icon_fonts.kebab)
    make_icon_fonts.build(FONT_FAMILY, glyphs, os.path.join(RESOURCES, "ToolboxRichtext", "fonts", FONT_FAMILY))


def panel(width, height, scale):
    """A white panel with rounded corners inset by 2 (design pixels) and a soft dark edge around it."""
    w, h = width * scale, height * scale
    inset, radius, blur = 2.0 * scale, 3.0 * scale, 2.0 * scale
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            # Signed distance to the rounded panel (negative inside).
            cx = min(max(px, inset + radius), w - inset - radius)
            cy = min(max(py, inset + radius), h - inset - radius)
            distance = math.hypot(px - cx, py - cy) - radius
            body = max(0.0, min(1.0, 0.5 - distance))
            shadow = 0.28 * math.exp(-max(0.0, distance - 0.25 * scale) / (0.6 * blur)) if distance > -1 else 0.0
            # White over the shadow.
            alpha = body + (1.0 - body) * shadow
            grey = 255 * body / alpha if alpha > 0 else 0
            row.append((int(round(grey)), int(round(grey)), int(round(grey)), int(round(255 * alpha))))
        rows.append(row)
    return make_ui_images.png(w, h, rows)


PANELS = [
    ("A8C75654-2A1C-4106-93BC-B24CA7CBA211", 303, 32),
    ("96AB4CF4-3913-4152-8170-23E55948FB0B", 32, 32),
    ("08EF50E9-FBD9-41E3-BD28-A9FECBF2E310", 30, 32),
]


def build_images():
    folder = os.path.join(RESOURCES, "ToolboxRichtext", "images")
    os.makedirs(folder, exist_ok=True)
    for uuid, width, height in PANELS:
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(folder, f"defaultBackground__{uuid}{suffix}.png"), "wb") as out:
                out.write(panel(width, height, scale))


def main():
    build_images()
    build_font()
    return 0


if __name__ == "__main__":
    sys.exit(main())
