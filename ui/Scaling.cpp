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

QRect scaledBounds(const QRect& designed, int textHeight)
{
    const int left = scaledLength(designed.x(), textHeight);
    const int top = scaledLength(designed.y(), textHeight);
    const int right = scaledLength(designed.x() + designed.width(), textHeight);
    const int bottom = scaledLength(designed.y() + designed.height(), textHeight);
    return QRect(left, top, right - left, bottom - top);
}

int onPlatformGrid(int devicePixels, int deviceRatio)
{
    return mulDivRounded(devicePixels, 1, deviceRatio);
}

QRect onPlatformGrid(const QRect& deviceBounds, int deviceRatio)
{
    const int left = onPlatformGrid(deviceBounds.x(), deviceRatio);
    const int top = onPlatformGrid(deviceBounds.y(), deviceRatio);
    const int right = onPlatformGrid(deviceBounds.x() + deviceBounds.width(), deviceRatio);
    const int bottom = onPlatformGrid(deviceBounds.y() + deviceBounds.height(), deviceRatio);
    return QRect(left, top, right - left, bottom - top);
}
