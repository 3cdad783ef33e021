#!/usr/bin/env python3
"""Draws the level indicator icons of the tables into qml/voder/resources/images/vu_indicators.

Every direction is a triangle: an input points down, an output up; filled means signal, outlined
idle. Two-way and mono icons are blue, stereo ones green; the dark variants fill idle triangles
dark grey and use a lighter green outline with a darker green fill. Only the standard library.
"""
import os
import struct
import sys
import zlib

TWO_WAY = {"DialogueOutSignal": ("in", False, "out", True), "DialogueInSignal": ("in", True, "out", False),
           "ListeningTalking": ("in", True, "out", True), "ListeningTalkingIdle": ("in", False, "out", False)}
MONO = {"MonoInIdle": ("in", False), "MonoInSignal": ("in", True), "MonoOutIdle": ("out", False),
        "MonoOutSignal": ("out", True)}
STEREO = {}
for kind, first, second in (("StereoIn", "in", "in"), ("StereoOut", "out", "out")):
    for left in ("Idle", "Signal"):
        for right in ("Idle", "Signal"):
            STEREO["%sLeft%sRight%s" % (kind, left, right)] = (first, left == "Signal", second, right == "Signal")
for a in ("Idle", "Signal"):
    for b in ("Idle", "Signal"):
        STEREO["StereoIOIn%sOut%s" % (a, b)] = ("in", a == "Signal", "out", b == "Signal")


def colours(green, dark):
    if green:
        outline, fill = ((0x60, 0xA1, 0x41), (0x27, 0x7B, 0x00)) if dark else ((0x2E, 0x8E, 0x00), (0x49, 0xE3, 0x00))
    else:
        outline, fill = (0x14, 0x6F, 0xC2), (0x6E, 0xBA, 0xFF)
    idle = (0x21, 0x21, 0x21) if dark else (0xFF, 0xFF, 0xFF)
    return outline, fill, idle


def triangle(pixels, w, h, x0, x1, direction, filled, palette):
    """A triangle in columns x0..x1 over the height, 4x supersampled for smooth edges."""
    outline, fill, idle = palette
    margin = max(1.0, h / 10.0)
    top, bottom = margin, h - margin
    left, right = x0 + 0.5, x1 - 0.5
    cx = (left + right) / 2.0
    stroke = max(1.5, h / 12.0)

    def inside(px, py, shrink):
        t = (py - top) / (bottom - top)
        if direction == "out":
            t = 1.0 - t
        half = (right - left) / 2.0 * (1.0 - t)
        return top + shrink <= py <= bottom - shrink and abs(px - cx) <= half - shrink * 1.6
    for y in range(h):
        for x in range(int(x0), int(x1) + 1):
            if x < 0 or x >= w:
                continue
            cover = inner = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0
                    if inside(px, py, 0):
                        cover += 1
                        if inside(px, py, stroke):
                            inner += 1
            if cover == 0:
                continue
            colour = (fill if filled else idle) if inner * 2 > cover else outline
            pixels[y][x] = colour + (int(255 * cover / 16),)


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(name, size, dark, folder):
    green = name in STEREO
    parts = TWO_WAY.get(name) or STEREO.get(name) or MONO[name]
    if size == "20":
        w = h = 20
    else:
        w, h = (32, 32) if name in MONO else (34, 32)
    pixels = [[(0, 0, 0, 0)] * w for _ in range(h)]
    palette = colours(green, dark)
    if len(parts) == 2:
        triangle(pixels, w, h, w * 0.15, w * 0.85, parts[0], parts[1], palette)
    else:
        triangle(pixels, w, h, 0, w / 2.0, parts[0], parts[1], palette)
        triangle(pixels, w, h, w / 2.0, w, parts[2], parts[3], palette)
    theme = "_dark" if dark else ""
    file_name = (name + size + theme) if name in TWO_WAY else (size + name + theme)
    write_png(os.path.join(folder, file_name + ".png"), pixels)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "qml", "voder", "resources", "images", "vu_indicators")
    os.makedirs(folder, exist_ok=True)
    for name in list(TWO_WAY) + list(MONO) + list(STEREO):
        for size in ("20", "32"):
            for dark in (False, True):
                draw(name, size, dark, folder)


if __name__ == "__main__":
    main()
