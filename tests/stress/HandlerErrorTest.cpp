// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Errors raised inside the picture's handlers while the left button holds the
// capture: the capture ends before the box, the box shows the message with its
// final ".", what the failing step would have changed afterwards stays as it
// was, and after OK the drawing goes on. An EAbort shows nothing.
#include "WindowFixture.h"

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/PenTables.h"
#include "ui/Scaling.h"
#include "qt/TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

std::vector<StoredPixel> pixelsOf(const Picture& picture)
{
    return {picture.data(), picture.data() + std::size_t(picture.Width()) * picture.Height()};
}

// What the box saw when it opened.
struct BoxSeen {
    QString text;
    QString caption;
    bool pictureHeldCapture = true;
    bool someWidgetGrabbedTheMouse = true;
};

}

class HandlerErrorTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow(DesignedTextHeight);
        showWindow();
        // The real box, answered with OK as soon as it is up; the refusal is
        // lifted before OK, as when the surface can draw again.
        setErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
            QTimer::singleShot(0, [this] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxes.push_back({box->text(), box->windowTitle(), window->Image1->holdsCapture(),
                                 QWidget::mouseGrabber() != nullptr});
                canvas().setDrawingRefused(false);
                box->button(QMessageBox::Ok)->click();
            });
            showQtErrorBox(caption, text);
        });
    }

    Canvas& canvas() { return window->Image1->canvas(); }

    void selectWidth(int index)
    {
        window->cmbSpessore->selectQuietly(index);
        window->cmbSpessoreChange(findControl(mainWindowDescription(), "cmbSpessore"));
    }

    // A picture made by the drawing core alone, as the window prepares it.
    struct Reference {
        Picture picture;
        Canvas canvas{picture};
        FigureDrawing figure;
        Reference(int width, int height, int widthIndex) : picture(width, height)
        {
            preparePicture(canvas);
            applyPenWidth(canvas, widthIndex);
        }
    };
    Reference reference(int widthIndex)
    {
        return Reference(canvas().picture().Width(), canvas().picture().Height(), widthIndex);
    }

    std::vector<BoxSeen> boxes;
};

struct MoveFault {
    const char* name;
    int shape;
    int widthIndex;
    friend void PrintTo(const MoveFault& c, std::ostream* out) { *out << c.name; }
};

class MoveFaultTest : public HandlerErrorTest, public testing::WithParamInterface<MoveFault> {};

// The erase step of a movement fails: nothing is drawn and ultimo keeps its value.
TEST_P(MoveFaultTest, FailedMovementKeepsUltimoAndTheDrawingGoesOn)
{
    const MoveFault& c = GetParam();
    window->cmbForma->selectQuietly(c.shape);
    selectWidth(c.widthIndex);

    pressPicture(Qt::LeftButton, 20, 30);
    movePicture(50, 60);
    ASSERT_TRUE(window->Image1->holdsCapture());
    const std::vector<StoredPixel> before = pixelsOf(canvas().picture());

    canvas().setDrawingRefused(true);
    movePicture(90, 100);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Canvas does not allow drawing.");
    EXPECT_EQ(boxes[0].caption, QCoreApplication::applicationName());
    EXPECT_FALSE(boxes[0].pictureHeldCapture) << "the capture outlived the error into the box";
    EXPECT_FALSE(boxes[0].someWidgetGrabbedTheMouse);
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.inizio, (Point{20, 30}));
    EXPECT_EQ(figureDrawing.ultimo, (Point{50, 60})) << "the failed movement moved ultimo";
    EXPECT_TRUE(pixelsOf(canvas().picture()) == before) << "the failed movement changed the picture";

    // Still holding the left button: off the picture nothing arrives any more.
    movePicture(-10, -10);
    EXPECT_EQ(figureDrawing.ultimo, (Point{50, 60}));
    releasePicture(Qt::LeftButton, -10, -10);

    movePicture(120, 130);
    EXPECT_EQ(figureDrawing.ultimo, (Point{120, 130}));
    pressPicture(Qt::LeftButton, 120, 130);
    releasePicture(Qt::LeftButton, 120, 130);
    EXPECT_EQ(boxes.size(), 1u);

    Reference core = reference(c.widthIndex);
    const auto shape = [&] { return c.shape; };
    core.figure.press(core.canvas, 20, 30);
    core.figure.move(core.canvas, shape, 50, 60);
    core.figure.move(core.canvas, shape, 120, 130);
    core.figure.press(core.canvas, 120, 130);
    EXPECT_TRUE(pixelsOf(canvas().picture()) == pixelsOf(core.picture))
        << "the picture differs from the same figure drawn without the failed movement";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MoveFaultTest,
    testing::Values(MoveFault{"LineWidth1", 0, 0}, MoveFault{"EllipseWidth2", 1, 1},
                    MoveFault{"RectangleWidth4", 2, 3}),
    [](const testing::TestParamInfo<MoveFault>& info) { return info.param.name; });

// The move to of a first press fails: inizio is already set, ultimo and
// primoClic are not changed.
TEST_F(HandlerErrorTest, FailedFirstPressSetsOnlyInizio)
{
    window->cmbForma->selectQuietly(2);
    pressPicture(Qt::LeftButton, 5, 6);
    movePicture(15, 16);
    releasePicture(Qt::LeftButton, 15, 16);
    pressPicture(Qt::LeftButton, 15, 16);
    releasePicture(Qt::LeftButton, 15, 16);
    ASSERT_TRUE(figureDrawing.primoClic);

    canvas().setDrawingRefused(true);
    pressPicture(Qt::LeftButton, 40, 50);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Canvas does not allow drawing.");
    EXPECT_FALSE(boxes[0].pictureHeldCapture) << "the press's capture outlived the error into the box";
    EXPECT_EQ(figureDrawing.inizio, (Point{40, 50}));
    EXPECT_EQ(figureDrawing.ultimo, (Point{15, 16}));
    EXPECT_TRUE(figureDrawing.primoClic);
    movePicture(700, 40);
    EXPECT_EQ(figureDrawing.ultimo, (Point{15, 16}));
    releasePicture(Qt::LeftButton, 700, 40);

    // The next press begins the figure the failed one could not.
    pressPicture(Qt::LeftButton, 40, 50);
    movePicture(100, 120);
    releasePicture(Qt::LeftButton, 100, 120);
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.ultimo, (Point{100, 120}));

    Reference core = reference(0);
    const auto shape = [] { return 2; };
    core.figure.press(core.canvas, 5, 6);
    core.figure.move(core.canvas, shape, 15, 16);
    core.figure.press(core.canvas, 15, 16);
    core.figure.press(core.canvas, 40, 50);
    core.figure.move(core.canvas, shape, 100, 120);
    EXPECT_TRUE(pixelsOf(canvas().picture()) == pixelsOf(core.picture));
    EXPECT_EQ(boxes.size(), 1u);
}

// EAbort from inside a handler: from the save dialog, and from a drawing
// operation while the left button holds the capture. Nothing is shown, the
// capture still ends, and the drawing goes on.
TEST_F(HandlerErrorTest, AbortShowsNothingAndTheProgramGoesOn)
{
    window->dlgSalva->executeHook = [](TSaveDialog&) -> bool { throw EAbort(); };
    QTest::mouseClick(window->btnSalva, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());

    pressPicture(Qt::LeftButton, 20, 30);
    bool aborted = false;
    PictureControl* picture = window->Image1;
    canvas().setChangeListener([&aborted, picture] {
        picture->update();
        if (!std::exchange(aborted, true))
            throw EAbort();
    });
    movePicture(60, 70);
    EXPECT_TRUE(aborted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(window->Image1->holdsCapture()) << "an EAbort left the capture in place";
    EXPECT_EQ(figureDrawing.ultimo, (Point{20, 30})) << "the aborted movement went on past the error";

    movePicture(-5, -5);
    EXPECT_EQ(figureDrawing.ultimo, (Point{20, 30}));
    releasePicture(Qt::LeftButton, -5, -5);
    movePicture(80, 90);
    EXPECT_EQ(figureDrawing.ultimo, (Point{80, 90}));
    EXPECT_EQ(canvas().picture().pixel(79, 89), clWhite) << "the line after the abort was not drawn";
    EXPECT_TRUE(boxes.empty());
}
