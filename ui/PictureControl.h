#pragma once

#include "drawing/Canvas.h"
#include "drawing/Picture.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

// Image1: holds the one picture and shows it pixel for pixel. Presses and
// movements reach the window's handlers in picture coordinates.
//
// Capture: a left press holds the mouse until the left button is released, and
// movements anywhere then arrive, with coordinates that may lie outside the
// picture. Right and middle presses take no capture, so their movements outside
// the picture are not delivered. Qt's implicit grab follows every button, so the
// control keeps its own record of the left button's capture and drops what
// Qt routes to it from outside without one.
class PictureControl : public QWidget {
public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    // The drawing surface; the first request makes the picture, white, at the
    // control's current size. Throws EOutOfResources when it cannot be made.
    Canvas& canvas();
    bool hasPicture() const { return picture_ != nullptr; }

    bool holdsCapture() const { return captured_; }
    void cancelCapture() { captured_ = false; }

    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> onMouseDown;
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void press(QMouseEvent* event);
    bool delivered(const QPoint& position) const;

    std::unique_ptr<Picture> picture_;
    std::unique_ptr<Canvas> canvas_;
    QImage view_;  // wraps the raster's memory; no copy is made
    bool captured_ = false;
};
