// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureOnScreen.h"

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"

namespace {

// TColor keeps red in its lowest byte and QRgb in its third, so 0x0000FF becomes qRgb(255, 0, 0),
// which is 0xFFFF0000.
QRgb screenColour(TColor colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Checks no bounds: the caller must pass a place where the whole picture fits on the screen.
bool shownAt(const QImage& screen, const Picture& picture, int left, int top)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(top + y)) + left;
        for (int x = 0; x < picture.Width(); ++x) {
            if ((line[x] & 0xFFFFFF) != (screenColour(picture.pixel(x, y)) & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

}

std::optional<QPoint> findPictureOnScreen(const QImage& shot, const Picture& picture)
{
    // Four bytes per pixel, which the reads of scan lines as QRgb rely on.
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    // The search samples pixel (1, 1), which a smaller picture lacks.
    if (picture.Width() < 2 || picture.Height() < 2)
        return std::nullopt;
    const QRgb corner = screenColour(picture.pixel(0, 0)) & 0xFFFFFF;
    const QRgb inside = screenColour(picture.pixel(1, 1)) & 0xFFFFFF;
    // A null screenshot has height 0, so the loop never runs and nothing is found.
    for (int top = 0; top + picture.Height() <= screen.height(); ++top) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(top));
        const auto* below = reinterpret_cast<const QRgb*>(screen.constScanLine(top + 1));
        for (int left = 0; left + picture.Width() <= screen.width(); ++left) {
            // Two pixels rule out most places cheaply before the full comparison.
            if ((line[left] & 0xFFFFFF) == corner && (below[left + 1] & 0xFFFFFF) == inside
                && shownAt(screen, picture, left, top))
                return QPoint(left, top);
        }
    }
    return std::nullopt;
}

Picture freshPicture(int width, int height)
{
    Picture picture(width, height);
    Canvas canvas(picture);
    clearPicture(canvas);
    return picture;
}
