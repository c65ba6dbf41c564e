// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on a real Wayland compositor (weston, started by
// wayland_window.sh): Qt's Wayland platform, the layout at the output's scale,
// the picture shown pixel for pixel in the committed buffer, the lists' pop-ups,
// drawing with the capture, the save dialog, the error box and closing.
//
// Weston's headless backend has no seat, so there is no real pointer or
// keyboard: input is injected on the client side, through Qt's own window
// system interface (QTest), which is where the Wayland platform hands the
// compositor's pointer and key events to the program.
#include "PictureOnScreen.h"

#include "qt/ErrorBox.h"
#include "qt/Startup.h"
#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"
#include "io/SavePicture.h"
#include "ui/EventGuard.h"
#include "qt/TForm1.h"
#include "qt/platform/TitleBar.h"

#include <gtest/gtest.h>

#include <random>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <functional>

namespace {

// The window at each output scale, in device pixels: the same font-height rule
// as on X11 at 96 and 192 pixels per inch ("0" measures 13 and 25 pixels),
// each edge then on Qt's grid of `scale` device pixels.
struct Expected {
    int scale;
    int textHeight;
    QSize client;    // device pixels
    QRect picture;   // device pixels, in the client area
};
const Expected expectedAt[] = {
    {1, 13, {646, 473}, {16, 16, 609, 369}},
    {2, 25, {1242, 910}, {32, 32, 1170, 708}},
};

int outputScale()
{
    return qEnvironmentVariableIntValue("PENNALO_WAYLAND_SCALE");
}

const Expected* expected()
{
    for (const Expected& e : expectedAt)
        if (e.scale == outputScale())
            return &e;
    return nullptr;
}

// Polls until the condition holds or the seconds run out, handling events meanwhile.
bool waitFor(const std::function<bool()>& condition, int seconds = 30)
{
    const QDeadlineTimer deadline(seconds * 1000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The whole output as weston's screenshooter takes it from the compositor.
QImage screenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForStarted(10000))
        return {};
    // The compositor draws while the screenshooter waits; keep answering it.
    if (!waitFor([&] { return shooter.state() == QProcess::NotRunning; }, 60) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first()));
}

}

class WaylandWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland");
        ASSERT_NE(expected(), nullptr) << "PENNALO_WAYLAND_SCALE must be 1 or 2";
        figureDrawing = FigureDrawing{};
        setEventErrorHandler(handleException);
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("img"));
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        window = createMainWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        r = window->deviceRatio();
    }

    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousFolder);
        figureDrawing = FigureDrawing{};
    }

    // The window the compositor sees: weston leaves the title bar to the
    // program, so the frame that draws it, with the main window below the bar.
    QWidget* top() const { return window->window(); }
    QWindow* handle() const { return top()->windowHandle(); }
    TitleBar* bar() const { return top()->findChild<TitleBar*>(); }

    // A device pixel of the picture as a point of the window (Qt's pixels).
    QPoint atPicture(int x, int y) const { return window->Image1->mapTo(top(), QPoint(x / r, y / r)); }
    QPoint centreOf(QWidget* control) const { return control->mapTo(top(), control->rect().center()); }

    // The whole window on a screenshot of the output, found by its picture.
    QImage windowOnScreen(const QImage& screen) const
    {
        const std::optional<QPoint> at = findPictureOnScreen(screen, window->Image1->canvas().picture());
        if (!at)
            return {};
        return screen.copy(QRect(*at - window->Image1->mapTo(top(), QPoint(0, 0)) * r, top()->size() * r));
    }

    // Opens a list with a click on its arrow, as a person would, and picks an
    // item in its pop-up with the arrow keys and Enter.
    void choose(EditableList* list, int downs)
    {
        const QPoint arrow = list->mapTo(top(), QPoint(list->width() - 6, list->height() / 2));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, arrow);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            << "the pop-up of " << list->objectName().toStdString() << " did not open";
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->windowHandle()));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    // Runs `answer` on the next modal window of the kind asked for, once it is shown.
    template <class Modal>
    void whenShown(std::function<void(Modal*)> answer)
    {
        auto* poll = new QTimer(window.get());
        poll->setInterval(50);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible() || !modal->windowHandle() || !modal->windowHandle()->isExposed())
                return;
            poll->stop();
            poll->deleteLater();
            answer(modal);
        });
        poll->start();
    }

    QTemporaryDir folder;
    QString previousFolder;
    MainWindow window;
    int r = 1;
};

TEST_F(WaylandWindow, IsLaidOutByTheFontAtTheOutputsDensity)
{
    const Expected& e = *expected();
    EXPECT_EQ(window->deviceRatio(), e.scale);
    EXPECT_DOUBLE_EQ(handle()->devicePixelRatio(), e.scale) << "Qt's own scaling is meant to be off";
    EXPECT_EQ(window->textHeight(), e.textHeight);
    EXPECT_EQ(window->size() * r, e.client);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window is of fixed size";
    EXPECT_EQ(QRect(window->Image1->pos() * r, window->Image1->size() * r), e.picture);
    const Picture& picture = window->Image1->canvas().picture();
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), e.picture.size()) << "the picture is made at device pixels";
    EXPECT_EQ(window->windowTitle(), "Pennalo");
    // Below the program's own title bar, the client area keeps its size.
    ASSERT_TRUE(drawsOwnTitleBars()) << "weston offers no decorations of its own";
    ASSERT_NE(bar(), nullptr);
    EXPECT_NE(top(), window.get());
    EXPECT_EQ(top()->windowTitle(), "Pennalo");
    EXPECT_EQ(window->mapTo(top(), QPoint(0, 0)), QPoint(0, bar()->height()));
    EXPECT_EQ(top()->size(), window->size() + QSize(0, bar()->height()));
    // The window is of fixed size, bar included: the compositor is told so
    // (wayland_window.sh reads it in the protocol), and a size asked for from
    // outside in the normal state is not taken.
    const QSize designed = top()->size();
    top()->windowHandle()->resize(designed + QSize(100, 60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return top()->size() == designed; }))
        << "the window took the size asked for: " << top()->width() << "x" << top()->height();
}

TEST_F(WaylandWindow, DrawsWithTheCaptureAndShowsThePicturePixelForPixel)
{
    choose(window->cmbForma, 2);   // Rettangolo
    choose(window->cmbColore, 1);  // Rosso
    ASSERT_EQ(window->cmbForma->ItemIndex(), 2);
    ASSERT_EQ(window->cmbColore->ItemIndex(), 1);

    // A rectangle whose far corner is dragged out of the window with the left
    // button held (the picture keeps the capture), then back, and a second press.
    const int w = window->Image1->width() * r;
    const int h = window->Image1->height() * r;
    const QPoint first(120 * r, 80 * r), second(480 * r, 290 * r);
    QTest::mousePress(handle(), Qt::LeftButton, {}, atPicture(first.x(), first.y()));
    QTest::mouseMove(handle(), atPicture(w + 200 * r, h + 150 * r));
    EXPECT_FALSE(figureDrawing.primoClic);
    EXPECT_EQ(figureDrawing.ultimo.x, w + 200 * r) << "the movement outside the picture did not arrive";
    QTest::mouseMove(handle(), atPicture(second.x(), second.y()));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(second.x(), second.y()));
    QTest::mousePress(handle(), Qt::LeftButton, {}, atPicture(second.x(), second.y()));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(second.x(), second.y()));
    EXPECT_TRUE(figureDrawing.primoClic);

    // The same presses and movements through the drawing core alone.
    Picture expectedPicture(w, h);
    Canvas canvas(expectedPicture);
    preparePicture(canvas);
    applyPenColor(canvas, 1);
    FigureDrawing core;
    const auto rettangolo = [] { return 2; };
    core.press(canvas, first.x(), first.y());
    core.move(canvas, rettangolo, w + 200 * r, h + 150 * r);
    core.move(canvas, rettangolo, second.x(), second.y());
    core.press(canvas, second.x(), second.y());
    const Picture& picture = window->Image1->canvas().picture();
    ASSERT_EQ(picture.Width(), w);
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(picture.row(y), expectedPicture.row(y), picture.bytesPerLine()), 0) << "row " << y;

    // What the compositor shows: the picture, each of its pixels one pixel of
    // the output. The closed pop-ups may still be fading out for a moment.
    QImage screen;
    std::optional<QPoint> at;
    for (int attempt = 0; attempt < 5 && !at; ++attempt) {
        QTest::qWait(1000);
        screen = screenshot();
        ASSERT_FALSE(screen.isNull()) << "weston-screenshooter gave no picture (is weston run with --debug?)";
        at = findPictureOnScreen(screen, picture);
    }
    const QString failureFolder = qEnvironmentVariable("PENNALO_WAYLAND_FAILURE_DIR");
    if (!at && !failureFolder.isEmpty())
        screen.save(failureFolder + "/screen-at-failure.png");
    ASSERT_TRUE(at.has_value()) << "the picture is not shown 1:1 on the " << screen.width() << "x" << screen.height()
                                << " output";
    const QString shotOut = qEnvironmentVariable("PENNALO_WAYLAND_SHOT");
    if (!shotOut.isEmpty()) {
        EXPECT_TRUE(windowOnScreen(screen).save(shotOut)) << "the window with its title bar";
    }
}

// Only the pixels an operation changed are repainted; whatever the figure,
// the pen and the place, the output then shows the picture as it is. Random
// movements of each figure with both pens, the button held so that the
// movements reach past the edges, the output compared after each figure.
TEST_F(WaylandWindow, RandomMovementsOfEachFigureShowThePicture)
{
    const int w = window->Image1->width() * r;
    const int h = window->Image1->height() * r;
    std::mt19937 random(17);
    auto near = [&](int size) { return std::uniform_int_distribution<int>(-24 * r, size + 24 * r)(random); };
    int shown = 0, width = 0;
    for (const int shape : {0, 1, 2}) {
        for (const int widthIndex : {0, 3}) {
            choose(window->cmbForma, shape - shown);
            shown = shape;
            if (widthIndex != width) {
                choose(window->cmbSpessore, widthIndex - width);
                width = widthIndex;
            }
            const QPoint anchor(std::uniform_int_distribution<int>(0, w - 1)(random),
                                std::uniform_int_distribution<int>(0, h - 1)(random));
            QTest::mousePress(handle(), Qt::LeftButton, {}, atPicture(anchor.x(), anchor.y()));
            for (int i = 0; i < 40; ++i)
                QTest::mouseMove(handle(), atPicture(near(w), near(h)));
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(anchor.x(), anchor.y()));

            const Picture& picture = window->Image1->canvas().picture();
            std::optional<QPoint> at;
            for (int attempt = 0; attempt < 5 && !at; ++attempt) {
                QTest::qWait(300);
                at = findPictureOnScreen(screenshot(), picture);
            }
            ASSERT_TRUE(at.has_value()) << "shape " << shape << ", width index " << widthIndex
                                        << ": the output does not show the picture";
            // The next press ends the figure where it is.
            QTest::mousePress(handle(), Qt::LeftButton, {}, atPicture(anchor.x(), anchor.y()));
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, atPicture(anchor.x(), anchor.y()));
            ASSERT_TRUE(figureDrawing.primoClic);
        }
    }
}

// Qt's own windows as the program draws them, in device pixels: their size is
// written to PENNALO_WAYLAND_SIZES, where the script compares the two scales,
// and their picture, with PENNALO_WAYLAND_SHOT set, beside the window's.
void recordToolkitWindow(const char* name, QWidget* window)
{
    const qreal ratio = window->devicePixelRatioF();
    const QString sizes = qEnvironmentVariable("PENNALO_WAYLAND_SIZES");
    if (!sizes.isEmpty()) {
        QFile file(sizes);
        ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
        file.write(QStringLiteral("%1 %2x%3\n")
                       .arg(QLatin1String(name))
                       .arg(qRound(window->width() * ratio))
                       .arg(qRound(window->height() * ratio))
                       .toUtf8());
    }
    const QString shot = qEnvironmentVariable("PENNALO_WAYLAND_SHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QString(shot).replace(".png", QStringLiteral("-%1.png").arg(name))));
    }
}

TEST_F(WaylandWindow, SavesThroughTheDialogAndShowsTheErrorBox)
{
    // Qt's own save dialog, answered by typing a name and Enter.
    whenShown<QFileDialog>([](QFileDialog* dialog) {
        recordToolkitWindow("dialog", dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("prova"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(window->btnSalva));
    const QString saved = folder.filePath("img/prova.bmp");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(saved); })) << "img/prova.bmp was not written";
    savePicture(window->Image1->canvas().picture(), folder.filePath("expected.bmp").toStdString());
    QFile a(saved), b(folder.filePath("expected.bmp"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // A name that cannot be created: the real error box, closed with its OK button.
    // The same text at both scales, so that the box's sizes compare.
    const QString bad = QStringLiteral("/nonexistent-pennalo-folder/missing/prova.bmp");
    window->dlgSalva->executeHook = [bad](TSaveDialog& dialog) {
        dialog.FileName = bad;
        return true;
    };
    QString shown;
    whenShown<QMessageBox>([&shown](QMessageBox* box) {
        recordToolkitWindow("box", box);
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(window->btnSalva));
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty() && !QApplication::activeModalWidget(); }))
        << "the error box did not come and go";
    EXPECT_EQ(shown, "Cannot create file " + bad + ".");

    // The program goes on: a figure can still be drawn.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, atPicture(40 * r, 40 * r));
    QTest::mouseMove(handle(), atPicture(60 * r, 40 * r));
    EXPECT_EQ(figureDrawing.ultimo.x, 60 * r);
}

// The compositor knows nothing of Qt's modality: the save dialog and the error
// box name the main window as their parent, so it keeps them above it, and a
// close request for the main window while one is open (QWindow::close() is
// how Qt 6.4 hands over xdg_toplevel.close) leaves everything as it was.
TEST_F(WaylandWindow, ModalWindowsStayAboveTheWindowWhichStaysOpen)
{
    const QString bad = folder.filePath("missing/prova.bmp");
    const struct {
        const char* name;
        std::function<bool(TSaveDialog&)> dialog;  // empty: Qt's own dialog
    } modals[] = {
        {"the save dialog", {}},
        {"the error box", [bad](TSaveDialog& dialog) {
             dialog.FileName = bad;
             return true;
         }},
    };
    for (const auto& modal : modals) {
        window->dlgSalva->executeHook = modal.dialog;
        bool asked = false;
        whenShown<QDialog>([&](QDialog* open) {
            asked = true;
            EXPECT_EQ(open->windowHandle()->transientParent(), handle()) << modal.name;
            handle()->close();
            QTest::qWait(200);
            EXPECT_TRUE(window->isVisible()) << "the close request closed the window under " << modal.name;
            EXPECT_TRUE(open->isVisible());
            open->reject();
        });
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(window->btnSalva));
        ASSERT_TRUE(waitFor([&] { return asked && !QApplication::activeModalWidget(); }))
            << modal.name << " did not come and go";
        EXPECT_TRUE(window->isVisible());
    }
}

// Qt's own title bar on weston (6.4 and 6.8) shows a maximise button whatever
// the window's flags say, and maximising a window of fixed size ends the
// program with a protocol error. The program's own bar has minimise and close
// only; a double-click on its caption, made here as the platform hands it to
// Qt, leaves the window where and as it is: on weston's screen the window with
// its bar is the same before and after. (title_bar.sh clicks every button with
// real input.)
TEST_F(WaylandWindow, TheTitleBarHasNoMaximiseAndItsDoubleClickLeavesTheWindow)
{
    ASSERT_NE(bar(), nullptr);
    QStringList buttons;
    for (const QAbstractButton* button : bar()->findChildren<QAbstractButton*>())
        buttons << button->objectName();
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"closeButton", "minimiseButton"}));

    QTest::qWait(1000);
    const QImage before = windowOnScreen(screenshot());
    ASSERT_FALSE(before.isNull()) << "the window is not on weston's screen";
    const QPoint caption(bar()->height() * 3, bar()->height() / 2);
    QTest::mouseDClick(handle(), Qt::LeftButton, {}, caption);
    QTest::qWait(1000);
    EXPECT_EQ(handle()->windowStates() & ~Qt::WindowActive, Qt::WindowNoState);
    EXPECT_EQ(window->size() * r, expected()->client);
    const QImage after = windowOnScreen(screenshot());
    ASSERT_FALSE(after.isNull()) << "the window moved off weston's screen or was stretched";
    const QString failureFolder = qEnvironmentVariable("PENNALO_WAYLAND_FAILURE_DIR");
    if (before != after && !failureFolder.isEmpty()) {
        before.save(failureFolder + "/title-bar-before.png");
        after.save(failureFolder + "/title-bar-after.png");
    }
    EXPECT_TRUE(before == after) << "the window or its title bar changed after a double-click on the caption";
}

TEST_F(WaylandWindow, ClosingTheWindowEndsTheRun)
{
    window.reset();
    // QWindow::close() goes the way of the compositor's close request
    // (xdg_toplevel.close): the platform window hands Qt a close event.
    QTimer::singleShot(0, [] {
        ASSERT_NE(Form1, nullptr);
        QWindow* shown = Form1->window()->windowHandle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        shown->close();
    });
    EXPECT_EQ(runPennalo(), 0);
    EXPECT_EQ(Form1, nullptr);
}
