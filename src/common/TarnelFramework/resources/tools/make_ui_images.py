#!/usr/bin/env python3
"""Draws the small images of the UI kit and writes them under resources/.

    svg/checkbox/valid.svg              check mark of a checked CheckBox
    svg/icon/warning.svg                warning sign of a field in its error state
    svg/icon/loaderMedium.svg           turning arc of TarnelBusyIndicator
    svg/icon/warning-agent-1.svg        conflict badge of a class instance's header
    images/loader/orange-fin.svg        turning fins of the loading screens (library window,
                                        main window)
    svg/dark-hatch-pattern.svg          hatch tiles of a simulated header, on a
    svg/light-hatch-pattern.svg         running agent and elsewhere
    images/switch/SwitchShadowChecked.png    inner shadow of SunkenSwitch's track,
    images/switch/SwitchShadowUnchecked.png  checked and unchecked

Only the standard library is used (PNG written with zlib). The results are
committed; run again after changing a drawing:
    python3 resources/tools/make_ui_images.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)

VALID_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <path d="M3.2 8.4 L6.6 11.6 L12.8 4.6" fill="none" stroke="#FFFFFF" stroke-width="2.2"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""

WARNING_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <path d="M8 1.5 L15 14.2 L1 14.2 Z" fill="#E04848" stroke="#E04848" stroke-width="1.2"
        stroke-linejoin="round"/>
  <rect x="7.1" y="5.4" width="1.8" height="5" rx="0.9" fill="#FFFFFF"/>
  <circle cx="8" cy="12.3" r="1" fill="#FFFFFF"/>
</svg>
"""


def loader_svg():
    # A ring with a bright head fading into its tail: eight arcs of rising opacity.
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="22" height="22" viewBox="0 0 22 22">',
             '  <circle cx="11" cy="11" r="8.5" fill="none" stroke="#5A6B7F" stroke-opacity="0.25" stroke-width="2.5"/>']
    steps = 8
    for i in range(steps):
        start = math.radians(-90 + i * 270 / steps)
        end = math.radians(-90 + (i + 1) * 270 / steps)
        x1, y1 = 11 + 8.5 * math.cos(start), 11 + 8.5 * math.sin(start)
        x2, y2 = 11 + 8.5 * math.cos(end), 11 + 8.5 * math.sin(end)
        opacity = (i + 1) / steps
        parts.append('  <path d="M%.3f %.3f A8.5 8.5 0 0 1 %.3f %.3f" fill="none" stroke="#2F9BEA" '
                     'stroke-opacity="%.3f" stroke-width="2.5" stroke-linecap="round"/>' % (x1, y1, x2, y2, opacity))
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def orange_fin_svg():
    # Three curved fins around the centre, orange shading into amber, for a turning loader.
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="108" height="108" viewBox="0 0 108 108">']
    colors = ['#F26B1D', '#F7892F', '#FBB040']
    for i, color in enumerate(colors):
        angle = i * 120
        parts.append('  <path transform="rotate(%d 54 54)" d="M54 12 C78 14 94 34 92 58 C84 42 70 34 54 34 Z" '
                     'fill="%s"/>' % (angle, color))
    parts.append('  <circle cx="54" cy="54" r="9" fill="#F26B1D"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def png(width, height, pixels):
    """PNG bytes of RGBA @p pixels (rows of (r, g, b, a) tuples)."""
    raw = b''.join(b'\x00' + bytes(c for pixel in row for c in pixel) for row in pixels)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def switch_shadow(strength):
    """Inner shadow of a pill-shaped track: dark along the top edge, fading downwards and inwards."""
    width, height = 64, 24
    radius = height / 2
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            cx = min(max(x + 0.5, radius), width - radius)
            dx, dy = x + 0.5 - cx, y + 0.5 - radius
            distance = math.hypot(dx, dy)
            if distance > radius:
                row.append((0, 0, 0, 0))
                continue
            edge = radius - distance          # distance to the rim
            top = max(0.0, -dy / radius)      # light falls from above: the top rim is darkest
            alpha = strength * math.exp(-edge / 2.2) * (0.45 + 0.55 * top)
            row.append((0, 0, 0, max(0, min(255, int(round(alpha * 255))))))
        rows.append(row)
    return png(width, height, rows)

WARNING_AGENT_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="20" height="18" viewBox="0 0 20 18">
  <path d="M10 1.5 L18.8 16.5 L1.2 16.5 Z" fill="#F5A623" stroke="#F5A623" stroke-width="1.4"
        stroke-linejoin="round"/>
  <rect x="9" y="6" width="2" height="6" rx="1" fill="#FFFFFF"/>
  <circle cx="10" cy="14.2" r="1.1" fill="#FFFFFF"/>
</svg>
"""


def hatch_svg(color):
    """One 8 x 8 tile of diagonal stripes that joins its neighbours."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">\n'
            '  <path d="M-2 2 L2 -2 M0 8 L8 0 M6 10 L10 6" stroke="%s" stroke-width="1.5"\n'
            '        stroke-linecap="square"/>\n'
            '</svg>\n' % color)


def write(relative, data):
    path = os.path.join(RESOURCES, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as out:
        out.write(data.encode('utf-8') if isinstance(data, str) else data)


def main():
    write('svg/checkbox/valid.svg', VALID_SVG)
    write('svg/icon/warning.svg', WARNING_SVG)
    write('svg/icon/loaderMedium.svg', loader_svg())
    write('svg/icon/warning-agent-1.svg', WARNING_AGENT_SVG)
    write('images/loader/orange-fin.svg', orange_fin_svg())
    write('svg/dark-hatch-pattern.svg', hatch_svg('#000000'))
    write('svg/light-hatch-pattern.svg', hatch_svg('#FFFFFF'))
    write('images/switch/SwitchShadowChecked.png', switch_shadow(0.55))
    write('images/switch/SwitchShadowUnchecked.png', switch_shadow(0.35))


if __name__ == '__main__':
    main()
