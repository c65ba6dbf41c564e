// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "io/Bmp.h"

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"

#include "SystemBmpReader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

bool isWhite(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] == 0xFF && b[at + 1] == 0xFF && b[at + 2] == 0xFF && b[at + 3] == 0;
}

bool isBlack(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] == 0 && b[at + 1] == 0 && b[at + 2] == 0 && b[at + 3] == 0;
}

}  // namespace

// The picture the window starts with: black but for a white row 0 and column 0.
TEST(Bmp, StartPictureFile)
{
    Picture picture(609, 369);
    Canvas canvas(picture);
    preparePicture(canvas);
    const std::vector<std::uint8_t> file = encodeBmp(picture).bytes();

    ASSERT_EQ(file.size(), 898938u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"bfSize", 2, 4, 898938},   {"bfReserved1", 6, 2, 0},     {"bfReserved2", 8, 2, 0},
        {"bfOffBits", 10, 4, 54},   {"biSize", 14, 4, 40},        {"biWidth", 18, 4, 609},
        {"biHeight", 22, 4, 369},   {"biPlanes", 26, 2, 1},       {"biBitCount", 28, 2, 32},
        {"biCompression", 30, 4, 0}, {"biSizeImage", 34, 4, 898884}, {"biXPelsPerMeter", 38, 4, 0},
        {"biYPelsPerMeter", 42, 4, 0}, {"biClrUsed", 46, 4, 0},   {"biClrImportant", 50, 4, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.size == 4 ? le32(file, f.offset) : le16(file, f.offset), f.value) << f.name;

    // The last stored row is the top row, all white; every other row begins
    // with one white pixel followed by black ones.
    const std::size_t rowBytes = 4 * 609;
    int white = 0;
    for (std::size_t row = 0; row < 369; ++row) {
        for (std::size_t x = 0; x < 609; ++x) {
            const std::size_t at = 54 + row * rowBytes + 4 * x;
            const bool wantWhite = row == 368 || x == 0;
            ASSERT_TRUE(wantWhite ? isWhite(file, at) : isBlack(file, at)) << "stored row " << row << ", x " << x;
            white += wantWhite;
        }
    }
    EXPECT_EQ(white, 977);
    EXPECT_EQ(54 + 368 * rowBytes, 896502u);  // pixel (0, 0) starts the last stored row

    // Pixel (0, 0), (1, 1) and (0, Height - 1) at their offsets, made unique so
    // that a wrong offset shows.
    picture.setPixel(0, 0, 0x00030201);
    picture.setPixel(1, 1, 0x00060504);
    picture.setPixel(0, 368, 0x00090807);
    const std::vector<std::uint8_t> marked = encodeBmp(picture).bytes();
    const struct {
        std::size_t offset;
        std::uint8_t b, g, r;
    } marks[] = {{896502, 3, 2, 1}, {894070, 6, 5, 4}, {54, 9, 8, 7}};
    for (const auto& m : marks) {
        EXPECT_EQ(marked[m.offset], m.b) << m.offset;
        EXPECT_EQ(marked[m.offset + 1], m.g) << m.offset;
        EXPECT_EQ(marked[m.offset + 2], m.r) << m.offset;
        EXPECT_EQ(marked[m.offset + 3], 0) << m.offset;
    }
}

// Random colours on odd widths (no row padding at 32 bits, which an encoder
// written for 24 bits would add), read back by the system's own BMP reader (Qt's, or Windows').
TEST(Bmp, RoundTripThroughSystemReader)
{
    std::mt19937 random(7);
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{3, 64}}) {
        Picture picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, random() & 0xFFFFFF);
        const std::vector<std::uint8_t> file = encodeBmp(picture).bytes();
        ASSERT_EQ(file.size(), 54u + 4u * width * height);

        const std::optional<DecodedImage> image = decodeWithSystemReader(file);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, width);
        ASSERT_EQ(image->height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image->rgb[y * width + x], toStored(picture.pixel(x, y)) & 0xFFFFFF)
                    << width << "x" << height << " at " << x << "," << y;
    }
}
