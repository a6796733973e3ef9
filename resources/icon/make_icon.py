#!/usr/bin/env python3
"""Writes keza.ico: the program's icon at 32x32 and 16x16, 32-bit colour with an
all-opaque mask. The picture is a 3x3 board in the Standard scheme's colours with
digits in the font of the glyph strips and the selected centre cell framed in blue.
The committed keza.ico is the source of truth; run this only to change it.
"""

import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmaps"))
from make_bitmaps import FONT  # noqa: E402

BOARD = (255, 255, 128)   # Standard background
GRID = (128, 0, 0)        # Standard grid and clue digits
PLAYER = (128, 128, 0)    # Standard player digits
CURSOR = (0, 0, 255)      # Standard cursor frame


def blank(size, colour):
    return [[colour] * size for _ in range(size)]


def fill(pixels, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            pixels[y][x] = colour


def digit(pixels, left, top, value, colour):
    for row, line in enumerate(FONT[value]):
        for column, mark in enumerate(line):
            if mark == "#":
                pixels[top + row][left + column] = colour


def large():
    # Grid lines two pixels wide at 0, 10, 20 and 30; cells of 8 pixels between.
    pixels = blank(32, BOARD)
    for line in (0, 10, 20, 30):
        fill(pixels, line, 0, line + 2, 32, GRID)
        fill(pixels, 0, line, 32, line + 2, GRID)
    digit(pixels, 4, 3, 1, GRID)
    digit(pixels, 24, 3, 3, GRID)
    digit(pixels, 4, 23, 7, GRID)
    digit(pixels, 24, 23, 9, PLAYER)
    fill(pixels, 12, 12, 20, 13, CURSOR)
    fill(pixels, 12, 19, 20, 20, CURSOR)
    fill(pixels, 12, 12, 13, 20, CURSOR)
    fill(pixels, 19, 12, 20, 20, CURSOR)
    digit(pixels, 14, 13, 5, PLAYER)
    return pixels


def small():
    # Grid lines one pixel wide at 0, 5, 10 and 15; cells of 4 pixels between.
    pixels = blank(16, BOARD)
    for line in (0, 5, 10, 15):
        fill(pixels, line, 0, line + 1, 16, GRID)
        fill(pixels, 0, line, 16, line + 1, GRID)
    fill(pixels, 2, 2, 4, 4, GRID)
    fill(pixels, 12, 12, 14, 14, PLAYER)
    fill(pixels, 6, 6, 10, 10, CURSOR)
    fill(pixels, 7, 7, 9, 9, BOARD)
    return pixels


def image_bytes(pixels):
    size = len(pixels)
    colour = b"".join(struct.pack("<BBBB", b, g, r, 255)
                      for line in reversed(pixels) for r, g, b in line)
    mask_row = (size + 31) // 32 * 4
    mask = bytes(mask_row * size)  # every pixel drawn
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + colour + mask


def main():
    images = [image_bytes(large()), image_bytes(small())]
    sizes = [32, 16]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "keza.ico"), "wb") as out:
        out.write(directory + entries + b"".join(images))


if __name__ == "__main__":
    main()
