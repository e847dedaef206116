#!/usr/bin/env python3
"""Writes TitleBarStrip.cpp: the caption bars' button pictures as the bytes of a 16-colour
bitmap file of 88 x 20 pixels (four pictures of 22 x 20, left to right: insert, delete, move
up, move down). Run it from this folder after changing a picture:

    python3 make_title_bar_strip.py > TitleBarStrip.cpp
"""

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Picture characters and their palette indexes: '.' the grey background, 'k' black,
# 'y' yellow, 'w' white, 'r' red, 'b' navy.
INDEX = {'.': 7, 'k': 0, 'y': 11, 'w': 15, 'r': 9, 'b': 4}

# A dotted frame with a yellow spark at its upper right.
INSERT = [
    "......................",
    "...............y......",
    "...........y...y...y..",
    "............y..y..y...",
    ".............yyyyy....",
    "...........yyyywyyyy..",
    ".............yyyyy....",
    "............y..y..y...",
    "..k.k.k.k.ky...y...y..",
    "...............y......",
    "..k.......k...........",
    "......................",
    "..k.......k...........",
    "......................",
    "..k.......k...........",
    "......................",
    "..k.......k...........",
    "......................",
    "..k.k.k.k.k...........",
    "......................",
]

# A red cross.
DELETE = [
    "......................",
    "......................",
    "......................",
    "....rr..........rr....",
    "....rrr........rrr....",
    ".....rrr......rrr.....",
    "......rrr....rrr......",
    ".......rrr..rrr.......",
    "........rrrrrr........",
    ".........rrrr.........",
    ".........rrrr.........",
    "........rrrrrr........",
    ".......rrr..rrr.......",
    "......rrr....rrr......",
    ".....rrr......rrr.....",
    "....rrr........rrr....",
    "....rr..........rr....",
    "......................",
    "......................",
    "......................",
]

# An arrow pointing up; the down arrow is the same picture upside down.
UP = [
    "......................",
    "......................",
    "..........bb..........",
    ".........bbbb.........",
    "........bbbbbb........",
    ".......bbbbbbbb.......",
    "......bbbbbbbbbb......",
    ".....bbbbbbbbbbbb.....",
    "....bbbbbbbbbbbbbb....",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "........bbbbbb........",
    "......................",
    "......................",
    "......................",
]
DOWN = UP[::-1]

WIDTH, HEIGHT = 88, 20


def pixel_rows():
    pictures = [INSERT, DELETE, UP, DOWN]
    for p in pictures:
        assert len(p) == HEIGHT and all(len(row) == 22 for row in p)
    return [[INDEX[ch] for p in pictures for ch in p[y]] for y in range(HEIGHT)]


def bitmap_file():
    def u16(v):
        return v.to_bytes(2, 'little')

    def u32(v):
        return v.to_bytes(4, 'little')

    stride = (WIDTH * 4 + 31) // 32 * 4
    offset = 14 + 40 + 4 * len(PALETTE)
    size = offset + stride * HEIGHT
    out = bytearray(b'BM' + u32(size) + u32(0) + u32(offset))
    out += u32(40) + u32(WIDTH) + u32(HEIGHT) + u16(1) + u16(4) + u32(0)
    out += u32(stride * HEIGHT) + u32(0) + u32(0) + u32(len(PALETTE)) + u32(0)
    for r, g, b in PALETTE:
        out += bytes([b, g, r, 0])
    for row in reversed(pixel_rows()):  # bottom row first
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, WIDTH, 2))
        out += packed + bytes(stride - len(packed))
    assert len(out) == 998
    return bytes(out)


def main():
    data = bitmap_file()
    print('// The caption bars\' button pictures: a 16-colour bitmap file of 88 x 20 pixels, four')
    print('// pictures of 22 x 20 (insert, delete, move up, move down). Written by')
    print('// make_title_bar_strip.py, which holds the pictures; do not edit by hand.')
    print('#include "controls/TitleBarStrip.h"')
    print()
    print('namespace {')
    print()
    print('const unsigned char kStrip[%d] = {' % len(data))
    for at in range(0, len(data), 16):
        print('    ' + ' '.join('0x%02x,' % b for b in data[at:at + 16]))
    print('};')
    print()
    print('}  // namespace')
    print()
    print('std::string_view TitleBarStripFile() {')
    print('    return {reinterpret_cast<const char*>(kStrip), sizeof kStrip};')
    print('}')


if __name__ == '__main__':
    main()
