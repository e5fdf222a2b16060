#!/usr/bin/env python3
"""Draws the glyph image of the director's statistics labels and writes it as a C++ source.

The image is 999 x 54 RGBA; one row of 83 cells of 12 x 32 pixels holds the characters from
'.' (46) on, in character-code order. Each glyph is a 5 x 7 dot pattern drawn at 2 x 3 pixels
per dot, white with a dark outline so it reads on any background.

Usage: make_stats_glyphs.py OUTPUT.cpp
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 999, 54
CELL_W, CELL_H, FIRST, CELLS = 12, 32, ord('.'), 83

# 5 x 7 patterns, one string per row, '#' = dot.
GLYPHS = {
    '.': ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    '/': ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    '0': [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    '1': ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    '2': [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    '3': ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    '4': ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    '5': ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    '6': ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    '7': ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    '8': [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    '9': [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    ':': ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    'G': [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'a': ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    'c': ["     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "],
    'e': ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    'l': [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    'r': ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    's': ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    't': ["  #  ", "  #  ", "#####", "  #  ", "  #  ", "  #  ", "   ##"],
    'v': ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
}

DOT_W, DOT_H = 2, 3


def draw():
    pixels = bytearray(WIDTH * HEIGHT * 4)

    def put(x, y, rgba):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            i = (y * WIDTH + x) * 4
            pixels[i:i + 4] = bytes(rgba)

    for ch, rows in GLYPHS.items():
        cell = ord(ch) - FIRST
        assert 0 <= cell < CELLS, ch
        ox = cell * CELL_W + 1
        oy = (CELL_H - 7 * DOT_H) // 2
        ink = set()
        for ry, row in enumerate(rows):
            for rx, c in enumerate(row):
                if c == '#':
                    for dy in range(DOT_H):
                        for dx in range(DOT_W):
                            ink.add((ox + rx * DOT_W + dx, oy + ry * DOT_H + dy))
        outline = {(x + dx, y + dy) for (x, y) in ink for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - ink
        for x, y in outline:
            put(x, y, (0, 0, 0, 160))
        for x, y in ink:
            put(x, y, (255, 255, 255, 255))
    return bytes(pixels)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + pixels[y * WIDTH * 4:(y + 1) * WIDTH * 4] for y in range(HEIGHT))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    data = png(draw())
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    with open(sys.argv[1], "w") as out:
        out.write("// The glyph image of the statistics labels, written by tools/stats_glyphs/make_stats_glyphs.py.\n")
        out.write('#include "base/DirectorStatsImage.h"\n\n')
        out.write("namespace e2d {\n\n")
        out.write("const unsigned char e2d_fps_images_png[] = {\n")
        out.write("\n".join(lines) + "\n};\n\n")
        out.write("const unsigned long e2d_fps_images_len = sizeof(e2d_fps_images_png);\n\n")
        out.write("} // namespace e2d\n")


if __name__ == "__main__":
    main()
