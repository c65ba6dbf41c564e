// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Canvas.h"
#include "drawing/Surface.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QMouseEvent;
class QPainter;
struct xcb_connection_t;

// Image1: holds the one picture and shows it pixel for pixel. Presses and
// movements reach the window's handlers in picture coordinates.
//
// One picture pixel is one device pixel. Where the platform draws the window
// at a scale of its own (deviceRatio 2 on a Wayland output at scale 2), the
// picture is made at the control's size in device pixels, drawn 1:1 into the
// window's buffer, and pointer positions are taken in device pixels.
//
// Capture: a left press on the picture holds the mouse until the left button is
// released, and movements anywhere then arrive, with coordinates that may lie
// outside the picture, as do presses of the other buttons. A left press
// anywhere else in the window gives the capture to what was pressed, and nothing
// reaches the picture until that button is released. Right and middle presses
// take no capture: without one, the picture gets what happens over it.
//
// Qt's implicit grab follows every button and sends all events to the widget
// pressed first, so the control does not rely on Qt's choice of widget: it
// watches the pointer's events as its window receives them, keeps its own
// record of the left button's capture and decides from the pointer's position.
// That is the one way in; what Qt later hands the control itself is not used.
//
// A movement's changes are shown before its event returns. On X11 they go
// from the handler straight to the window, past Qt's paint and flush, which
// wait for the server to finish the previous shared-memory put first: the
// pixels that differ from Qt's window image as rectangles of one colour the
// server fills, or, where those would be too many, an image request of the
// changed blocks; either way the same pixels go into Qt's window image,
// which later paints and exposes show. Elsewhere, and whenever the window's
// format or density does not allow it, through a repaint. A large change
// that cannot go as rectangles goes through shared memory of the control's
// own instead, two segments used by turns, each reused only once the server
// has reported its last put complete.
class PictureControl : public QWidget, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    // The drawing surface; the first request makes the picture, white, at the
    // control's current size in device pixels (drawing/Surface.h's
    // PictureOnRequest). Throws EOutOfResources when it cannot be made.
    Canvas& canvas();

    // Device pixels per Qt pixel; set before the picture is made.
    void setDeviceRatio(int ratio) { deviceRatio_ = ratio; }
    int deviceRatio() const { return deviceRatio_; }

    bool holdsCapture() const { return capture_ == Capture::Picture; }
    void cancelCapture() { capture_ = Capture::None; }

    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> onMouseDown;
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> onMouseMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Who holds the capture the left button takes.
    enum class Capture { None, Picture, Elsewhere };

    // Keeps the capture record up to date with one press, movement or release
    // of the pointer, and hands the event to the picture's handler when it is
    // the picture's; at is in picture coordinates.
    void deliverIfForThePicture(QEvent::Type type, const QMouseEvent& event, const QPoint& at);
    QPoint picturePoint(const QPointF& local) const;
    QRect qtArea(const TRect& area) const;
    QImage* directTarget(QPainter& painter) const;
    void copyRows(const QRect& source, QImage& target, const QPoint& offset) const;
    bool putToX11Window(const QRegion& region);
    bool fillChangedRuns(xcb_connection_t* connection, std::uint32_t window, const std::vector<QRect>& sources,
                         QImage& image, const QPoint& offset, qsizetype pixels);

    // The X11 window's graphics context and depth for putToX11Window, made
    // for the window id they belong to.
    struct X11Target {
        std::uintptr_t window = 0;
        std::uint32_t context = 0;
        std::uint8_t depth = 0;
    };
    X11Target x11_;
    // Shared memory for the large changes, the picture's size and layout.
    struct SharedSegment {
        std::uint32_t id = 0;  // the server's name for it, once attached
        std::uint8_t* memory = nullptr;
        bool busy = false;  // its last put is not reported complete yet
    };
    bool attachSegments();
    std::array<SharedSegment, 2> segments_;
    bool segmentsTried_ = false;
    std::uint8_t completionEvent_ = 0;  // the server's event number for a completed put
    std::vector<std::uint32_t> packed_;  // one block's rows, one after another
    // A movement's changed pixels as rectangles of one colour each, for fillChangedRuns.
    struct Run {
        int x, y, width, height;  // in the picture
        std::uint32_t colour;     // its place in colours_
    };
    std::vector<Run> runs_;
    std::vector<std::uint32_t> open_, opening_;  // the runs that end on the row above and on this one
    std::vector<std::uint32_t> colours_;
    std::vector<std::uint32_t> firsts_;  // where each colour's rectangles start in boxes_
    struct Box {
        std::int16_t x, y;
        std::uint16_t width, height;
    };
    std::vector<Box> boxes_;  // the runs' rectangles, grouped by colour
    // Where a movement's changes can have changed pixels, in the picture, for
    // fillChangedRuns to compare only there: each row of a figure widened by
    // its pen's reach, or a block given whole; none known, the blocks whole.
    struct Reach {
        int left, top, right, bottom;  // right and bottom excluded
    };
    std::vector<Reach> reach_;
    void addReach(const ChangedRegion& region);
    std::vector<std::uint32_t> reachStart_;  // where each picture row's columns start in reachColumns_
    std::vector<std::pair<int, int>> reachColumns_;  // columns [first, end) by row, each row's by first

    PictureOnRequest picture_;
    QImage view_;  // wraps the raster's memory; no copy is made
    Capture capture_ = Capture::None;
    int deviceRatio_ = 1;
    bool moving_ = false;  // a movement's handler is running
    QRegion pending_;      // what it changed so far
};
