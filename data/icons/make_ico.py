#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows program's icon file from the window's icon pictures.

    make_ico.py OUT.ico PICTURE.xpm...

Each XPM picture (up to 16 colours, "None" for transparent) becomes one
16-colour image of the icon file, at its own size: the pixels themselves, no
scaling, transparent where the picture is.
"""
import re
import struct
import sys


def read_xpm(path):
    with open(path, encoding="ascii") as source:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', source.read())
    width, height, count, per_pixel = (int(n) for n in strings[0].split()[:4])
    colours = {}
    for entry in strings[1:1 + count]:
        key, value = entry[:per_pixel], entry[per_pixel:].split()
        colour = value[value.index("c") + 1]
        colours[key] = None if colour.lower() == "none" else int(colour.lstrip("#"), 16)
    rows = strings[1 + count:1 + count + height]
    pixels = [[colours[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]
    return width, height, pixels


def icon_image(width, height, pixels):
    palette = sorted({p for row in pixels for p in row if p is not None})
    if len(palette) > 16:
        raise SystemExit("an icon picture has more than 16 colours")
    palette += [0] * (16 - len(palette))
    colour_row = ((width * 4 + 31) // 32) * 4
    mask_row = ((width + 31) // 32) * 4
    colour_bits = bytearray()
    mask_bits = bytearray()
    for row in reversed(pixels):  # rows bottom-up
        line = bytearray(colour_row)
        mask = bytearray(mask_row)
        for x, p in enumerate(row):
            index = 0 if p is None else palette.index(p)
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if p is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        colour_bits += line
        mask_bits += mask
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(colour_bits) + len(mask_bits),
                         0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    return header + table + bytes(colour_bits) + bytes(mask_bits)


def main(arguments):
    if len(arguments) < 3:
        raise SystemExit("usage: make_ico.py OUT.ico PICTURE.xpm...")
    images = [(w, h, icon_image(w, h, p)) for w, h, p in (read_xpm(path) for path in arguments[2:])]
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for width, height, data in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(arguments[1], "wb") as target:
        target.write(out)


if __name__ == "__main__":
    main(sys.argv)
