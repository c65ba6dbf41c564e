// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ellipse's two ways of working out its rows give the same rows wherever
// both can, so that a change to the rule in one cannot leave the other behind.

#include "TestPictures.h"

#include "drawing/Ellipse.h"
#include "drawing/FigureRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::ostream& operator<<(std::ostream& os, const PixelRun& run)
{
    return run.empty() ? os << "-" : os << run.first << ".." << run.last;
}

std::string describe(const FigureRow& row)
{
    std::ostringstream out;
    out << "left " << row.left << ", right " << row.right << ", interior " << row.interior;
    return out.str();
}

bool sameRun(const PixelRun& a, const PixelRun& b)
{
    return (a.empty() && b.empty()) || (a.first == b.first && a.last == b.last);
}

constexpr int pictureWidth = 64, pictureHeight = 48;

bool onPicture(const PixelRun& run)
{
    return !run.empty() && run.last >= 0 && run.first < pictureWidth;
}

}  // namespace

// Boxes up to the largest the stepped way takes, each way long, seen through a
// small picture at its top, middle and bottom rows and at its sides, with a
// one-pixel pen's rows and with a wide pen's margin around them.
TEST(EllipseRows, SteppedAndExactGiveTheSameRows)
{
    constexpr std::int64_t big = steppedLimit - 1;  // the largest side that is stepped
    struct Case {
        const char* name;
        Box box;
    };
    // The boxes' corners place the part to compare on the picture.
    const Case cases[] = {
        {"one pixel", Box{10, 10, 11, 11}},
        {"two by two", Box{10, 10, 12, 12}},
        {"16 x 9", Box{3, 4, 19, 13}},
        {"tall and thin", Box{20, -5, 27, 40}},
        {"across the picture", Box{-7, -3, 70, 51}},
        {"the window's picture, its top left", Box{32 - 89, 24 - 54, 32 - 89 + 609, 24 - 54 + 369}},
        {"largest square, its top", Box{32 - big / 2, 2, 32 - big / 2 + big, 2 + big}},
        {"largest square, its middle rows at the left", Box{5, 24 - big / 2, 5 + big, 24 - big / 2 + big}},
        {"largest square, its middle rows at the right", Box{58 - big, 24 - big / 2, 58, 24 - big / 2 + big}},
        {"largest square, its bottom", Box{32 - big / 2, 46 - big, 32 - big / 2 + big, 46}},
        // Where the curve runs at 45 degrees, 4798 pixels in from its box's corner.
        {"largest square, its top left diagonal", Box{32 - 4798, 24 - 4798, 32 - 4798 + big, 24 - 4798 + big}},
        {"largest even square, its top", Box{32 - big / 2, 2, 32 - big / 2 + big - 1, 1 + big}},
        {"largest width, flat", Box{32 - big / 2, 20, 32 - big / 2 + big, 23}},
        {"largest width, one row", Box{-30, 20, -30 + big, 21}},
        {"largest height, thin", Box{30, 24 - big / 2, 33, 24 - big / 2 + big}},
        {"largest height, one column", Box{30, -100, 31, -100 + big}},
        // Two columns: rows near the top and bottom hold only the middle pair.
        {"two columns, tall", Box{30, 2, 32, 40}},
        {"largest height, two columns, its top", Box{30, 2, 32, 2 + big}},
        {"largest height, two columns, its bottom", Box{30, 46 - big, 32, 46}},
        {"largest height, even, at its middle", Box{10, 24 - big / 2, 50, 24 - big / 2 + big - 1}},
    };
    for (const Case& c : cases) {
        for (const int margin : {0, 3}) {
            FigureRows stepped, exact;
            stepped.begin(pictureWidth, pictureHeight, margin, c.box.top, c.box.bottom - 1);
            exact.begin(pictureWidth, pictureHeight, margin, c.box.top, c.box.bottom - 1);
            ellipseRowsBy<EllipseEngine::stepped>(c.box, stepped);
            ellipseRowsBy<EllipseEngine::exact>(c.box, exact);
            int shown = 0;
            for (std::int64_t y = stepped.top(); y <= stepped.bottom(); ++y) {
                const FigureRow& s = stepped[y];
                const FigureRow& e = exact[y];
                ASSERT_TRUE(sameRun(s.left, e.left) && sameRun(s.right, e.right) && sameRun(s.interior, e.interior))
                    << c.name << ", margin " << margin << ", row " << y << ": stepped " << describe(s) << "; exact "
                    << describe(e);
                shown += onPicture(s.left) || onPicture(s.right);
            }
            // Every case shows some of its outline, so that there is something to compare.
            EXPECT_GT(shown, 0) << c.name << ", margin " << margin;
        }
    }
}

// A one-pixel pen writes an ellipse whose box lies inside the picture by its
// own walk, and one cut by the picture's edges through its rows: every box up
// to 40 x 40 and a few flat and tall ones, inside the picture and pushed
// across each edge, in copy mode and in XOR mode, must show the exact rows.
// (XOR on black with a blue brush shows a pixel written twice.)
TEST(EllipseRows, OnePixelPenDrawsTheRowsInsideAndAcrossTheEdges)
{
    constexpr int w = 48, h = 48;
    std::vector<std::pair<int, int>> sizes;
    for (int a = 1; a <= 40; ++a)
        for (int b = 1; b <= 40; ++b)
            sizes.emplace_back(a, b);
    // Narrow and tall, whose top rows are a single pixel, and flat.
    for (const auto& size : {std::pair{1, 46}, {3, 46}, {5, 46}, {2, 46}, {46, 2}, {46, 3}, {47, 47}})
        sizes.push_back(size);
    for (const auto& [a, b] : sizes) {
        // Inside, at the picture's edges, and across each of them.
        const int positions[][2] = {{1, 1}, {0, 0}, {w - a, h - b}, {-2, 1}, {1, -2}, {w - a + 2, 1}, {1, h - b + 2}};
        for (const auto& at : positions) {
            const Box box{at[0], at[1], at[0] + a, at[1] + b};
            FigureRows rows;
            rows.begin(w, h, 0, box.top, box.bottom - 1);
            ellipseRowsBy<EllipseEngine::exact>(box, rows);
            // In XOR mode with a black brush, as for the rubber band, the interior stays.
            const std::pair<PenMode, TColor> modes[] = {
                {PenMode::pmCopy, clBlue}, {PenMode::pmXor, clBlack}, {PenMode::pmXor, clBlue}};
            for (const auto& [mode, brush] : modes) {
                Board expected(w, h, clBlack);
                for (std::int64_t y = rows.top(); y <= rows.bottom(); ++y) {
                    const FigureRow& row = rows[y];
                    const std::pair<PixelRun, TColor> runs[] = {
                        {row.interior, brush}, {row.left, clRed}, {row.right, clRed}};
                    // The store keeps a column beyond each side, which the picture does not show.
                    for (const auto& [run, colour] : runs)
                        for (std::int64_t x = std::max<std::int64_t>(run.first, 0);
                             x <= std::min<std::int64_t>(run.last, w - 1); ++x)
                            expected.picture.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
                }
                Board drawn(w, h, clBlack);
                drawn.canvas.setPenColor(clRed);
                drawn.canvas.setBrushColor(brush);
                drawn.canvas.setPenMode(mode);
                drawn.canvas.ellipse(at[0], at[1], at[0] + a, at[1] + b);
                ASSERT_TRUE(samePixels(drawn.picture, expected.picture))
                    << a << " x " << b << " at " << at[0] << "," << at[1]
                    << (mode == PenMode::pmXor ? " (XOR" : " (copy") << (brush == clBlack ? ", black brush)" : ")")
                    << "\ndrawn:\n"
                    << ascii(drawn.picture) << "expected:\n"
                    << ascii(expected.picture);
            }
        }
    }
}
