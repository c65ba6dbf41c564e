// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureDrawing.h"

FigureDrawing figureDrawing;

namespace {

// The figure from the anchor to `to` in the shape the list says now, one test
// a shape; the list is read anew at each test.
void drawFigure(Canvas& canvas, const FigureDrawing::ShapeIndex& shape, Point inizio, Point to)
{
    if (shape() == 0) {
        canvas.moveTo(inizio.x, inizio.y);
        canvas.lineTo(to.x, to.y);
    }
    if (shape() == 1)
        canvas.ellipse(inizio.x, inizio.y, to.x, to.y);
    if (shape() == 2)
        canvas.rectangle(inizio.x, inizio.y, to.x, to.y);
}

}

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
    // Erase at the old extent, then draw at the new one. The list may say
    // something else from one test to the next, and each test goes by what it says.
    drawFigure(canvas, shape, inizio, ultimo);
    drawFigure(canvas, shape, inizio, Point{x, y});
    ultimo = Point{x, y};
}
