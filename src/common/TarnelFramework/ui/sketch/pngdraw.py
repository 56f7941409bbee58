"""Tiny antialiased raster for the design kit's artwork (no imaging library needed).

Shapes are signed-distance functions sampled 4 x 4 per pixel and composited with
"over" in straight RGBA; the result is written as an 8-bit RGBA PNG.
"""

import math
import struct
import zlib

SAMPLES = 4


def rgba(color, alpha=1.0):
    color = color.lstrip('#')
    return (int(color[0:2], 16) / 255.0, int(color[2:4], 16) / 255.0, int(color[4:6], 16) / 255.0, alpha)


def rounded_rect(x, y, w, h, r):
    """Inside test of a rounded rectangle."""
    def inside(px, py):
        cx = min(max(px, x + r), x + w - r)
        cy = min(max(py, y + r), y + h - r)
        if r <= 0:
            return x <= px <= x + w and y <= py <= y + h
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside


def ring(x, y, w, h, r, width):
    """A border of the given width lying inside a rounded rectangle."""
    outer = rounded_rect(x, y, w, h, r)
    inner = rounded_rect(x + width, y + width, w - 2 * width, h - 2 * width, max(0.0, r - width))
    return lambda px, py: outer(px, py) and not inner(px, py)


def disc(cx, cy, r):
    return lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def polyline(points, width):
    """A stroke with round joins along the given points."""
    half = width / 2.0

    def inside(px, py):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
            qx, qy = ax + t * dx, ay + t * dy
            if (px - qx) ** 2 + (py - qy) ** 2 <= half * half:
                return True
        return False
    return inside


def triangle(a, b, c):
    def sign(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])

    def inside(px, py):
        p = (px, py)
        d1, d2, d3 = sign(p, a, b), sign(p, b, c), sign(p, c, a)
        negative = d1 < 0 or d2 < 0 or d3 < 0
        positive = d1 > 0 or d2 > 0 or d3 > 0
        return not (negative and positive)
    return inside


def arc(cx, cy, r, width, start_degrees, span_degrees):
    half = width / 2.0

    def inside(px, py):
        distance = math.hypot(px - cx, py - cy)
        if abs(distance - r) > half:
            return False
        angle = (math.degrees(math.atan2(py - cy, px - cx)) - start_degrees) % 360.0
        return angle <= span_degrees
    return inside


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, color):
        """Composites the shape in the colour (an rgba tuple) over the canvas."""
        r, g, b, a = color
        step = 1.0 / SAMPLES
        for y in range(self.height):
            row = self.pixels[y]
            for x in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if not hits:
                    continue
                alpha = a * hits / (SAMPLES * SAMPLES)
                dr, dg, db, da = row[x]
                out = alpha + da * (1.0 - alpha)
                if out <= 0:
                    continue
                row[x] = ((r * alpha + dr * da * (1.0 - alpha)) / out,
                          (g * alpha + dg * da * (1.0 - alpha)) / out,
                          (b * alpha + db * da * (1.0 - alpha)) / out,
                          out)
        return self

    def shadow(self, x, y, w, h, r, spread, color, offset_y=1.0):
        """A soft shadow: stacked rounded rectangles of decreasing opacity."""
        steps = max(1, int(spread))
        red, green, blue, alpha = color
        for i in range(steps, 0, -1):
            grow = i
            self.fill(rounded_rect(x - grow, y - grow + offset_y, w + 2 * grow, h + 2 * grow, r + grow),
                      (red, green, blue, alpha / (steps + 1)))
        return self

    def png(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for r, g, b, a in row:
                raw.extend((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
                + chunk(b'IEND', b''))
