#!/usr/bin/env python3
"""Compares the side panel of two screen dumps (xwd) of the program's window.

side_panel_diff.py <dump a> <dump b>
    The pixels right of the table, below the toolbars, that differ between
    the two dumps: "<count>"; the table's right edge is read from the first.
"""
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    size, width, height, order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    step = bpp // 8 if bpp in (24, 32) else bpl // width
    base = size + ncolors * 12

    def px(x, y):
        p = data[base + y * bpl + x * step: base + y * bpl + x * step + step]
        return (p[2], p[1], p[0]) if order == 0 else tuple(p[-3:])

    return width, height, px


width, height, a = read(sys.argv[1])
_, _, b = read(sys.argv[2])
table = a(10, height // 2)
top = next((y for y in range(height // 2) if a(10, y) == table), 40) + 3
right = next((x for x in range(10, width) if a(x, top) != table), width)
print(sum(1 for y in range(top, height) for x in range(right + 2, width) if a(x, y) != b(x, y)))
