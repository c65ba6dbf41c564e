// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A figure's rows as a one-pixel pen writes them, where the runs are cut to
// the picture's edges.

#include "TestWriters.h"

#include "drawing/OnePixelRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RowCase {
    const char* name;
    std::int64_t leftFirst, leftLast, rightFirst, rightLast;  // equal runs: one piece
    std::int64_t interiorFirst, interiorLast;
    const char* expected;  // '#' pen, 'o' brush, '.' untouched
};

// Every case in copy mode and in XOR mode on black, which must agree: no pixel
// is written twice; a row alone (a rectangle's) and with its mirror image (an
// ellipse's), cut to the picture.
TEST(OnePixelRows, WritesEachRunOnce)
{
    const RowCase cases[] = {
        {"one piece", 1, 6, 1, 6, 0, -1, ".######."},
        {"two runs around the interior", 0, 1, 5, 7, 2, 4, "##ooo###"},
        {"one piece beyond both edges", -50, 90, -50, 90, 0, -1, "########"},
        // Both outline runs start left of the picture: cut, the left one is
        // empty and the right one still reaches into it.
        {"left run beyond the edge, right run across it", -9, -4, -2, 3, -3, -3, "####...."},
        {"right run beyond the edge, left run across it", 5, 9, 11, 20, 10, 10, ".....###"},
        {"interior across both edges", -30, -20, 20, 30, -19, 19, "oooooooo"},
    };
    for (const RowCase& c : cases) {
        for (const PenMode mode : {PenMode::pmCopy, PenMode::pmXor}) {
            for (const bool mirrored : {false, true}) {
                Picture picture(8, 2);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 8; ++x)
                        picture.setPixel(x, y, clBlack);
                withWriter(mode, picture, [&](const auto& writer) {
                    // A box across both edges, whose rows are cut.
                    const OnePixelRows rows(writer, 2, Box{-100, 0, 100, 2});
                    const bool whole = c.leftFirst == c.rightFirst && c.leftLast == c.rightLast;
                    if (whole) {
                        rows.setWhole(0, c.leftFirst, c.leftLast);
                        if (mirrored)
                            rows.setWhole(1, c.leftFirst, c.leftLast);
                    } else if (mirrored) {
                        rows.setOutlineAndMirror(0, 1, c.leftFirst, c.leftLast, c.rightFirst, c.rightLast);
                        rows.setInteriorAndMirror(0, 1, c.interiorFirst, c.interiorLast);
                    } else {
                        rows.setOutline(0, c.leftFirst, c.leftLast, c.rightFirst, c.rightLast);
                        rows.setInterior(0, c.interiorFirst, c.interiorLast);
                    }
                });
                for (int y = 0; y < (mirrored ? 2 : 1); ++y) {
                    std::string got;
                    for (int x = 0; x < 8; ++x)
                        got += picture.pixel(x, y) == clRed ? '#' : picture.pixel(x, y) == clBlue ? 'o' : '.';
                    EXPECT_EQ(got, c.expected) << c.name << (mode == PenMode::pmXor ? " (XOR)" : " (copy)")
                                               << (mirrored ? ", with its mirror image, row " : ", row ") << y;
                }
            }
        }
    }
}

}  // namespace
