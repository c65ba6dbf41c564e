// A figure's rows as a one-pixel pen writes them, where the runs are cut to the
// picture's edges.

#include "TestPictures.h"

#include "drawing/FigureRows.h"
#include "drawing/RowWriter.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    const char* name;
    std::int64_t leftFirst, leftLast, rightFirst, rightLast;  // equal runs: one piece
    std::int64_t interiorFirst, interiorLast;
    const char* expected;  // '#' pen, 'o' brush, '.' untouched
};

// Every case in copy mode and in XOR mode on black, which must agree: no pixel
// is written twice.
TEST(FigureRows, OnePixelPenWritesEachRunOnce)
{
    const RowCase cases[] = {
        {"one piece", 1, 6, 1, 6, 0, -1, ".######."},
        {"two runs around the interior", 0, 1, 5, 7, 2, 4, "##ooo###"},
        {"one piece beyond both edges", -50, 90, -50, 90, 0, -1, "########"},
        // Both outline runs start left of the picture: cut, they share a
        // column beyond it, and the right one still reaches into it.
        {"left run beyond the edge, right run across it", -9, -4, -2, 3, -3, -3, "####...."},
        {"right run beyond the edge, left run across it", 5, 9, 11, 20, 10, 10, ".....###"},
        {"interior across both edges", -30, -20, 20, 30, -19, 19, "oooooooo"},
    };
    for (const RowCase& c : cases) {
        for (const PenMode mode : {PenMode::pmCopy, PenMode::pmXor}) {
            Picture picture(8, 1);
            for (int x = 0; x < 8; ++x)
                picture.setPixel(x, 0, clBlack);
            FigureRows rows;
            rows.begin(8, 1, 0, 0, 0);
            if (c.leftFirst == c.rightFirst && c.leftLast == c.rightLast)
                rows.setWhole(0, c.leftFirst, c.leftLast);
            else
                rows.setOutline(0, c.leftFirst, c.leftLast, c.rightFirst, c.rightLast);
            rows.setInterior(0, c.interiorFirst, c.interiorLast);
            withRowWriter(mode, picture, toStored(clRed), toStored(clBlue),
                          [&](const auto& writer) { writer.row(0, rows[0]); });
            std::string got;
            for (int x = 0; x < 8; ++x)
                got += picture.pixel(x, 0) == clRed ? '#' : picture.pixel(x, 0) == clBlue ? 'o' : '.';
            EXPECT_EQ(got, c.expected) << c.name << (mode == PenMode::pmXor ? " (XOR)" : " (copy)");
        }
    }
}

}  // namespace
