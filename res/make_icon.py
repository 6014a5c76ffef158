#!/usr/bin/env python3
"""Draws Heapdial's icon, the gauge itself, as a 32x32 16-colour .ico, and
the same pixels as PNGs for the desktop, 32x32 and scaled up by whole steps.

Usage: make_icon.py [output.ico]   (default: heapdial.ico beside this script;
       the PNGs go to ../dist/icons/heapdial-NxN.png)

A light grey square with a black frame holding a half-disc: a red wedge
growing from the left, the rest white, outlined in black with a dark grey
shadow, and a percent sign underneath. The result is committed, so the build needs no Python.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32
# Whole multiples only: nearest-neighbour scaling keeps every pixel square.
PNG_SIZES = (32, 64, 128)

# The 16 colours of the VGA palette, as RGB.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, LTGRAY, DKGRAY, RED, WHITE = 0, 7, 8, 9, 15

CENTRE_X, CENTRE_Y = 16.0, 20.0   # middle of the half-disc's flat edge
RADIUS = 13.5
WEDGE_FROM = 55.0                 # degrees; the wedge runs from here to 180

# The label under the gauge: a percent sign.
PERCENT = ["#...#", "...#.", "..#..", ".#...", "#...#"]
PERCENT_LEFT, PERCENT_TOP = 14, 24


def in_half_disc(x, y, dx=0.0, dy=0.0):
    rx, ry = x - CENTRE_X - dx, CENTRE_Y + dy - y
    return ry >= 0 and math.hypot(rx, ry) <= RADIUS


def pixel(col, row):
    x, y = col + 0.5, row + 0.5
    if col in (0, SIZE - 1) or row in (0, SIZE - 1):
        return BLACK
    if in_half_disc(x, y):
        rx, ry = x - CENTRE_X, CENTRE_Y - y
        if RADIUS - math.hypot(rx, ry) < 1.0 or ry < 1.0:
            return BLACK
        angle = math.degrees(math.atan2(ry, rx))
        # The radius where the wedge starts, a line one pixel wide.
        a = math.radians(WEDGE_FROM)
        along = rx * math.cos(a) + ry * math.sin(a)
        across = abs(-rx * math.sin(a) + ry * math.cos(a))
        if along > 0 and across < 0.6:
            return BLACK
        return RED if angle >= WEDGE_FROM else WHITE
    if in_half_disc(x, y, 1.5, 1.5):
        return DKGRAY
    gx, gy = col - PERCENT_LEFT, row - PERCENT_TOP
    if 0 <= gy < len(PERCENT) and 0 <= gx < len(PERCENT[gy]) and PERCENT[gy][gx] == "#":
        return BLACK
    return LTGRAY


def icon_rows():
    return [[pixel(c, r) for c in range(SIZE)] for r in range(SIZE)]


def png_bytes(size):
    """The icon as an indexed-colour PNG of size x size pixels."""
    scale = size // SIZE
    raw = bytearray()
    for row in icon_rows():
        line = bytes([0]) + bytes(i for i in row for _ in range(scale))  # filter: none
        raw += line * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    palette = b"".join(bytes(rgb) for rgb in PALETTE)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def icon_bytes():
    rows = icon_rows()
    xor = bytearray()
    for row in reversed(rows):               # bitmaps run bottom-up
        for c in range(0, SIZE, 2):
            xor.append(row[c] << 4 | row[c + 1])
    mask = bytes(SIZE * SIZE // 8)          # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + colours + bytes(xor) + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "heapdial.ico")
    with open(out, "wb") as f:
        f.write(icon_bytes())
    icons = os.path.join(here, os.pardir, "dist", "icons")
    os.makedirs(icons, exist_ok=True)
    for size in PNG_SIZES:
        with open(os.path.join(icons, "heapdial-%dx%d.png" % (size, size)), "wb") as f:
            f.write(png_bytes(size))


if __name__ == "__main__":
    main()
