/*
 * Sends mouse events at picture coordinates through the shown window and checks how they act on
 * the global figureDrawing and on the picture's pixels. A first press begins a figure and sets
 * primoClic to false, movements update ultimo and redraw the rubber band, and a second press ends
 * the figure and sets primoClic back to true. Further tests check that the control shows its
 * picture unchanged, and when movements off the picture still reach it: while a left press on it
 * holds the capture, until a release or an error ends it.
 */
#include "WindowFixture.h"

#include "drawing/Errors.h"
#include "ui/TForm1.h"

#include <QImage>

class PictureControlTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        showWindow();
    }

    // Reads the stored picture, not what the screen shows.
    TColor pixel(int x, int y) { return window->Image1->canvas().picture().pixel(x, y); }
};

// The road of one figure: a rectangle by two presses and two movements.
TEST_F(PictureControlTest, RoadOfOneRectangle)
{
    window->cmbForma->setFocus();
    QTest::keyClick(window->cmbForma, Qt::Key_Down);
    QTest::keyClick(window->cmbForma, Qt::Key_Down);
    ASSERT_EQ(window->cmbForma->ItemIndex(), 2);

    pressPicture(Qt::LeftButton, 100, 50);
    releasePicture(Qt::LeftButton, 100, 50);
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.inizio, (Point{100, 50}));

    movePicture(140, 70);
    EXPECT_EQ(figureDrawing.ultimo, (Point{140, 70}));
    EXPECT_EQ(pixel(100, 50), clWhite);
    // The rectangle's right and bottom edges lie one pixel inside the given corner, so a corner at
    // 140, 70 paints 139, 69.
    EXPECT_EQ(pixel(139, 69), clWhite);

    movePicture(180, 90);
    EXPECT_EQ(figureDrawing.ultimo, (Point{180, 90}));
    EXPECT_EQ(pixel(139, 69), clBlack) << "the rubber band at its previous extent was not erased";
    EXPECT_EQ(pixel(179, 89), clWhite);
    EXPECT_EQ(pixel(140, 70), clBlack) << "the rectangle's interior changed";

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
    // Format_RGB32 gives opaque 32-bit values that compare directly with those in the picture's
    // rows.
    const QImage shown = window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(picture.Width(), picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), picture.row(y)[x]) << "at " << x << ", " << y;
}

TEST_F(PictureControlTest, EveryButtonPressesAndReleasesRaiseNothing)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Starts every button from a fresh state; otherwise the press of the second button would
        // end the figure begun by the first.
        figureDrawing = FigureDrawing{};
        pressPicture(button, 30, 40);
        EXPECT_FALSE(figureDrawing.primoClic) << "button " << button;
        releasePicture(button, 30, 40);
        EXPECT_FALSE(figureDrawing.primoClic) << "a release acted as a press, button " << button;
    }
}

TEST_F(PictureControlTest, SecondPressOfADoubleClickIsAPress)
{
    // Qt delivers the second press as a double-click event, which the control must treat like an
    // ordinary press.
    QTest::mouseDClick(handle(), Qt::LeftButton, {}, atPicture(30, 40));
    EXPECT_TRUE(figureDrawing.primoClic) << "two presses begin and end a figure";
    EXPECT_EQ(figureDrawing.inizio, (Point{30, 40}));
}

// Qt sends a widget movements without a held button only when mouse tracking is on, and the rubber
// band depends on them.
TEST_F(PictureControlTest, MovementsWithoutButtonsArrive)
{
    pressPicture(Qt::LeftButton, 10, 10);
    releasePicture(Qt::LeftButton, 10, 10);
    movePicture(33, 44);
    EXPECT_EQ(figureDrawing.ultimo, (Point{33, 44}));
}

struct CaptureCase {
    const char* name;
    Qt::MouseButton button;
    QPoint outside;           // picture coordinates off the picture
    // Whether the movement to outside, made with the button held, should change ultimo.
    bool movementArrives;
    friend void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }
};

class CaptureTest : public PictureControlTest, public testing::WithParamInterface<CaptureCase> {};

// Qt by itself keeps sending movements to the widget that was pressed, whatever the button, so the
// Right and Middle cases check a narrower rule than Qt's own. When the movement does not arrive,
// ultimo stays where the press put it, at 20, 30.
TEST_P(CaptureTest, OnlyTheLeftButtonCaptures)
{
    const CaptureCase& c = GetParam();
    pressPicture(c.button, 20, 30);
    movePicture(c.outside.x(), c.outside.y());
    const Point expected = c.movementArrives ? Point{c.outside.x(), c.outside.y()} : Point{20, 30};
    EXPECT_EQ(figureDrawing.ultimo, expected);
    releasePicture(c.button, c.outside.x(), c.outside.y());

    // Without a button held, nothing off the picture arrives.
    movePicture(-3, -3);
    EXPECT_EQ(figureDrawing.ultimo, expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CaptureTest,
    testing::Values(CaptureCase{"LeftOverTheBackground", Qt::LeftButton, {-5, -7}, true},
                    CaptureCase{"LeftOffTheWindow", Qt::LeftButton, {-40, 700}, true},
                    CaptureCase{"LeftOverAButton", Qt::LeftButton, {500, 410}, true},
                    CaptureCase{"Right", Qt::RightButton, {-5, -7}, false},
                    CaptureCase{"Middle", Qt::MiddleButton, {620, 380}, false}),
    [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

// The figure is already begun, so a movement that reached the picture would change ultimo from 10,
// 10 to 50, 60.
TEST_F(PictureControlTest, ALeftPressOnALabelKeepsMovementsFromThePicture)
{
    pressPicture(Qt::LeftButton, 10, 10);
    releasePicture(Qt::LeftButton, 10, 10);
    const QPoint label = window->Label3->geometry().center();
    QTest::mousePress(handle(), Qt::LeftButton, {}, label);
    movePicture(50, 60);
    EXPECT_EQ(figureDrawing.ultimo, (Point{10, 10}));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(50, 60));
}

TEST_F(PictureControlTest, AnErrorEndsTheCaptureBeforeTheBox)
{
    pressPicture(Qt::LeftButton, 20, 30);
    ASSERT_TRUE(window->Image1->holdsCapture());
    window->Image1->canvas().setDrawingRefused(true);
    // Starts as true so that the test also fails if the presenter is never called.
    bool capturedAtTheBox = true;
    // Stands in for the error box and records the capture at the moment the box would open.
    setErrorBoxPresenter([&](const QString&, const QString& text) {
        capturedAtTheBox = window->Image1->holdsCapture();
        boxTexts << text;
    });

    movePicture(60, 70);
    EXPECT_EQ(boxTexts, QStringList{"Canvas does not allow drawing."});
    EXPECT_FALSE(capturedAtTheBox);

    // Drawing is allowed again and the button is still held, so an unchanged ultimo shows that the
    // capture is gone, not that drawing failed again.
    window->Image1->canvas().setDrawingRefused(false);
    const Point before = figureDrawing.ultimo;
    movePicture(-10, -10);
    EXPECT_EQ(figureDrawing.ultimo, before) << "the capture outlived the error";
    releasePicture(Qt::LeftButton, -10, -10);
}
