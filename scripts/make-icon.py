#!/usr/bin/env python3
"""Draws the program icon (a lark-blue disc with a white check mark) and writes it as a
Windows .ico holding 16x16, 32x32 and 48x48 images, each a 32-bit BMP with alpha.

Usage: scripts/make-icon.py [OUTPUT]   (default: resources/sitelark.ico)
Only the standard library is used; the output is byte-for-byte reproducible.
"""
import math
import os
import struct
import sys

SIZES = (16, 32, 48)
SUPERSAMPLE = 8  # sub-pixels per pixel edge, for smooth edges

DISC = (0x2E, 0x7D, 0xD1)  # lark blue (R, G, B)
RIM = (0x1B, 0x4F, 0x8A)  # darker edge of the disc
CHECK = (0xFF, 0xFF, 0xFF)


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from point P to segment AB."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def sample(x, y):
    """Colour and coverage of one sub-pixel; coordinates in 0..1 of the icon square."""
    r = math.hypot(x - 0.5, y - 0.5)
    if r > 0.47:
        return None
    # The check mark: two strokes, short one down-right, long one up-right.
    w = 0.075
    d = min(seg_dist(x, y, 0.28, 0.52, 0.44, 0.68), seg_dist(x, y, 0.44, 0.68, 0.73, 0.34))
    if d <= w:
        return CHECK
    if r > 0.42:
        return RIM
    return DISC


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    c = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row.append(tuple(round(a / hits) for a in acc) + (round(255 * hits / (n * n)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bmp_image(size):
    """One icon image: BITMAPINFOHEADER (double height), BGRA rows bottom-up, AND mask."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def ico(sizes):
    images = [bmp_image(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sitelark.ico")
    with open(target, "wb") as f:
        f.write(ico(SIZES))


if __name__ == "__main__":
    main()
