// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestPictures.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <utility>

namespace {

// A picture of the designed size, prepared as the window prepares it.
struct Prepared {
    // Members are built in declaration order, so the canvas is made on a finished picture before
    // preparePicture draws through it. Swapping the two fields would hand the canvas a picture
    // that does not exist yet.
    Prepared() : picture(609, 369), canvas(picture) { preparePicture(canvas); }
    Picture picture;
    Canvas canvas;
};

}  // namespace

TEST(Picture, NewPictureIsWhite)
{
    Picture p(609, 369);
    EXPECT_EQ(p.Width(), 609);
    EXPECT_EQ(p.Height(), 369);
    EXPECT_EQ(countDifferent(p, clWhite), 0);
}

// Each side on its own beyond either end of 1..MaxSide, and the ends themselves.
TEST(Picture, RefusesSizesItCannotHold)
{
    constexpr int Max = Picture::MaxSide;
    constexpr int Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    const std::pair<int, int> refused[] = {
        {0, 10}, {10, -1}, {Max + 1, 1}, {1, Max + 1}, {-1, 10}, {10, 0},
        {Lowest, 1}, {1, Lowest}, {Highest, 1}, {1, Highest}, {0, 0}, {Max + 1, Max + 1},
    };
    // The message is part of the check, so the exception is caught by hand. If the constructor
    // returns, ADD_FAILURE records the size and the loop goes on to the next pair.
    for (const auto& [width, height] : refused) {
        try {
            Picture p(width, height);
            ADD_FAILURE() << width << "x" << height << " was made";
        } catch (const EOutOfResources& e) {
            EXPECT_EQ(e.Message(), "Out of system resources") << width << "x" << height;
        }
    }
    // The first element names the pair type, and the bare braces after it convert to that. The
    // long thin pictures reach the limit on one side without asking for MaxSide times MaxSide
    // pixels.
    for (const auto& [width, height] : {std::pair{1, 1}, {Max, 1}, {1, Max}}) {
        const Picture p(width, height);
        EXPECT_EQ(p.Width(), width);
        EXPECT_EQ(p.Height(), height);
        // The last pixel of the last row shows that the picture is filled and readable right up to
        // its far corner.
        EXPECT_EQ(p.pixel(width - 1, height - 1), clWhite);
    }
}

TEST(Clearing, PreparedPictureIsBlackButRowAndColumnZero)
{
    Prepared s;
    for (int x = 0; x < 609; ++x)
        ASSERT_EQ(s.picture.pixel(x, 0), clWhite) << x;
    for (int y = 0; y < 369; ++y)
        ASSERT_EQ(s.picture.pixel(0, y), clWhite) << y;
    // Row 0 has 609 pixels and column 0 has 369, with (0, 0) in both, so 977 are not black. As the
    // loops above found all of those white, the count leaves every other pixel black. Later tests
    // use 977 as their starting count.
    EXPECT_EQ(countDifferent(s.picture, clBlack), 609 + 369 - 1);
    for (auto [x, y] : {std::pair{1, 1}, {608, 1}, {1, 368}, {608, 368}})
        EXPECT_EQ(s.picture.pixel(x, y), clBlack);
    // These settings are what the tests built on Prepared start from: those that set no pen of
    // their own draw with a white one-pixel pen in XOR mode.
    EXPECT_EQ(s.canvas.penColor(), clWhite);
    EXPECT_EQ(s.canvas.penWidth(), 1);
    EXPECT_EQ(s.canvas.penMode(), PenMode::pmXor);
    EXPECT_EQ(s.canvas.brushColor(), clBlack);
}

TEST(Clearing, WipesFiguresButKeepsRowAndColumnZeroAndThePen)
{
    Prepared s;
    s.canvas.setPenWidth(3);
    s.canvas.setPenColor(clRed);
    // The left edge lies on column 0, so part of its three-pixel band falls in the column that
    // clearing must leave alone. The top edge at -5 is out of the picture even with the band's
    // extra pixel.
    s.canvas.rectangle(0, -5, 100, 100);
    s.canvas.moveTo(7, 8);
    // Taken after the rectangle is drawn, so the later comparison is with the corner as the figure
    // left it and not with the white of a prepared picture.
    const TColor corner = s.picture.pixel(0, 0);
    clearPicture(s.canvas);
    for (int y = 1; y < 369; ++y)
        for (int x = 1; x < 609; ++x)
            ASSERT_EQ(s.picture.pixel(x, y), clBlack);
    EXPECT_EQ(s.picture.pixel(0, 0), corner);
    EXPECT_EQ(s.picture.pixel(0, 50), clWhite ^ clRed);  // the figure's band in column 0 stays
    // Clearing may not move the pen or alter its settings, since the next line starts from that
    // position and is drawn with that pen.
    EXPECT_EQ(s.canvas.penPos(), (Point{7, 8}));
    EXPECT_EQ(s.canvas.penColor(), clRed);
    EXPECT_EQ(s.canvas.penWidth(), 3);
    EXPECT_EQ(s.canvas.penMode(), PenMode::pmXor);
}

TEST(Canvas, LineStopsShortOfItsEndAndXorTwiceRestores)
{
    Prepared s;
    s.canvas.moveTo(10, 10);
    s.canvas.lineTo(20, 10);
    for (int x = 10; x < 20; ++x)
        EXPECT_EQ(s.picture.pixel(x, 10), clWhite) << x;
    EXPECT_EQ(s.picture.pixel(20, 10), clBlack);
    // The pen moves to the end point although that pixel is not painted. A following line starts
    // there and paints it, so joined lines in XOR mode change the shared pixel once.
    EXPECT_EQ(s.canvas.penPos(), (Point{20, 10}));
    // White over black in XOR mode gives white, so x = 10 to 19 adds ten pixels to the 977 that
    // were already not black.
    EXPECT_EQ(countDifferent(s.picture, clBlack), 977 + 10);

    // The pen was left at (20, 10), so it has to go back first; otherwise the second call would be
    // a line from a point to itself and restore nothing.
    s.canvas.moveTo(10, 10);
    s.canvas.lineTo(20, 10);
    EXPECT_EQ(countDifferent(s.picture, clBlack), 977);
}

// Figures that must paint nothing, for every pen width: a line from a point to
// itself and boxes with no width or no height.
TEST(Canvas, DegenerateFiguresPaintNothing)
{
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
    };
    const Case cases[] = {
        {"line to itself", [](Canvas& c) { c.moveTo(5, 5); c.lineTo(5, 5); }},
        {"rectangle without width", [](Canvas& c) { c.rectangle(100, 50, 100, 90); }},
        {"rectangle without height", [](Canvas& c) { c.rectangle(100, 50, 180, 50); }},
        {"ellipse without width", [](Canvas& c) { c.ellipse(100, 50, 100, 90); }},
        {"ellipse at one point", [](Canvas& c) { c.ellipse(100, 50, 100, 50); }},
    };
    for (const Case& c : cases) {
        // Wide pens matter here because they do cover a line's end with a cap. A line without
        // length must still leave no dot, and a flat box no stripe.
        for (int width = 1; width <= 4; ++width) {
            Board b(200, 120);
            b.canvas.setPenColor(clWhite);
            b.canvas.setPenMode(PenMode::pmXor);
            b.canvas.setPenWidth(width);
            c.draw(b.canvas);
            EXPECT_EQ(countDifferent(b.picture, clBlack), 0) << c.name << ", width " << width;
        }
    }
}

TEST(Canvas, RectangleIsTheBorderOfItsBoxInAnyCornerOrder)
{
    const int corners[][4] = {{100, 50, 180, 90}, {180, 90, 100, 50}, {100, 90, 180, 50}, {180, 50, 100, 90}};
    for (const auto& k : corners) {
        Prepared s;
        s.canvas.rectangle(k[0], k[1], k[2], k[3]);
        // The box is 80 by 40 pixels, as its right and bottom coordinates are left out. Two rows
        // of 80 and two columns of 38 between them make 236, each corner counted once.
        EXPECT_EQ(countDifferent(s.picture, clBlack), 977 + 236);
        for (int x = 100; x < 180; ++x) {
            EXPECT_EQ(s.picture.pixel(x, 50), clWhite);
            EXPECT_EQ(s.picture.pixel(x, 89), clWhite);
        }
        for (int y = 50; y < 90; ++y) {
            EXPECT_EQ(s.picture.pixel(100, y), clWhite);
            EXPECT_EQ(s.picture.pixel(179, y), clWhite);
        }
        // The first two points lie just past the right and bottom edges, on the coordinates that
        // are left out. The third is in the interior, which the black brush leaves as it was.
        EXPECT_EQ(s.picture.pixel(180, 70), clBlack);
        EXPECT_EQ(s.picture.pixel(140, 90), clBlack);
        EXPECT_EQ(s.picture.pixel(140, 70), clBlack);
    }
}

TEST(Canvas, RectangleCutAtThePicturesCorner)
{
    Prepared s;
    s.canvas.setPenColor(clRed);
    s.canvas.rectangle(-20, -20, 30, 30);
    int changed = 0;
    for (int y = 0; y < 369; ++y)
        for (int x = 0; x < 609; ++x) {
            // Only the right edge, x = 29, and the bottom edge, y = 29, are inside the picture;
            // the other two lie at -20. The cut must not put a border along row 0 or column 0 in
            // their place.
            const bool onFigure = (x == 29 && y <= 29) || (y == 29 && x <= 29);
            // The background differs by place: row and column 0 are white, so red turns (29, 0)
            // and (0, 29) into white ^ red, while the other figure pixels go from black to red.
            const TColor before = (x == 0 || y == 0) ? clWhite : clBlack;
            const TColor now = s.picture.pixel(x, y);
            ASSERT_EQ(now, onFigure ? before ^ clRed : before) << x << "," << y;
            changed += now != before;
        }
    // Thirty pixels on each visible edge, less the shared corner (29, 29), make 59.
    EXPECT_EQ(changed, 59);
}

TEST(Canvas, EllipseTouchesItsBoxAndKeepsTheInside)
{
    Prepared s;
    s.canvas.setBrushColor(clBlack);
    s.canvas.ellipse(100, 50, 180, 90);
    bool left = false, right = false, top = false, bottom = false;
    // Starting at 1 skips the white row and column 0, so every pixel that is not black belongs to
    // the ellipse.
    for (int y = 1; y < 369; ++y)
        for (int x = 1; x < 609; ++x) {
            if (s.picture.pixel(x, y) == clBlack)
                continue;
            ASSERT_TRUE(x >= 100 && x < 180 && y >= 50 && y < 90) << x << "," << y;
            // Each flag records that the curve reached one side of the box. The last column is 179
            // and the last row 89, one short of the coordinates given.
            left |= x == 100;
            right |= x == 179;
            top |= y == 50;
            bottom |= y == 89;
        }
    EXPECT_TRUE(left && right && top && bottom);
    EXPECT_EQ(s.picture.pixel(140, 70), clBlack);
}

// Small figures whose every pixel is pinned down.
TEST(Canvas, SmallFiguresPixelByPixel)
{
    struct Case {
        const char* name;
        int width;
        std::function<void(Canvas&)> draw;
        std::vector<std::string> expected;
    };
    // Each drawing gives both the picture's size and its pixels, with '#' for a painted one. The
    // shallow line from (0, 0) to (6, 2) paints x = 0 to 5 and leaves its end as '.'. The width 2
    // line from (2, 2) to (6, 2) covers columns 1 to 6, since its pen reaches one pixel left and
    // its end is covered.
    const Case cases[] = {
        {"circle in a 4x4 box", 1, [](Canvas& c) { c.ellipse(1, 1, 5, 5); },
         {"......",
          "..##..",
          ".#..#.",
          ".#..#.",
          "..##..",
          "......"}},
        {"circle in a 5x5 box", 1, [](Canvas& c) { c.ellipse(1, 1, 6, 6); },
         {".......",
          "..###..",
          ".#...#.",
          ".#...#.",
          ".#...#.",
          "..###..",
          "......."}},
        {"flat ellipse reaches all four sides", 1, [](Canvas& c) { c.ellipse(1, 1, 11, 3); },
         {"............",
          ".##########.",
          ".##########.",
          "............"}},
        {"shallow line", 1, [](Canvas& c) { c.moveTo(0, 0); c.lineTo(6, 2); },
         {"##.....",
          "..###..",
          ".....#.",
          "......."}},
        {"steep line upwards", 1, [](Canvas& c) { c.moveTo(1, 4); c.lineTo(2, 0); },
         {"....",
          "..#.",
          "..#.",
          ".#..",
          ".#..",
          "...."}},
        {"rectangle two pixels wide", 1, [](Canvas& c) { c.rectangle(1, 1, 3, 5); },
         {"....",
          ".##.",
          ".##.",
          ".##.",
          ".##.",
          "...."}},
        {"width 2 line covers its end with a round cap", 2, [](Canvas& c) { c.moveTo(2, 2); c.lineTo(6, 2); },
         {"........",
          ".######.",
          ".######.",
          "........"}},
        {"width 3 line", 3, [](Canvas& c) { c.moveTo(2, 2); c.lineTo(6, 2); },
         {".........",
          ".#######.",
          ".#######.",
          ".#######.",
          "........."}},
        {"width 4 rectangle: round corners; an even pen sits on a pixel corner, one pixel more up and left", 4, [](Canvas& c) { c.rectangle(3, 3, 11, 9); },
         {"..............",
          "..#########...",
          ".###########..",
          ".###########..",
          ".###########..",
          ".####...####..",
          ".###########..",
          ".###########..",
          ".###########..",
          "..#########..."}},
    };
    for (const Case& c : cases) {
        // The first row sets the width, so an expected drawing needs at least one row and all its
        // rows must be equally long.
        const int w = static_cast<int>(c.expected[0].size());
        const int h = static_cast<int>(c.expected.size());
        Board b(w, h);
        b.canvas.setPenColor(clWhite);
        b.canvas.setPenMode(PenMode::pmXor);
        b.canvas.setPenWidth(c.width);
        c.draw(b.canvas);
        EXPECT_EQ(ascii(b.picture), rows(c.expected)) << c.name;
    }
}

TEST(Canvas, XorCombinesTheTwentyFourColourBits)
{
    struct Case {
        TColor pen;
        TColor before;
        TColor after;
    };
    // Blue-green 0xFFFF00 is what stays of white when the bits of 0x0000FF are flipped off. Green
    // and red share no bits, so for them XOR gives the same as OR.
    const Case cases[] = {
        {clWhite, clWhite, clBlack},
        {0x0000FF, clBlack, 0x0000FF},
        {0x0000FF, clWhite, 0xFFFF00},
        {clGreen, clRed, clGreen | clRed},
    };
    for (const Case& c : cases) {
        Board b(4, 1, c.before);
        b.canvas.setPenColor(c.pen);
        b.canvas.setPenMode(PenMode::pmXor);
        b.canvas.moveTo(0, 0);
        // The end is not painted, so a line to x = 4 is needed to cover all four pixels of the
        // one-row picture.
        b.canvas.lineTo(4, 0);
        EXPECT_EQ(b.picture.pixel(2, 0), c.after) << std::hex << c.pen << " over " << c.before;
    }
}

TEST(Canvas, CopyModePaintsPenOutlineAndBrushInterior)
{
    Board b(12, 8);
    b.canvas.setPenColor(clRed);
    b.canvas.setBrushColor(clBlue);
    // The outline takes columns 1 to 5 and rows 1 to 4, leaving columns 2 to 4 and rows 2 to 3 for
    // the brush. Column 6 is already outside. No pen mode is set before this, so the board's
    // initial one is copy.
    b.canvas.rectangle(1, 1, 6, 5);
    EXPECT_EQ(b.picture.pixel(1, 1), clRed);
    EXPECT_EQ(b.picture.pixel(3, 2), clBlue);
    EXPECT_EQ(b.picture.pixel(6, 2), clBlack);

    // The fill copies the brush even in XOR mode.
    b.canvas.setPenMode(PenMode::pmXor);
    b.canvas.setBrushColor(clGreen);
    // The fill covers 0 to 2 both ways. Pixel (1, 1) was red, so combining the colours would give
    // green | red; plain green shows that the brush replaced it. Pixel (3, 3) is just outside and
    // keeps its blue.
    b.canvas.fillRect(TRect{0, 0, 3, 3});
    EXPECT_EQ(b.picture.pixel(1, 1), clGreen);
    EXPECT_EQ(b.picture.pixel(3, 3), clBlue);
}

TEST(Canvas, EveryDrawingOperationButMoveToGivesANotice)
{
    Board b(20, 20);
    int notices = 0;
    b.canvas.setChangeListener([&] { ++notices; });
    const std::pair<const char*, std::function<void(Canvas&)>> steps[] = {
        {"move to", [](Canvas& c) { c.moveTo(3, 3); }},
        {"pen settings", [](Canvas& c) { c.setPenColor(clRed); c.setPenWidth(3); c.setPenMode(PenMode::pmXor); }},
        {"brush setting", [](Canvas& c) { c.setBrushColor(clBlue); }},
    };
    for (const auto& [name, step] : steps) {
        step(b.canvas);
        EXPECT_EQ(notices, 0) << name;
    }
    // The order matters: the first line starts at the (3, 3) set above and ends at (8, 8), so the
    // second has no length. Operations that paint nothing must give their notice too.
    const std::pair<const char*, std::function<void(Canvas&)>> drawing[] = {
        {"line to", [](Canvas& c) { c.lineTo(8, 8); }},
        {"line to nowhere new", [](Canvas& c) { c.lineTo(8, 8); }},
        {"ellipse", [](Canvas& c) { c.ellipse(1, 1, 9, 9); }},
        {"empty ellipse", [](Canvas& c) { c.ellipse(1, 1, 1, 9); }},
        {"rectangle", [](Canvas& c) { c.rectangle(1, 1, 9, 9); }},
        {"rectangle outside", [](Canvas& c) { c.rectangle(-50, -50, -40, -40); }},
        {"fill", [](Canvas& c) { c.fillRect(TRect{1, 1, 4, 4}); }},
        {"empty fill", [](Canvas& c) { c.fillRect(TRect{1, 1, 1, 4}); }},
    };
    int expected = 0;
    for (const auto& [name, step] : drawing) {
        step(b.canvas);
        // The count runs on over the whole list, so a step that gives no notice or two of them
        // fails here.
        EXPECT_EQ(notices, ++expected) << name;
    }
}

TEST(Canvas, RefusedCanvasThrowsAndChangesNothing)
{
    Prepared s;
    int notices = 0;
    s.canvas.setChangeListener([&] { ++notices; });
    // Sets a known pen position while drawing is still allowed. It gives no notice, so the count
    // checked at the end stays at zero.
    s.canvas.moveTo(10, 10);
    s.canvas.setDrawingRefused(true);
    // Moving the pen is refused as well, although it paints nothing.
    const std::function<void(Canvas&)> operations[] = {
        [](Canvas& c) { c.moveTo(1, 2); },
        [](Canvas& c) { c.lineTo(100, 100); },
        [](Canvas& c) { c.ellipse(1, 1, 50, 50); },
        [](Canvas& c) { c.rectangle(1, 1, 50, 50); },
        [](Canvas& c) { c.fillRect(TRect{0, 0, 609, 369}); },
    };
    for (const auto& op : operations) {
        try {
            op(s.canvas);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Canvas does not allow drawing");
        }
    }
    // A refused operation has to throw before it does anything: no notice, no pen movement and no
    // pixel beyond the 977 of a prepared picture.
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(s.canvas.penPos(), (Point{10, 10}));
    EXPECT_EQ(countDifferent(s.picture, clBlack), 977);
}

// Corners at the ends of the 32-bit range: only the part inside the picture is
// drawn, exactly, and the work is bounded by that part (a walk along the whole
// figure would take seconds and time the test out).
TEST(Canvas, ExtremeCoordinatesAreClippedExactly)
{
    for (int width = 1; width <= 4; ++width) {
        Board b(64, 48);
        b.canvas.setPenColor(clWhite);
        b.canvas.setPenMode(PenMode::pmXor);
        b.canvas.setPenWidth(width);
        // The sides are 2^32 - 1 long, more than a 32-bit int holds, so sizes have to be computed
        // in a wider type. Edges this far out never come near the picture, so drawing this once
        // must leave it black.
        b.canvas.rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        b.canvas.ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        // This flat ellipse crosses the picture, so it is drawn again below to cancel out. XOR
        // does not depend on order, and the figures drawn between the two need not be undone
        // first.
        b.canvas.ellipse(INT32_MIN, 10, INT32_MAX, 20);
        b.canvas.ellipse(INT32_MIN, INT32_MIN, 30, 30);
        b.canvas.ellipse(INT32_MIN, INT32_MIN, 30, 30);
        b.canvas.ellipse(INT32_MIN, 10, INT32_MAX, 20);
        // With its corners sorted, this box runs down from INT32_MIN to 5, so column 5 and row 4
        // are its edges inside the picture. The second call takes them away again, which works
        // only if both are cut alike.
        b.canvas.rectangle(5, 5, INT32_MAX, INT32_MIN);
        b.canvas.rectangle(5, 5, INT32_MAX, INT32_MIN);
        EXPECT_EQ(countDifferent(b.picture, clBlack), 0) << "width " << width;
    }

    // The line between the two far corners is the exact diagonal.
    Board b(40, 30);
    b.canvas.setPenColor(clWhite);
    b.canvas.moveTo(INT32_MIN, INT32_MIN);
    b.canvas.lineTo(INT32_MAX, INT32_MAX);
    // Both distances are equal, so the line passes through points with x = y. The picture is 30
    // rows high, which leaves (0, 0) to (29, 29).
    EXPECT_EQ(countDifferent(b.picture, clBlack), 30);
    for (int t = 0; t < 30; ++t)
        EXPECT_EQ(b.picture.pixel(t, t), clWhite) << t;
    // The cut applies to the pixels only: the pen keeps the full end point, from which a next line
    // would start.
    EXPECT_EQ(b.canvas.penPos(), (Point{INT32_MAX, INT32_MAX}));

    // A flat ellipse as wide as the range still shows its middle rows across the picture.
    Board e(40, 30);
    e.canvas.setPenColor(clWhite);
    e.canvas.ellipse(INT32_MIN, 10, INT32_MAX, 20);
    // The box is centred close to x = 0 and is so wide that the curve does not bend noticeably
    // within 40 columns, so its top row 10 and bottom row 19 run straight across.
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(e.picture.pixel(x, 10), clWhite) << x;
        EXPECT_EQ(e.picture.pixel(x, 19), clWhite) << x;
    }
}
