// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colour.h"

#include <cstdint>
#include <memory>

// The raster: Width x Height pixels, created white and never resized. Rows are
// stored top-down, one 32-bit word a pixel with no padding, as 0xFFRRGGBB.
class Picture {
public:
    // Throws EOutOfResources when the memory cannot be had, and for a size
    // outside 1..MaxSide on either side.
    Picture(int width, int height);

    static constexpr int MaxSide = 32767;
    // Pixels allocated past the last row, which no pixel of the picture uses:
    // a writer may read and write them back unchanged (see RowWriter::penShortRun).
    static constexpr int Slack = 8;

    int Width() const { return width_; }
    int Height() const { return height_; }

    TColor pixel(int x, int y) const { return fromStored(row(y)[x]); }
    void setPixel(int x, int y, TColor c) { row(y)[x] = toStored(c); }

    StoredPixel* row(int y) { return pixels_.get() + static_cast<std::int64_t>(y) * width_; }
    const StoredPixel* row(int y) const { return pixels_.get() + static_cast<std::int64_t>(y) * width_; }
    const StoredPixel* data() const { return pixels_.get(); }
    StoredPixel* data() { return pixels_.get(); }
    std::int64_t bytesPerLine() const { return std::int64_t{4} * width_; }

private:
    int width_;
    int height_;
    std::unique_ptr<StoredPixel[]> pixels_;
};
