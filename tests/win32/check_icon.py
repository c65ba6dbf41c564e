#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows icon file holds the Linux icons' pictures.

    check_icon.py PENNALO.ICO LINUX_ICONS NAME

LINUX_ICONS is the Linux build's icon folder (<N>x<N>/apps/NAME.png, drawn by
make_icons.cpp). The icon file must hold, in 32 bits with transparency, the
16, 24 and 32 pixel pictures exactly as the Linux icons have them, and the 48
and 256 pixel ones as the Linux build draws them (the two drawings smooth
their curves each in its own way: no channel may differ by more than a
quarter); and the 32-pixel picture in 16 colours too, its pixels those of the
32-pixel icon.
"""
import os
import struct
import sys

# The module is read from the source tree, which the test leaves as it found it:
# no __pycache__ there for the licence check to find.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons"))
from make_ico import read_png  # noqa: E402

failures = []


def check(description, ok):
    print(("ok   " if ok else "FAIL ") + description)
    if not ok:
        failures.append(description)


def bitmap_pixels(data, size):
    """Rows of (red, green, blue, alpha) of an icon image stored as a bitmap."""
    header, width, height, _, bits, _, _, _, _, used, _ = struct.unpack("<IiiHHIIiiII", data[:40])
    if width != size or height != 2 * size:
        raise ValueError(f"a {size}-pixel entry holds a {width} x {height // 2} bitmap")
    at = header
    if bits == 32:
        stride = size * 4
        colour = data[at:at + stride * size]
        rows = [[(colour[y * stride + x * 4 + 2], colour[y * stride + x * 4 + 1], colour[y * stride + x * 4],
                  colour[y * stride + x * 4 + 3]) for x in range(size)] for y in range(size)]
        return list(reversed(rows))
    if bits == 4:
        palette = [tuple(data[at + 4 * i:at + 4 * i + 3]) for i in range(used or 16)]
        at += 4 * (used or 16)
        stride = ((size * 4 + 31) // 32) * 4
        mask_stride = ((size + 31) // 32) * 4
        colour, mask = data[at:at + stride * size], data[at + stride * size:]
        rows = []
        for y in range(size):
            row = []
            for x in range(size):
                index = (colour[y * stride + x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF
                clear = mask[y * mask_stride + x // 8] & (0x80 >> (x % 8))
                b, g, r = palette[index]
                row.append((0, 0, 0, 0) if clear else (r, g, b, 255))
            rows.append(row)
        return list(reversed(rows))
    raise ValueError(f"a {size}-pixel entry of {bits} bits")


def largest_difference(a, b):
    # Transparent pixels differ in no colour that matters.
    return max(0 if pa[3] == 0 and pb[3] == 0 else max(abs(x - y) for x, y in zip(pa, pb))
               for ra, rb in zip(a, b) for pa, pb in zip(ra, rb))


def main(arguments):
    icon_path, linux_icons, name = arguments[1:4]
    data = open(icon_path, "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    check("an icon file", reserved == 0 and kind == 1)
    entries = []
    for i in range(count):
        width, height, colours, _, _, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        entries.append((width or 256, height or 256, bits, colours, data[offset:offset + length]))
    found = sorted((w, bits) for w, _, bits, _, _ in entries)
    check(f"entries of 16, 24, 32, 48 and 256 pixels in 32 bits and 32 pixels in 16 colours (found {found})",
          found == [(16, 32), (24, 32), (32, 4), (32, 32), (48, 32), (256, 32)])

    def linux(size):
        return read_png(open(os.path.join(linux_icons, f"{size}x{size}", "apps", f"{name}.png"), "rb").read())

    for width, height, bits, colours, image in entries:
        label = f"{width} px, {bits} bits"
        try:
            if image[:8] == b"\x89PNG\r\n\x1a\n":
                pixels = read_png(image)
            else:
                pixels = bitmap_pixels(image, width)
        except (ValueError, SystemExit) as error:
            check(f"{label}: readable ({error})", False)
            continue
        check(f"{label}: square", width == height and len(pixels) == width and len(pixels[0]) == width)
        reference = linux(width)
        if width in (48, 256):
            difference = largest_difference(pixels, reference)
            check(f"{label}: the Linux build's drawing (largest difference {difference})", difference <= 64)
        else:
            check(f"{label}: the Linux icon's pixels", largest_difference(pixels, reference) == 0)
        if bits == 4:
            check(f"{label}: a palette of 16", colours == 16)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
