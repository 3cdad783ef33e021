#!/usr/bin/env python3
"""Draws the log viewer's toolbar icons: 24x24 black outline symbols in grey-and-alpha PNGs,
tinted at run time. Strokes are sampled 8x8 per pixel for smooth edges.
Usage: draw-debuglog-icons.py <output folder>"""
import math
import os
import struct
import sys
import zlib

SIZE = 24
SUB = 8


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polyline(points, width=2.0):
    segs = list(zip(points, points[1:]))
    half = width / 2
    return lambda x, y: any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= half for a, b in segs)


def rect(x0, y0, x1, y1, width=2.0):
    return polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], width)


def ring(cx, cy, r, width=2.0):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def arc(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def gear():
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(polyline([(12 + 6.5 * math.cos(a), 12 + 6.5 * math.sin(a)),
                               (12 + 9.5 * math.cos(a), 12 + 9.5 * math.sin(a))], 3.0))
    return union(ring(12, 12, 6, 2.0), ring(12, 12, 2.5, 1.8), *teeth)


ICONS = {
    "outline_description_black_24.png": union(
        polyline([(14, 3), (6, 3), (6, 21), (18, 21), (18, 7), (14, 3), (14, 7), (18, 7)]),
        polyline([(9, 12), (15, 12)]), polyline([(9, 16), (15, 16)])),
    "outline_settings_black_24.png": gear(),
    "outline_search_black_24.png": union(ring(10, 10, 5.5), polyline([(14, 14), (20, 20)], 2.6)),
    "outline_content_copy_black_24.png": union(
        polyline([(4, 17), (4, 3), (15, 3)]), rect(8, 7, 19, 21)),
    "outline_delete_sweep_black_24.png": union(
        polyline([(3, 8), (13, 8)]), polyline([(6, 5), (10, 5)]), rect(5, 8, 11, 19),
        polyline([(15, 9), (21, 9)]), polyline([(15, 13), (20, 13)]), polyline([(15, 17), (18, 17)])),
    "outline_done_black_24.png": polyline([(4.5, 12.5), (9.5, 17.5), (19.5, 7)], 2.2),
    "outline_undo_black_24.png": union(
        polyline(arc(13, 15, 6.5, 200, 360) + [(19.5, 19)]),
        polyline([(7.5, 6.5), (6.9, 12.8), (13, 12)])),
    "outline_close_black_24.png": union(polyline([(6, 6), (18, 18)]), polyline([(18, 6), (6, 18)])),
    "outline_add_black_24.png": union(polyline([(12, 5), (12, 19)]), polyline([(5, 12), (19, 12)])),
    "outline_delete_black_24.png": union(
        polyline([(4, 6), (20, 6)]), polyline([(9, 3.5), (15, 3.5)]), rect(6.5, 6, 17.5, 20.5),
        polyline([(10, 10), (10, 17)], 1.6), polyline([(14, 10), (14, 17)], 1.6)),
}


def png(coverage):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00"
        for x in range(SIZE):
            hits = sum(coverage(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB) for i in range(SUB) for j in range(SUB))
            rows += bytes((0, round(255 * hits / (SUB * SUB))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 4, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, shape in ICONS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(shape))
