/*
 * Shows a lazily made picture in a widget and passes mouse input on to two callbacks. The first
 * call of canvas() builds the picture, the canvas and an image over the same memory; until then
 * painting draws nothing. Later canvas changes schedule a repaint through the change listener.
 * Mouse positions are floored to whole pixels and filtered by the left button's capture, and the
 * callbacks run inside guardEvent so that no exception reaches Qt.
 */
#include "PictureControl.h"

#include "EventGuard.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

QPoint picturePoint(const QMouseEvent* event)
{
    const QPointF p = event->position();
    // Floor rather than a plain cast: -0.5 must become -1, outside the picture, where truncation
    // would give 0.
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends movements only while a button is held.
    setMouseTracking(true);
    // The picture covers the whole control, so nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureControl::~PictureControl() = default;

Canvas& PictureControl::canvas()
{
    if (!canvas_) {
        // Built in locals first, so that a throw from either constructor leaves the members unset
        // and a later call tries again.
        auto picture = std::make_unique<Picture>(width(), height());
        auto canvas = std::make_unique<Canvas>(*picture);
        // The raster's rows are 0xFFRRGGBB words, which is RGB32's layout.
        view_ = QImage(reinterpret_cast<const uchar*>(picture->data()), picture->Width(), picture->Height(),
                       static_cast<qsizetype>(picture->bytesPerLine()), QImage::Format_RGB32);
        canvas->setChangeListener([this] { update(); });
        // Moving the pointer does not move the Picture itself, so the addresses held by view_ stay
        // good.
        picture_ = std::move(picture);
        canvas_ = std::move(canvas);
        update();
    }
    return *canvas_;
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    if (view_.isNull())
        return;
    QPainter painter(this);
    const QRect area = event->rect();
    // Source and target are the same rectangle, so only the exposed part is drawn, unscaled.
    painter.drawImage(area.topLeft(), view_, area);
}

bool PictureControl::delivered(const QPoint& position) const
{
    return captured_ || rect().contains(position);
}

void PictureControl::press(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    const QPoint p = picturePoint(event);
    if (!delivered(p))
        return;
    // Set before the handler runs, so that a cancelCapture() made from inside it is not undone.
    if (button == Qt::LeftButton)
        captured_ = true;
    const Qt::KeyboardModifiers shift = event->modifiers();
    guardEvent([&] {
        if (onMouseDown)
            onMouseDown(button, shift, p.x(), p.y());
    });
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    press(event);
}

// Qt turns the second press of a double-click into this event alone.
void PictureControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event);
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = picturePoint(event);
    if (!delivered(p))
        return;
    const Qt::KeyboardModifiers shift = event->modifiers();
    guardEvent([&] {
        if (onMouseMove)
            onMouseMove(shift, p.x(), p.y());
    });
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button while the left one is down keeps the capture.
    if (event->button() == Qt::LeftButton)
        captured_ = false;
}
