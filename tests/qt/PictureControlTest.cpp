// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "drawing/Errors.h"
#include "qt/TForm1.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <functional>
#include <string>
#include <vector>

// Sends mouse events to the window and checks what the picture control passes to its handlers,
// what is drawn in its picture and what appears on the screen. SetUp wraps the control's press and
// movement handlers so that each call is noted in reached before it goes on to the real handler,
// which updates the global figureDrawing. Positions are in picture coordinates, and negative ones
// lie off the picture, on the window's background. The capture tests clear reached after their
// presses, so that it holds only the movement under test. The last test uses a control of its own,
// without the window.
class PictureControlTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        showWindow();
        // What reaches the handlers is also written down here.
        auto down = window->Image1->onMouseDown;
        // The earlier handler is kept by value in down and called after the note is made. Figures
        // are therefore still drawn, and a call whose handler throws is noted all the same.
        window->Image1->onMouseDown = [this, down](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            reached.push_back("press " + std::to_string(static_cast<int>(button)) + " at " + std::to_string(x) + ","
                              + std::to_string(y));
            down(button, shift, x, y);
        };
        auto move = window->Image1->onMouseMove;
        window->Image1->onMouseMove = [this, move](Qt::KeyboardModifiers shift, int x, int y) {
            reached.push_back("move to " + std::to_string(x) + "," + std::to_string(y));
            move(shift, x, y);
        };
    }

    // Reads the picture in memory, not the screen, so it says nothing about repainting.
    TColor pixel(int x, int y) { return window->Image1->canvas().picture().pixel(x, y); }

    // Must build the same text as the movement wrapper in SetUp, since the two are compared as
    // strings.
    static std::string moveTo(QPoint p) { return "move to " + std::to_string(p.x()) + "," + std::to_string(p.y()); }

    std::vector<std::string> reached;
};

// The road of one figure: a rectangle by two presses and two movements.
TEST_F(PictureControlTest, RoadOfOneRectangle)
{
    window->cmbForma->setFocus();
    QTest::keyClick(window->cmbForma, Qt::Key_Down);
    QTest::keyClick(window->cmbForma, Qt::Key_Down);
    ASSERT_EQ(window->cmbForma->ItemIndex(), 2);

    // The first press opens a figure: primoClic turns false and inizio takes the point. The
    // release must change neither.
    pressPicture(Qt::LeftButton, 100, 50);
    releasePicture(Qt::LeftButton, 100, 50);
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.inizio, (Point{100, 50}));

    movePicture(140, 70);
    EXPECT_EQ(figureDrawing.ultimo, (Point{140, 70}));
    EXPECT_EQ(pixel(100, 50), clWhite);
    // The right and bottom edges are exclusive: a rectangle from (100, 50) to (140, 70) has its
    // last corner pixel at (139, 69).
    EXPECT_EQ(pixel(139, 69), clWhite);

    movePicture(180, 90);
    EXPECT_EQ(figureDrawing.ultimo, (Point{180, 90}));
    // The new outline runs along x 100 and 179 and y 50 and 89, so (139, 69) now lies inside it
    // and is black only if the previous outline was removed.
    EXPECT_EQ(pixel(139, 69), clBlack) << "the rubber band at its previous extent was not erased";
    EXPECT_EQ(pixel(179, 89), clWhite);
    EXPECT_EQ(pixel(140, 70), clBlack) << "the rectangle's interior changed";

    // The second press closes the figure where the rubber band already stands. The outline must
    // stay drawn, and primoClic is true again, ready for the next figure.
    pressPicture(Qt::LeftButton, 180, 90);
    releasePicture(Qt::LeftButton, 180, 90);
    EXPECT_TRUE(figureDrawing.primoClic);
    EXPECT_EQ(pixel(179, 89), clWhite) << "the figure did not stay";
    movePicture(220, 120);
    EXPECT_EQ(pixel(179, 89), clWhite) << "a movement after the figure changed it";
    EXPECT_EQ(figureDrawing.ultimo, (Point{180, 90}));
}

TEST_F(PictureControlTest, ShowsThePicturePixelForPixel)
{
    Canvas& canvas = window->Image1->canvas();
    canvas.setPenColor(clGreen);
    canvas.moveTo(3, 200);
    canvas.lineTo(500, 7);
    const Picture& picture = canvas.picture();
    // In Format_RGB32 a pixel reads back as the same 32-bit value the picture's rows hold, so the
    // two compare without conversion.
    const QImage shown = window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Equal sizes are required first, as the loops use the picture's bounds to index the grabbed
    // image.
    ASSERT_EQ(shown.size(), QSize(picture.Width(), picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), picture.row(y)[x]) << "at " << x << ", " << y;
}

// Only what an operation may have changed is repainted, gathered until the
// next paint. Each burst of operations runs between two paints; after each,
// the window's picture area on the screen must be the picture, so a block
// marked too small, or marks lost within a burst, leave old pixels showing.
TEST_F(PictureControlTest, EachBurstOfChangesIsOnTheScreenByTheNextPaint)
{
    struct Burst {
        const char* name;
        std::function<void(Canvas&)> operations;
    };
    // Returns an operation that holds copies of the four coordinates, because it runs after this
    // call has ended.
    const auto line = [](int x1, int y1, int x2, int y2) {
        return [=](Canvas& c) {
            c.moveTo(x1, y1);
            c.lineTo(x2, y2);
        };
    };
    // The order matters, as every burst starts from the picture and pen the ones before it left.
    // Drawing the same figure twice erases it until copy mode is set: the rectangle (100, 50, 141,
    // 71) drawn in the second burst is removed by the third. The pen width of 4 set for the wide
    // ellipse also serves the wide lines and the corner rectangle, up to the burst that sets it
    // back to 1.
    const Burst bursts[] = {
        {"a line", line(3, 200, 500, 7)},
        {"the line erased, a rectangle drawn", [&](Canvas& c) { line(3, 200, 500, 7)(c); c.rectangle(100, 50, 141, 71); }},
        {"the rectangle erased", [](Canvas& c) { c.rectangle(100, 50, 141, 71); }},
        {"an ellipse drawn and erased", [](Canvas& c) { c.ellipse(10, 10, 590, 350); c.ellipse(10, 10, 590, 350); }},
        {"a wide ellipse over the edges",
         [](Canvas& c) { c.setPenWidth(4); c.ellipse(-40, 300, 650, 400); }},
        {"wide lines off the picture", [&](Canvas& c) { line(-9, -9, 700, 30)(c); line(608, 0, 608, 368)(c); }},
        {"a wide rectangle at the corner", [](Canvas& c) { c.rectangle(590, 350, 612, 372); }},
        {"thin figures in copy mode",
         [&](Canvas& c) {
             c.setPenWidth(1);
             c.setPenMode(PenMode::pmCopy);
             c.setPenColor(clRed);
             line(0, 368, 608, 0)(c);
             c.rectangle(0, 0, 609, 369);
         }},
        {"a block filled", [](Canvas& c) { c.setBrushColor(clBlue); c.fillRect(TRect{200, 100, 260, 140}); }},
        {"the picture cleared", [](Canvas&) { CancellaTutto(); }},
    };

    PictureControl* control = window->Image1;
    Canvas& canvas = control->canvas();
    const Picture& picture = canvas.picture();
    // The window is what gets grabbed, so the control's origin has to be expressed in window
    // coordinates.
    const QPoint corner = control->mapTo(window.get(), QPoint(0, 0));
    for (const Burst& burst : bursts) {
        // Finishes the paints still pending, so that the burst starts with none outstanding; the
        // second call then delivers the paint the burst asked for.
        QCoreApplication::processEvents();
        burst.operations(canvas);
        QCoreApplication::processEvents();
        // Reads what is on the screen. Grabbing the widget instead would make it paint itself
        // afresh and hide a block that was never marked for repainting.
        const QImage shown = control->screen()
                                 ->grabWindow(window->winId(), corner.x(), corner.y(), picture.Width(), picture.Height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(picture.Width(), picture.Height())) << burst.name;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), picture.row(y)[x]) << burst.name << ", at " << x << ", " << y;
    }
}

TEST_F(PictureControlTest, EveryButtonPressesAndReleasesRaiseNothing)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Starts each button from a fresh state, so its press is the first of a figure. If the
        // release counted as a press too, it would close the figure and primoClic would be true
        // again.
        figureDrawing = FigureDrawing{};
        pressPicture(button, 30, 40);
        EXPECT_FALSE(figureDrawing.primoClic) << "button " << button;
        releasePicture(button, 30, 40);
        EXPECT_FALSE(figureDrawing.primoClic) << "a release acted as a press, button " << button;
    }
}

TEST_F(PictureControlTest, SecondPressOfADoubleClickIsAPress)
{
    // Qt reports the second press as a double-click event, not as a plain press. It has to count
    // all the same: the first press turns primoClic false and the second turns it true.
    QTest::mouseDClick(handle(), Qt::LeftButton, {}, atPicture(30, 40));
    EXPECT_TRUE(figureDrawing.primoClic) << "two presses begin and end a figure";
    EXPECT_EQ(figureDrawing.inizio, (Point{30, 40}));
}

TEST_F(PictureControlTest, MovementsWithoutButtonsArrive)
{
    pressPicture(Qt::LeftButton, 10, 10);
    releasePicture(Qt::LeftButton, 10, 10);
    // Qt sends a widget movements with no button held only if mouse tracking is on; without it
    // ultimo would stay at (10, 10).
    movePicture(33, 44);
    EXPECT_EQ(figureDrawing.ultimo, (Point{33, 44}));
}

// One sequence of presses followed by one movement, with movementArrives telling whether the
// picture's handler should get that movement.
struct CaptureCase {
    const char* name;
    Qt::MouseButton button;   // pressed first and held
    QPoint pressedAt;         // picture coordinates
    bool thenLeftOff;         // then the left button pressed off the picture, on the background
    QPoint movedTo;
    bool movementArrives;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }
};

class CaptureTest : public PictureControlTest, public testing::WithParamInterface<CaptureCase> {};

const QPoint offThePicture(-8, -8);  // the window's background, above and left of the picture

TEST_P(CaptureTest, OnlyALeftPressOnThePictureCaptures)
{
    const CaptureCase& c = GetParam();
    pressPicture(c.button, c.pressedAt.x(), c.pressedAt.y());
    if (c.thenLeftOff)
        pressPicture(Qt::LeftButton, offThePicture.x(), offThePicture.y());
    // Drops the notes of the presses, leaving only what the movement adds.
    reached.clear();
    movePicture(c.movedTo.x(), c.movedTo.y());
    // Compares the whole list, so a movement delivered twice fails as well. With the left button
    // pressed at (20, 30), moving to (-5, -7) must leave exactly "move to -5,-7"; with the right
    // button the list must stay empty.
    EXPECT_EQ(reached, c.movementArrives ? std::vector{moveTo(c.movedTo)} : std::vector<std::string>{});
    if (c.thenLeftOff)
        releasePicture(Qt::LeftButton, c.movedTo.x(), c.movedTo.y());
    releasePicture(c.button, c.movedTo.x(), c.movedTo.y());

    // Without a button held, nothing off the picture arrives.
    reached.clear();
    movePicture(-3, -3);
    EXPECT_TRUE(reached.empty());
}

// A left press on the picture keeps movements coming even off the window, while right and middle
// presses do not. Pressed on the background, those two do not keep movements from the picture
// either. In the last case the movement ends on the picture at (50, 60) and still does not arrive,
// because the left press on the background holds the capture. The names become part of the test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, CaptureTest,
    testing::Values(CaptureCase{"LeftOverTheBackground", Qt::LeftButton, {20, 30}, false, {-5, -7}, true},
                    CaptureCase{"LeftOffTheWindow", Qt::LeftButton, {20, 30}, false, {-40, 700}, true},
                    CaptureCase{"LeftOverAButton", Qt::LeftButton, {20, 30}, false, {500, 410}, true},
                    CaptureCase{"Right", Qt::RightButton, {20, 30}, false, {-5, -7}, false},
                    CaptureCase{"Middle", Qt::MiddleButton, {20, 30}, false, {620, 380}, false},
                    CaptureCase{"RightOffThenOverThePicture", Qt::RightButton, offThePicture, false, {50, 60}, true},
                    CaptureCase{"MiddleOffThenOverThePicture", Qt::MiddleButton, offThePicture, false, {50, 60}, true},
                    CaptureCase{"LeftOffWhileRightHeldOnIt", Qt::RightButton, {20, 30}, true, {50, 60}, false}),
    [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

// Qt kept every event for the background, where the right button went down.
TEST_F(PictureControlTest, ARightButtonHeldFromTheBackgroundLeavesThePictureItsEvents)
{
    // Opens a figure, since ultimo follows movements only while one is open.
    pressPicture(Qt::LeftButton, 10, 10);
    releasePicture(Qt::LeftButton, 10, 10);
    pressPicture(Qt::RightButton, offThePicture.x(), offThePicture.y());
    movePicture(50, 60);
    EXPECT_EQ(figureDrawing.ultimo, (Point{50, 60}));
    // A third button pressed over the picture, with the right one still held from the background,
    // must count as the figure's second press.
    pressPicture(Qt::MiddleButton, 70, 80);
    EXPECT_TRUE(figureDrawing.primoClic) << "the press over the picture did not end the figure";
    releasePicture(Qt::MiddleButton, 70, 80);
    releasePicture(Qt::RightButton, 70, 80);
}

// Qt kept every event for the picture, where the right button went down first.
TEST_F(PictureControlTest, ALeftPressOnTheBackgroundTakesThePictureFromARightButtonHeldOnIt)
{
    // Opens a figure with the right button, leaving ultimo at (20, 30); the checks below rely on
    // that value staying put until the left button is released.
    pressPicture(Qt::RightButton, 20, 30);
    pressPicture(Qt::LeftButton, offThePicture.x(), offThePicture.y());
    movePicture(50, 60);
    pressPicture(Qt::MiddleButton, 55, 65);
    EXPECT_FALSE(figureDrawing.primoClic) << "a press reached the picture while the background held the capture";
    EXPECT_EQ(figureDrawing.ultimo, (Point{20, 30}));

    // The capture ends with the left button; the right one takes none.
    releasePicture(Qt::MiddleButton, 55, 65);
    releasePicture(Qt::LeftButton, 55, 65);
    // The right button is still down here, so this movement arrives only if the capture went with
    // the left button.
    movePicture(70, 80);
    EXPECT_EQ(figureDrawing.ultimo, (Point{70, 80}));
    releasePicture(Qt::RightButton, 70, 80);
}

TEST_F(PictureControlTest, ALeftPressOnALabelKeepsMovementsFromThePicture)
{
    pressPicture(Qt::LeftButton, 10, 10);
    releasePicture(Qt::LeftButton, 10, 10);
    const QPoint label = window->Label3->geometry().center();
    // The label takes the left press, so the movement over the picture belongs to it and ultimo
    // stays where the first press put it.
    QTest::mousePress(handle(), Qt::LeftButton, {}, label);
    movePicture(50, 60);
    EXPECT_EQ(figureDrawing.ultimo, (Point{10, 10}));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(50, 60));
}

TEST_F(PictureControlTest, AnErrorEndsTheCaptureBeforeTheBox)
{
    pressPicture(Qt::LeftButton, 20, 30);
    ASSERT_TRUE(window->Image1->holdsCapture());
    // From here on drawing on the canvas raises an error, so the next movement fails when it tries
    // to redraw the rubber band.
    window->Image1->canvas().setDrawingRefused(true);
    // Starts as true so that the check below also fails if the presenter is never called.
    bool capturedAtTheBox = true;
    // Takes the place of the real box and runs at the moment it would open, so it sees the capture
    // as the box would. It also has to fill boxTexts itself.
    setErrorBoxPresenter([&](const std::string&, const std::string& text) {
        capturedAtTheBox = window->Image1->holdsCapture();
        boxTexts << QString::fromStdString(text);
    });

    movePicture(60, 70);
    EXPECT_EQ(boxTexts, QStringList{"Canvas does not allow drawing."});
    EXPECT_FALSE(capturedAtTheBox);

    window->Image1->canvas().setDrawingRefused(false);
    // Taken after the failed movement, so the comparison does not depend on whether that movement
    // had already changed ultimo.
    const Point before = figureDrawing.ultimo;
    // The left button is still held, and only a capture could bring this position off the picture
    // to the handler.
    movePicture(-10, -10);
    EXPECT_EQ(figureDrawing.ultimo, before) << "the capture outlived the error";
    releasePicture(Qt::LeftButton, -10, -10);
}

// Where the platform draws windows at a scale of its own (a Wayland output at
// scale 2), the picture is made at the control's size in device pixels and a
// position over the control arrives as the device pixel under it.
TEST(PictureControlAtDeviceRatio, MakesThePictureAndTakesPositionsInDevicePixels)
{
    PictureControl control;
    // Set before the size, so that the picture is made at 30 × 2 by 20 × 2, that is 60 by 40
    // device pixels.
    control.setDeviceRatio(2);
    control.resize(30, 20);
    std::vector<QPoint> presses;
    control.onMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { presses.emplace_back(x, y); };
    EXPECT_EQ(control.canvas().picture().Width(), 60);
    EXPECT_EQ(control.canvas().picture().Height(), 40);
    control.show();
    // Presses go to the native window, which exists only once the control has been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // (QTest takes a null point for the middle of the window.)
    for (const QPoint at : {QPoint(0, 1), QPoint(10, 5), QPoint(29, 19), QPoint(30, 10)}) {
        QTest::mousePress(control.windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(control.windowHandle(), Qt::RightButton, {}, at);
    }
    // Positions are doubled: (10, 5) arrives as (20, 10) and the last pixel (29, 19) as (58, 38).
    // At a width of 30 the columns run from 0 to 29, so four presses are sent and three arrive.
    EXPECT_EQ(presses, (std::vector<QPoint>{{0, 2}, {20, 10}, {58, 38}})) << "(30, 10) lies outside the control";
}
