// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scaling.h"

#include <cstdint>
#include <cstdlib>

int mulDivRounded(int value, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t magnitude = (2 * std::llabs(product) + std::llabs(denominator)) / (2 * std::llabs(denominator));
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int fontPixelsFor(int pixelsPerInch)
{
    return mulDivRounded(DesignedFontPixels, pixelsPerInch, DesignedPixelsPerInch);
}

int scaledLength(int designed, int textHeight)
{
    return mulDivRounded(designed, textHeight, DesignedTextHeight);
}

namespace {

// The rectangle whose four edges are those of bounds, each mapped by map: so
// neighbours that share an edge still share it after rounding.
template <typename Map>
Bounds withMappedEdges(const Bounds& bounds, Map map)
{
    const int left = map(bounds.left);
    const int top = map(bounds.top);
    const int right = map(bounds.left + bounds.width);
    const int bottom = map(bounds.top + bounds.height);
    return Bounds{left, top, right - left, bottom - top};
}

}  // namespace

Bounds scaledBounds(const Bounds& designed, int textHeight)
{
    return withMappedEdges(designed, [&](int edge) { return scaledLength(edge, textHeight); });
}

int onPlatformGrid(int devicePixels, int deviceRatio)
{
    return mulDivRounded(devicePixels, 1, deviceRatio);
}

Bounds onPlatformGrid(const Bounds& deviceBounds, int deviceRatio)
{
    return withMappedEdges(deviceBounds, [&](int edge) { return onPlatformGrid(edge, deviceRatio); });
}
