#!/usr/bin/env python3
"""Makes a Windows icon file from the program's XPM picture: the picture at each size asked for,
scaled by whole pixels (so its outline stays crisp), each stored as PNG in the icon.

    python3 tools/xpm_to_ico.py PICTURE.xpm OUT.ico SIZE..."""

import re
import struct
import sys
import zlib


def read_xpm(path):
    """The picture as rows of (r, g, b, a)."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="utf-8").read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def scaled(pixels, size):
    source = len(pixels)
    return [[pixels[y * source // size][x * source // size] for x in range(size)] for y in range(size)]


def main():
    picture, output, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    pixels = read_xpm(picture)
    images = [png(scaled(pixels, size)) for size in sizes]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    for size, image in zip(sizes, images):
        side = size if size < 256 else 0  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(output, "wb") as out:
        out.write(header + directory + b"".join(images))


if __name__ == "__main__":
    main()
