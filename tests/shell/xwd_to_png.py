#!/usr/bin/env python3
"""Turns an X window dump (xwd, 24/32 bits ZPixmap) into a PNG, with the
standard library only, for the smoke test's screenshots."""
import struct
import sys
import zlib


def convert(source, target):
    data = open(source, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[0], header[1], header[2], header[3], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    # The pixel size comes from bits per pixel: with windows of several
    # visuals on the screen, xwd packs 24-bit pixels in 3 bytes and pads the
    # rows to the width of 32-bit ones.
    step = bits_per_pixel // 8 if bits_per_pixel in (24, 32) else bytes_per_line // width
    if step not in (3, 4):
        raise SystemExit("xwd_to_png: %d bits per pixel is not read (depth %d)" % (bits_per_pixel, depth))
    offset = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        out = bytearray(b"\x00")
        for x in range(width):
            px = line[step * x: step * x + step]
            # LSBFirst: blue, green, red (pad); MSBFirst: (pad) red, green, blue.
            out += bytes((px[2], px[1], px[0])) if byte_order == 0 else bytes(px[-3:])
        rows.append(bytes(out))
    raw = b"".join(rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(target, "wb").write(png)


if __name__ == "__main__":
    convert(sys.argv[1], sys.argv[2])
