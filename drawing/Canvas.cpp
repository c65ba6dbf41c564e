#include "Canvas.h"

#include "Errors.h"

#include <algorithm>

Canvas::Canvas(Picture& picture)
    : picture_(picture), penStored_(toStored(clBlack)), brushStored_(toStored(clWhite))
{
}

void Canvas::setPenColor(TColor c)
{
    penColor_ = c & 0xFFFFFF;
    penStored_ = toStored(penColor_);
}

void Canvas::setPenWidth(int width) { penWidth_ = std::max(width, 1); }

void Canvas::setBrushColor(TColor c)
{
    brushColor_ = c & 0xFFFFFF;
    brushStored_ = toStored(brushColor_);
}

void Canvas::requireDrawing() const
{
    if (refused_)
        throw EInvalidOperation("Canvas does not allow drawing");
}

void Canvas::notifyChanged()
{
    if (changed_)
        changed_();
}

void Canvas::moveTo(std::int32_t x, std::int32_t y)
{
    requireDrawing();
    position_ = Point{x, y};
}

void Canvas::lineTo(std::int32_t x, std::int32_t y)
{
    requireDrawing();
    position_ = Point{x, y};
    notifyChanged();
}

void Canvas::ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    requireDrawing();
    notifyChanged();
}

void Canvas::rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    requireDrawing();
    notifyChanged();
}

void Canvas::fillRect(const TRect& r)
{
    requireDrawing();
    const int left = std::clamp<std::int64_t>(r.Left, 0, picture_.Width());
    const int right = std::clamp<std::int64_t>(r.Right, 0, picture_.Width());
    const int top = std::clamp<std::int64_t>(r.Top, 0, picture_.Height());
    const int bottom = std::clamp<std::int64_t>(r.Bottom, 0, picture_.Height());
    for (int y = top; y < bottom; ++y)
        std::fill(picture_.row(y) + left, picture_.row(y) + std::max(left, right), brushStored_);
    notifyChanged();
}
