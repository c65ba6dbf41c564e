#include "FigureDrawing.h"

FigureDrawing figureDrawing;

void FigureDrawing::press(Canvas& canvas, std::int32_t x, std::int32_t y)
{
    if (!primoClic) {
        // The figure stays as the last movement drew it; this press's position is not used.
        primoClic = true;
        return;
    }
    inizio = Point{x, y};
    canvas.moveTo(x, y);
    ultimo = Point{x, y};
    primoClic = false;
}

void FigureDrawing::move(Canvas& canvas, const ShapeIndex& shape, std::int32_t x, std::int32_t y)
{
    if (primoClic)
        return;
    // Erase at the old extent, then draw at the new one. The shape is read at
    // every test, as the list may say something else from one movement to the next.
    if (shape() == 0) {
        canvas.moveTo(inizio.x, inizio.y);
        canvas.lineTo(ultimo.x, ultimo.y);
    }
    if (shape() == 1)
        canvas.ellipse(inizio.x, inizio.y, ultimo.x, ultimo.y);
    if (shape() == 2)
        canvas.rectangle(inizio.x, inizio.y, ultimo.x, ultimo.y);
    if (shape() == 0) {
        canvas.moveTo(inizio.x, inizio.y);
        canvas.lineTo(x, y);
    }
    if (shape() == 1)
        canvas.ellipse(inizio.x, inizio.y, x, y);
    if (shape() == 2)
        canvas.rectangle(inizio.x, inizio.y, x, y);
    ultimo = Point{x, y};
}
