#!/usr/bin/env python3
"""Writes the glyph strips 136..146 as 60x6, 4-bit BMP files with the standard
16-colour palette. The committed BMPs are the source of truth; run this again
(python3 make_bitmaps.py, from any folder) only to change them on purpose.

A strip is ten 6x6 cells side by side. Digit d sits in columns 1..4 and rows 0..4
of cell d; column 0, column 5 and row 5 of each cell keep the background.
"""

import os
import struct

# The 4x5 digit font, row 0 first; '#' is a glyph pixel.
FONT = {
    1: [".##.", "..#.", "..#.", "..#.", ".###"],
    2: ["####", "...#", "####", "#...", "####"],
    3: ["####", "...#", ".###", "...#", "####"],
    4: ["#.#.", "#.#.", "#.#.", "####", "..#."],
    5: ["####", "#...", "####", "...#", "####"],
    6: ["#...", "#...", "####", "#..#", "####"],
    7: ["####", "#..#", "...#", "...#", "...#"],
    8: ["####", "#..#", "####", "#..#", "####"],
    9: ["####", "#..#", "####", "...#", "...#"],
}

# The standard 16-colour palette as (red, green, blue), in palette order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, TEAL, GRAY, RED, BLUE, WHITE = 0, 1, 2, 3, 4, 6, 8, 9, 12, 15

CELL = 6
WIDTH, HEIGHT = 10 * CELL, CELL

# Scheme strips: file, resource, glyph colour. Background white, cell 0 blank.
STRIPS = [
    ("standard_clues.bmp", 137, MAROON),
    ("standard_player.bmp", 138, OLIVE),
    ("red_clues.bmp", 139, RED),
    ("red_player.bmp", 140, MAROON),
    ("blue_clues.bmp", 141, NAVY),
    ("blue_player.bmp", 142, BLUE),
    ("green_clues.bmp", 143, TEAL),
    ("green_player.bmp", 144, GREEN),
    ("gray_clues.bmp", 145, BLACK),
    ("gray_player.bmp", 146, GRAY),
]
KEYPAD = ("keypad.bmp", 136)


def draw_digit(pixels, cell, digit, colour):
    for row, line in enumerate(FONT[digit]):
        for column, mark in enumerate(line):
            if mark == "#":
                pixels[row][cell * CELL + 1 + column] = colour


def scheme_strip(colour):
    pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]
    for digit in range(1, 10):
        draw_digit(pixels, digit, digit, colour)
    return pixels


def keypad_strip():
    # Key k shows digit k + 1; the tenth key, which clears a cell, shows one dot.
    pixels = [[BLACK] * WIDTH for _ in range(HEIGHT)]
    for key in range(9):
        draw_digit(pixels, key, key + 1, WHITE)
    pixels[2][9 * CELL + 2] = WHITE
    return pixels


def bmp_bytes(pixels):
    row_bytes = (WIDTH * 4 + 31) // 32 * 4
    rows = []
    for line in reversed(pixels):  # a BMP stores its bottom row first
        packed = bytearray(row_bytes)
        for x, index in enumerate(line):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        rows.append(bytes(packed))
    image = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(image), 0, 0,
                       len(PALETTE), 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + palette + image


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    outputs = [(KEYPAD[0], keypad_strip())]
    outputs += [(name, scheme_strip(colour)) for name, _, colour in STRIPS]
    for name, pixels in outputs:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp_bytes(pixels))


if __name__ == "__main__":
    main()
