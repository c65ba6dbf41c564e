// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Bmp.h"

#include "drawing/Errors.h"

#include <new>

namespace {

// BMP numbers are little-endian whatever the machine.
void put16(std::uint8_t* at, std::uint16_t v)
{
    // The cast keeps the low eight bits, so 0x1234 is stored as 34 12.
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

// Takes eight more bits of shift for each byte: 54 is stored as 36 00 00 00. The caller provides
// room for four bytes.
void put32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::uint16_t BitsPerPixel = 32;
constexpr std::uint32_t BI_RGB = 0;

}  // namespace

std::vector<std::uint8_t> BmpFile::bytes() const
{
    std::vector<std::uint8_t> all;
    // Reserving the total first lets the three inserts append without moving what is already
    // there.
    all.reserve(fileHeader.size() + infoHeader.size() + pixels.size());
    all.insert(all.end(), fileHeader.begin(), fileHeader.end());
    all.insert(all.end(), infoHeader.begin(), infoHeader.end());
    all.insert(all.end(), pixels.begin(), pixels.end());
    return all;
}

BmpFile encodeBmp(const Picture& picture)
{
    const int width = picture.Width();
    const int height = picture.Height();
    // At most 4 x 32767 x 32767 bytes, which still fits the 32-bit size fields.
    const std::uint64_t rowBytes = std::uint64_t{4} * static_cast<std::uint32_t>(width);
    // A row of four-byte pixels is already a multiple of four bytes, as the format requires, so no
    // padding is counted: 3 x 2 pixels give rows of 12 bytes and 24 in all.
    const std::uint64_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t offBits = BmpFile::FileHeaderSize + BmpFile::InfoHeaderSize;

    BmpFile bmp;
    try {
        // A size beyond what a vector can hold throws length_error rather than bad_alloc, so both
        // are caught and reach the caller as one error.
        bmp.pixels.resize(static_cast<std::size_t>(imageBytes));
    } catch (const std::bad_alloc&) {
        throw EOutOfResources("Out of system resources");
    } catch (const std::length_error&) {
        throw EOutOfResources("Out of system resources");
    }

    // Fields go in at byte offsets because bfSize starts at offset 2, where an ordinary struct
    // would insert padding.
    std::uint8_t* f = bmp.fileHeader.data();
    f[0] = 'B';                                                   // bfType
    f[1] = 'M';
    // The sum is made in 64 bits and then narrowed. For 3 x 2 pixels it is 54 + 24 = 78.
    put32(f + 2, static_cast<std::uint32_t>(offBits + imageBytes));  // bfSize
    put16(f + 6, 0);                                              // bfReserved1
    put16(f + 8, 0);                                              // bfReserved2
    put32(f + 10, offBits);                                       // bfOffBits

    std::uint8_t* i = bmp.infoHeader.data();
    put32(i + 0, BmpFile::InfoHeaderSize);                        // biSize
    put32(i + 4, static_cast<std::uint32_t>(width));              // biWidth
    put32(i + 8, static_cast<std::uint32_t>(height));             // biHeight: positive, rows bottom-up
    put16(i + 12, 1);                                             // biPlanes
    put16(i + 14, BitsPerPixel);                                  // biBitCount
    put32(i + 16, BI_RGB);                                        // biCompression
    put32(i + 20, static_cast<std::uint32_t>(imageBytes));        // biSizeImage
    put32(i + 24, 0);                                             // biXPelsPerMeter
    put32(i + 28, 0);                                             // biYPelsPerMeter
    put32(i + 32, 0);                                             // biClrUsed: no colour table
    put32(i + 36, 0);                                             // biClrImportant

    // The raster holds 0xFFRRGGBB; the file wants B, G, R, 0.
    std::uint8_t* out = bmp.pixels.data();
    // The last row is written first, matching the positive biHeight. The index must be signed,
    // since the loop ends when y reaches -1.
    for (int y = height - 1; y >= 0; --y) {
        const StoredPixel* row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            const StoredPixel p = row[x];
            // 0xFF112233 becomes 33 22 11 00: the casts drop the higher bits and the top byte is
            // not copied.
            out[0] = static_cast<std::uint8_t>(p);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p >> 16);
            out[3] = 0;
            // The pointer runs on from row to row without a gap, so it ends exactly imageBytes
            // past the start.
            out += 4;
        }
    }
    return bmp;
}
