#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows program's icon file from the project's icon art.

    make_ico.py OUT.ico ICON16.xpm ICON24.xpm ICON32.xpm [RSVG_CONVERT]

The images, all of the icon design the Linux icons have (make_icons.cpp):
16, 24 and 32 pixels the hand-drawn pictures, pixel for pixel; 48 and 256
pixels the design drawn on each size's own pixel grid, as make_icons.cpp draws
them, through rsvg-convert; each in 32 bits with its transparency (256 as PNG,
the others as bitmaps). Among them the window's own 32-pixel picture once more
in 16 colours, for a display of 16 colours. The bytes depend on the inputs
alone.
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib


def read_xpm(path):
    """The picture as rows of colours, None for transparent."""
    with open(path, encoding="ascii") as source:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', source.read())
    width, height, count, per_pixel = (int(n) for n in strings[0].split()[:4])
    colours = {}
    for entry in strings[1:1 + count]:
        key, value = entry[:per_pixel], entry[per_pixel:].split()
        colour = value[value.index("c") + 1]
        colours[key] = None if colour.lower() == "none" else int(colour.lstrip("#"), 16)
    rows = strings[1 + count:1 + count + height]
    return width, height, [[colours[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


def rgba_of_xpm(pixels):
    """Rows of (red, green, blue, alpha)."""
    return [[(0, 0, 0, 0) if p is None else (p >> 16, (p >> 8) & 0xFF, p & 0xFF, 255) for p in row] for row in pixels]


def sixteen_colour_image(width, height, pixels):
    """A 4-bit bitmap with its palette and transparency mask."""
    palette = sorted({p for row in pixels for p in row if p is not None})
    if len(palette) > 16:
        raise SystemExit("a 16-colour icon picture has more than 16 colours")
    palette += [0] * (16 - len(palette))
    colour_row = ((width * 4 + 31) // 32) * 4
    colour_bits = bytearray()
    for row in reversed(pixels):  # rows bottom-up
        line = bytearray(colour_row)
        for x, p in enumerate(row):
            index = 0 if p is None else palette.index(p)
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colour_bits += line
    mask_bits = mask([[p is None for p in row] for row in pixels], width)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(colour_bits) + len(mask_bits),
                         0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    return header + table + bytes(colour_bits) + mask_bits


def mask(transparent, width):
    """The AND mask, bottom-up: set where the image is transparent."""
    mask_row = ((width + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(transparent):
        line = bytearray(mask_row)
        for x, clear in enumerate(row):
            if clear:
                line[x // 8] |= 0x80 >> (x % 8)
        bits += line
    return bytes(bits)


def true_colour_image(rgba):
    """A 32-bit bitmap (blue, green, red, alpha), with its mask for older readers."""
    height, width = len(rgba), len(rgba[0])
    colour_bits = bytearray()
    for row in reversed(rgba):
        for r, g, b, a in row:
            colour_bits += bytes((b, g, r, a))
    mask_bits = mask([[a == 0 for *_, a in row] for row in rgba], width)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, len(colour_bits) + len(mask_bits),
                         0, 0, 0, 0)
    return header + bytes(colour_bits) + mask_bits


def png_image(rgba):
    """A PNG of 8-bit RGBA, no filter, no chunk but the image's."""
    height, width = len(rgba), len(rgba[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rgba)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(data):
    """Rows of (red, green, blue, alpha) of an 8-bit RGBA PNG, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("rsvg-convert wrote no PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise SystemExit("rsvg-convert wrote a PNG other than 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


# The design, as make_icons.cpp describes it in the 32-unit space of the
# window's icon: the same shapes, the same snapping of edges and outlines to
# a size's pixel grid. A change to one is a change to the other.
GREY, SILVER, OLIVE, BLACK, WHITE = "#808080", "#c0c0c0", "#808000", "#000000", "#ffffff"
RED, GREEN, YELLOW = "#ff0000", "#00ff00", "#ffff00"


def design_svg(size):
    scale = size / 32.0

    def edge(v):
        return math.floor(v * scale + 0.5)  # as std::round for these positive values

    line = max(1.0, float(math.floor(scale + 0.5)))
    shapes = []

    def box(left, top, right, bottom, colour):
        shapes.append(f'<rect x="{left:g}" y="{top:g}" width="{right - left:g}" height="{bottom - top:g}" '
                      f'fill="{colour}" shape-rendering="crispEdges"/>')

    def ellipse(left, top, right, bottom, colour):
        shapes.append(f'<ellipse cx="{(left + right) / 2:g}" cy="{(top + bottom) / 2:g}" rx="{(right - left) / 2:g}" '
                      f'ry="{(bottom - top) / 2:g}" fill="{colour}"/>')

    def polygon(points, colour):
        shapes.append('<polygon points="' + " ".join(f"{x:.6f},{y:.6f}" for x, y in points)
                      + f'" fill="{colour}"/>')

    def grid_box(left, top, right, bottom):
        return edge(left), edge(top), edge(right), edge(bottom)

    def inset(r, by):
        return r[0] + by, r[1] + by, r[2] - by, r[3] - by

    frame = grid_box(0, 1, 30, 29)
    box(*frame, GREY)
    lit = inset(frame, line)
    box(*lit, WHITE)
    box(lit[0] + line, lit[1] + line, lit[2], lit[3], BLACK)

    rectangle = grid_box(4, 5, 15, 14)
    box(*rectangle, RED)
    box(*inset(rectangle, line), BLACK)
    oval = grid_box(13, 15, 26, 24)
    ellipse(*oval, GREEN)
    ellipse(*inset(oval, line), BLACK)
    start = (5.0 * scale, 24.8 * scale)
    end = (14.0 * scale, 20.3 * scale)
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    normal = ((end[1] - start[1]) / length * line / 2, (start[0] - end[0]) / length * line / 2)
    polygon([(start[0] + normal[0], start[1] + normal[1]), (end[0] + normal[0], end[1] + normal[1]),
             (end[0] - normal[0], end[1] - normal[1]), (start[0] - normal[0], start[1] - normal[1])], WHITE)

    # The pencil at 45 degrees, its point on the frame's lower edge.
    s = math.sqrt(0.5)

    def at(a, c):
        return ((16.4 + s * a + s * c) * scale, (28.6 - s * a + s * c) * scale)

    def band(start_at, end_at, near_start, far_start, near_end, far_end, colour):
        polygon([at(start_at, near_start), at(end_at, near_end), at(end_at, far_end), at(start_at, far_start)], colour)

    half, pencil = 1.1, 21.6
    band(0, 1.1, 0, 0, -0.45, 0.45, BLACK)
    band(1.1, 3.2, -0.45, 0.45, -half, half, SILVER)
    band(1.1, 3.2, -0.45, -0.05, -half, -0.15, GREY)
    band(3.2, pencil - 1.6, -half, half, -half, half, YELLOW)
    band(3.2, pencil - 1.6, 0.35, half, 0.35, half, OLIVE)
    band(pencil - 1.6, pencil, -half, half, -half, half, SILVER)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="{size}" '
            f'height="{size}" viewBox="0 0 {size} {size}">\n' + "\n".join(shapes) + "\n</svg>\n")


def drawn(size, rsvg):
    with tempfile.TemporaryDirectory() as folder:
        svg = os.path.join(folder, "icon.svg")
        with open(svg, "w", encoding="utf-8") as out:
            out.write(design_svg(size))
        png = subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-f", "png", svg], check=True,
                             stdout=subprocess.PIPE).stdout
    rows = read_png(png)
    if len(rows) != size or len(rows[0]) != size:
        raise SystemExit(f"rsvg-convert drew the {size}-pixel icon at another size")
    return rows


def main(arguments):
    if len(arguments) not in (5, 6):
        raise SystemExit("usage: make_ico.py OUT.ico ICON16.xpm ICON24.xpm ICON32.xpm [RSVG_CONVERT]")
    rsvg = arguments[5] if len(arguments) == 6 else "rsvg-convert"
    small = [read_xpm(path) for path in arguments[2:5]]
    for (width, height, _), size in zip(small, (16, 24, 32)):
        if (width, height) != (size, size):
            raise SystemExit(f"the {size}-pixel picture is {width} x {height}")
    # (size, bits per pixel, colours in the palette, data), largest first.
    images = [(256, 32, 0, png_image(drawn(256, rsvg))), (48, 32, 0, true_colour_image(drawn(48, rsvg)))]
    images += [(w, 32, 0, true_colour_image(rgba_of_xpm(p))) for w, _, p in reversed(small)]
    window = small[2]
    images.insert(3, (32, 4, 16, sixteen_colour_image(*window)))
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for size, bits, colours, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    for *_, data in images:
        out += data
    with open(arguments[1], "wb") as target:
        target.write(out)


if __name__ == "__main__":
    main(sys.argv)
