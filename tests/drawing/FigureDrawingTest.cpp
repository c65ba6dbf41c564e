// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestPictures.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two prepared pictures: one driven through figure drawing, one by the surface
// operations the events are expected to cause. After every event they must be
// equal, with as many change notices on each.
struct Pair {
    Pair() : driven(609, 369), drivenCanvas(driven), expected(609, 369), expectedCanvas(expected)
    {
        preparePicture(drivenCanvas);
        preparePicture(expectedCanvas);
        drivenCanvas.setChangeListener([this] { ++drivenNotices; });
        expectedCanvas.setChangeListener([this] { ++expectedNotices; });
    }
    Picture driven;
    Canvas drivenCanvas;
    Picture expected;
    Canvas expectedCanvas;
    int drivenNotices = 0;
    int expectedNotices = 0;
    FigureDrawing figure;
    int shape = 0;
};

enum class Event { Press, Move };

struct Step {
    Event event;
    int x, y;
    std::function<void(Canvas&)> operations;
    bool primoClic;
    Point inizio, ultimo;
};

void run(Pair& p, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.event == Event::Press)
            p.figure.press(p.drivenCanvas, s.x, s.y);
        else
            p.figure.move(p.drivenCanvas, [&] { return p.shape; }, s.x, s.y);
        if (s.operations)
            s.operations(p.expectedCanvas);
        ASSERT_TRUE(samePixels(p.driven, p.expected)) << "step " << i + 1;
        ASSERT_EQ(p.drivenNotices, p.expectedNotices) << "step " << i + 1;
        ASSERT_EQ(p.drivenCanvas.penPos(), p.expectedCanvas.penPos()) << "step " << i + 1;
        ASSERT_EQ(p.figure.primoClic, s.primoClic) << "step " << i + 1;
        ASSERT_EQ(p.figure.inizio, s.inizio) << "step " << i + 1;
        ASSERT_EQ(p.figure.ultimo, s.ultimo) << "step " << i + 1;
    }
}

}  // namespace

TEST(FigureDrawing, RoadOfOneRectangle)
{
    Pair p;
    p.shape = 2;
    run(p, {
        {Event::Move, 60, 30, nullptr, true, {0, 0}, {0, 0}},
        {Event::Press, 100, 50, [](Canvas& c) { c.moveTo(100, 50); }, false, {100, 50}, {100, 50}},
        {Event::Move, 140, 70, [](Canvas& c) { c.rectangle(100, 50, 100, 50); c.rectangle(100, 50, 140, 70); },
         false, {100, 50}, {140, 70}},
        {Event::Move, 180, 90, [](Canvas& c) { c.rectangle(100, 50, 140, 70); c.rectangle(100, 50, 180, 90); },
         false, {100, 50}, {180, 90}},
        {Event::Press, 180, 90, nullptr, true, {100, 50}, {180, 90}},
        {Event::Move, 200, 100, nullptr, true, {100, 50}, {180, 90}},
    });
    // What stays is the rectangle from (100, 50) to (180, 90), drawn once.
    EXPECT_EQ(countDifferent(p.driven, clBlack), 977 + 236);
}

TEST(FigureDrawing, LineAndEllipseFollowTheSameSteps)
{
    {
        Pair p;
        p.shape = 0;
        run(p, {
            {Event::Press, 100, 50, [](Canvas& c) { c.moveTo(100, 50); }, false, {100, 50}, {100, 50}},
            {Event::Move, 140, 70,
             [](Canvas& c) { c.moveTo(100, 50); c.lineTo(100, 50); c.moveTo(100, 50); c.lineTo(140, 70); },
             false, {100, 50}, {140, 70}},
            {Event::Move, 180, 90,
             [](Canvas& c) { c.moveTo(100, 50); c.lineTo(140, 70); c.moveTo(100, 50); c.lineTo(180, 90); },
             false, {100, 50}, {180, 90}},
        });
    }
    {
        Pair p;
        p.shape = 1;
        run(p, {
            {Event::Press, 100, 50, [](Canvas& c) { c.moveTo(100, 50); }, false, {100, 50}, {100, 50}},
            {Event::Move, 60, 20, [](Canvas& c) { c.ellipse(100, 50, 100, 50); c.ellipse(100, 50, 60, 20); },
             false, {100, 50}, {60, 20}},
            {Event::Move, 180, 90, [](Canvas& c) { c.ellipse(100, 50, 60, 20); c.ellipse(100, 50, 180, 90); },
             false, {100, 50}, {180, 90}},
        });
    }
}

TEST(FigureDrawing, NoShapeDrawsNothingButTheExtentFollows)
{
    Pair p;
    p.shape = 2;
    run(p, {
        {Event::Press, 10, 10, [](Canvas& c) { c.moveTo(10, 10); }, false, {10, 10}, {10, 10}},
        {Event::Move, 50, 40, [](Canvas& c) { c.rectangle(10, 10, 10, 10); c.rectangle(10, 10, 50, 40); },
         false, {10, 10}, {50, 40}},
    });
    p.shape = -1;
    run(p, {{Event::Move, 70, 60, nullptr, false, {10, 10}, {70, 60}}});
    p.shape = 7;
    run(p, {{Event::Move, 80, 65, nullptr, false, {10, 10}, {80, 65}}});
    // Selecting a shape again draws it at the extent reached meanwhile, where it stays.
    p.shape = 1;
    run(p, {{Event::Move, 90, 70, [](Canvas& c) { c.ellipse(10, 10, 80, 65); c.ellipse(10, 10, 90, 70); },
             false, {10, 10}, {90, 70}}});
}

// The list is asked once at each of a movement's six tests, erasing first
// (line, ellipse, rectangle) and then drawing; a change between two tests
// counts from the next test on.
TEST(FigureDrawing, EachTestOfAMovementReadsTheList)
{
    Pair p;
    p.figure.press(p.drivenCanvas, 10, 10);
    p.figure.move(p.drivenCanvas, [] { return 0; }, 50, 40);
    p.expectedCanvas.moveTo(10, 10);
    p.expectedCanvas.moveTo(10, 10);
    p.expectedCanvas.lineTo(10, 10);
    p.expectedCanvas.moveTo(10, 10);
    p.expectedCanvas.lineTo(50, 40);

    // The line and an ellipse at (50, 40), then the rectangle to (80, 65).
    const int answers[] = {0, 1, 1, 1, 9, 2};
    int asked = 0;
    p.figure.move(p.drivenCanvas, [&] { return answers[asked++]; }, 80, 65);
    p.expectedCanvas.moveTo(10, 10);
    p.expectedCanvas.lineTo(50, 40);
    p.expectedCanvas.ellipse(10, 10, 50, 40);
    p.expectedCanvas.rectangle(10, 10, 80, 65);
    EXPECT_EQ(asked, 6);
    EXPECT_TRUE(samePixels(p.driven, p.expected));
    EXPECT_EQ(p.drivenNotices, p.expectedNotices);
    EXPECT_EQ(p.figure.ultimo, (Point{80, 65}));
}

TEST(FigureDrawing, DoubleClickEndsAFigureAndBeginsTheNext)
{
    Pair p;
    p.shape = 0;
    run(p, {
        {Event::Press, 5, 5, [](Canvas& c) { c.moveTo(5, 5); }, false, {5, 5}, {5, 5}},
        {Event::Move, 30, 40, [](Canvas& c) { c.moveTo(5, 5); c.lineTo(5, 5); c.moveTo(5, 5); c.lineTo(30, 40); },
         false, {5, 5}, {30, 40}},
        // The press ends the figure at the last extent, not where it happened.
        {Event::Press, 33, 44, nullptr, true, {5, 5}, {30, 40}},
        {Event::Press, 33, 44, [](Canvas& c) { c.moveTo(33, 44); }, false, {33, 44}, {33, 44}},
    });
}

TEST(FigureDrawing, ChangingThePenMidFigureLeavesTheOldFigureRecoloured)
{
    Pair p;
    p.shape = 2;
    p.figure.press(p.drivenCanvas, 100, 50);
    p.figure.move(p.drivenCanvas, [] { return 2; }, 140, 70);
    applyPenColor(p.drivenCanvas, 1);
    p.figure.move(p.drivenCanvas, [] { return 2; }, 180, 90);
    // White drawn, erased with red: cyan where the old figure does not meet the new one.
    EXPECT_EQ(p.driven.pixel(120, 50), clWhite ^ clRed ^ clRed);
    EXPECT_EQ(p.driven.pixel(139, 60), clWhite ^ clRed);
    EXPECT_EQ(p.driven.pixel(179, 60), clRed);
}

// A refusing surface stops the handler at the failing operation; the state
// changes after it are not made.
TEST(FigureDrawing, FailedOperationLeavesTheLaterStateAlone)
{
    Picture picture(60, 40);
    Canvas canvas(picture);
    FigureDrawing figure;
    canvas.setDrawingRefused(true);
    EXPECT_THROW(figure.press(canvas, 7, 8), EInvalidOperation);
    EXPECT_EQ(figure.inizio, (Point{7, 8}));
    EXPECT_EQ(figure.ultimo, (Point{0, 0}));
    EXPECT_TRUE(figure.primoClic);

    canvas.setDrawingRefused(false);
    figure.press(canvas, 7, 8);
    figure.move(canvas, [] { return 1; }, 20, 20);
    canvas.setDrawingRefused(true);
    EXPECT_THROW(figure.move(canvas, [] { return 1; }, 30, 30), EInvalidOperation);
    EXPECT_EQ(figure.ultimo, (Point{20, 20}));
    EXPECT_FALSE(figure.primoClic);
}

TEST(PenTables, ListPositionsGiveColoursAndWidths)
{
    const std::pair<int, TColor> colours[] = {{0, 0xFFFFFF}, {1, 0x0000FF}, {2, 0x008000}, {3, 0x00FFFF}, {4, 0xFF0000}};
    for (auto [index, colour] : colours) {
        Board b(2, 2);
        applyPenColor(b.canvas, index);
        EXPECT_EQ(b.canvas.penColor(), colour) << index;
    }
    for (int index = 0; index < 4; ++index) {
        Board b(2, 2);
        applyPenWidth(b.canvas, index);
        EXPECT_EQ(b.canvas.penWidth(), index + 1);
    }
    // Positions outside the tables, no item selected among them, leave the pen alone.
    for (int index : {-1, 5, 99, -2147483647 - 1}) {
        Board b(2, 2);
        b.canvas.setPenColor(clGreen);
        b.canvas.setPenWidth(3);
        applyPenColor(b.canvas, index);
        applyPenWidth(b.canvas, index == 5 ? 4 : index);
        EXPECT_EQ(b.canvas.penColor(), clGreen) << index;
        EXPECT_EQ(b.canvas.penWidth(), 3) << index;
    }
}
