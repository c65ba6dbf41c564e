// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureControl.h"

#include "ui/EventGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <utility>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The picture covers the whole control, so nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PictureControl::~PictureControl()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

Canvas& PictureControl::canvas()
{
    return picture_.canvas(width() * deviceRatio_, height() * deviceRatio_, [this](Surface& made) {
        const Picture& picture = made.picture();
        // The raster's rows are 0xFFRRGGBB words, which is RGB32's layout.
        view_ = QImage(reinterpret_cast<const uchar*>(picture.data()), picture.Width(), picture.Height(),
                       static_cast<qsizetype>(picture.bytesPerLine()), QImage::Format_RGB32);
        view_.setDevicePixelRatio(deviceRatio_);
        // Only the pixels an operation may have changed are marked, as the few
        // blocks along its outline; Qt gathers the marks until it paints, so a
        // burst of operations costs one paint.
        Canvas& canvas = made.canvas();
        canvas.setChangeListener([this, &canvas] {
            QRegion region;
            for (const TRect& block : canvas.changedRegion())
                region += qtArea(block);
            if (moving_)
                pending_ += region;
            else if (!region.isEmpty())
                update(region);
        });
        update();
    });
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    if (view_.isNull())
        return;
    QPainter painter(this);
    const int r = deviceRatio_;
    QImage* target = directTarget(painter);
    const QPoint offset = target ? painter.deviceTransform().map(QPoint(0, 0)) : QPoint();
    for (const QRect& area : event->region()) {
        const QRect source(area.topLeft() * r, area.size() * r);
        if (target && target->rect().contains(source.translated(offset)))
            copyRows(source, *target, offset);
        else
            painter.drawImage(area.topLeft(), view_, source);
    }
}

// The image the painter writes to, where the picture's pixels can be copied
// into it row by row as they are: an image of 32-bit opaque-compatible pixels
// at the picture's density, with no transformation but a whole-pixel shift.
// QPainter::drawImage would do the same copy, but hands it to Qt's thread pool
// and waits for it, which costs more than the copy on every movement.
QImage* PictureControl::directTarget(QPainter& painter) const
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != deviceRatio_ || t.m22() != deviceRatio_
        || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return nullptr;
    return image;
}

void PictureControl::copyRows(const QRect& source, QImage& target, const QPoint& offset) const
{
    const qsizetype bytes = static_cast<qsizetype>(source.width()) * 4;
    uchar* to = target.bits() + (source.top() + offset.y()) * target.bytesPerLine()
                + static_cast<qsizetype>(source.left() + offset.x()) * 4;
    const uchar* from = view_.constScanLine(source.top()) + static_cast<qsizetype>(source.left()) * 4;
    for (int y = source.top(); y <= source.bottom(); ++y) {
        std::memcpy(to, from, bytes);
        to += target.bytesPerLine();
        from += view_.bytesPerLine();
    }
}

// A block of the picture's pixels as the block of Qt's pixels that shows it,
// rounded outwards where one Qt pixel holds several of the picture's.
QRect PictureControl::qtArea(const TRect& area) const
{
    const int r = deviceRatio_;
    const int left = area.Left / r, top = area.Top / r;
    return QRect(left, top, (area.Right + r - 1) / r - left, (area.Bottom + r - 1) / r - top);
}

// A position over the control, in Qt's pixels, as a pixel of the picture.
QPoint PictureControl::picturePoint(const QPointF& local) const
{
    return QPoint(static_cast<int>(std::floor(local.x() * deviceRatio_)),
                  static_cast<int>(std::floor(local.y() * deviceRatio_)));
}

// The window receives every event of the pointer once, before Qt picks a
// widget for it; this is where the control decides whether it reaches the
// picture. Nothing is taken from the window: Qt still delivers the event.
bool PictureControl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Of a double-click, the window gets the second press as a press and then
    // once more as a double-click; the press is the one that counts.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    QWidget* top = window();
    if (!watched->isWindowType() || watched != top->windowHandle())
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    deliverIfForThePicture(type, *mouse, picturePoint(mouse->position() - QPointF(mapTo(top, QPoint(0, 0)))));
    return false;
}

void PictureControl::deliverIfForThePicture(QEvent::Type type, const QMouseEvent& event, const QPoint& at)
{
    // Once the left button is up its capture has ended, wherever it was released.
    if (!event.buttons().testFlag(Qt::LeftButton))
        capture_ = Capture::None;
    if (type == QEvent::MouseButtonRelease)
        return;
    // An open drop-down list, or a control that grabbed the mouse, takes the pointer.
    const QWidget* grabber = QWidget::mouseGrabber();
    if (QApplication::activePopupWidget() || (grabber && grabber != this))
        return;

    const bool over = isVisible() && isEnabled() && QRect(QPoint(0, 0), size() * deviceRatio_).contains(at);
    const Qt::MouseButton button = event.button();
    if (type == QEvent::MouseButtonPress && button == Qt::LeftButton && capture_ == Capture::None)
        capture_ = over ? Capture::Picture : Capture::Elsewhere;
    if (capture_ == Capture::Elsewhere || (capture_ == Capture::None && !over))
        return;

    const Qt::KeyboardModifiers shift = event.modifiers();
    if (type == QEvent::MouseMove) {
        // What a movement changes is painted and shown before its event
        // returns, not on a later pass of the event loop.
        moving_ = true;
        guardEvent([&] {
            if (onMouseMove)
                onMouseMove(shift, at.x(), at.y());
        });
        moving_ = false;
        if (!pending_.isEmpty())
            repaint(std::exchange(pending_, QRegion()));
    } else if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
        guardEvent([&] {
            if (onMouseDown)
                onMouseDown(button, shift, at.x(), at.y());
        });
    }
}
