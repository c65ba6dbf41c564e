// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the writer puts runs on the raster: the short runs of a band.

#include "TestWriters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A band's short runs go as masked blocks that reach past the run, up to the
// raster's last row and beyond it: only the run's pixels may change, whatever
// was there, in both modes. The picture is two rows of a varied colour; the
// run is in the last one.
TEST(RowWriter, ShortRunChangesOnlyItsColumns)
{
    struct Case {
        const char* name;
        std::int64_t first, last;
        const char* expected;  // '#' pen, '.' untouched
    };
    const Case cases[] = {
        {"one pixel", 3, 3, "...#......"},
        {"four pixels", 2, 5, "..####...."},
        {"five pixels", 1, 5, ".#####...."},
        {"eight pixels", 1, 8, ".########."},
        {"nine pixels: the loop", 0, 8, "#########."},
        {"last pixel of the raster", 9, 9, ".........#"},
        {"three up to the raster's end", 7, 9, ".......###"},
        {"cut at both edges", -3, 12, "##########"},
        {"beyond the right edge", 10, 14, ".........."},
        {"beyond the left edge", -5, -1, ".........."},
    };
    constexpr int width = 10;
    auto background = [](int x, int y) { return TColor(0x123456u * (x + 1) + 0x0F0F0Fu * y) & 0xFFFFFF; };
    for (const Case& c : cases) {
        for (const PenMode mode : {PenMode::pmCopy, PenMode::pmXor}) {
            Picture picture(width, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x)
                    picture.setPixel(x, y, background(x, y));
            withWriter(mode, picture, [&](const auto& writer) { writer.penShortRun(1, c.first, c.last); });
            std::string got;
            for (int x = 0; x < width; ++x) {
                const TColor was = background(x, 1);
                const TColor drawn = mode == PenMode::pmXor ? was ^ clRed : clRed;
                got += picture.pixel(x, 1) == drawn ? '#' : picture.pixel(x, 1) == was ? '.' : '?';
                EXPECT_EQ(picture.pixel(x, 0), background(x, 0)) << c.name << ": the row above changed";
            }
            EXPECT_EQ(got, c.expected) << c.name << (mode == PenMode::pmXor ? " (XOR)" : " (copy)");
        }
    }
}

}  // namespace
