// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureRows.h"

#include <algorithm>

void FigureRows::begin(std::int64_t pictureWidth, std::int64_t pictureHeight, int margin, std::int64_t top,
                       std::int64_t bottom, std::int64_t left, std::int64_t right)
{
    const std::size_t needed = static_cast<std::size_t>(pictureHeight + 2 * margin);
    if (rows_.size() < needed)
        rows_.resize(needed);
    width_ = pictureWidth;
    height_ = pictureHeight;
    margin_ = margin;
    cutFirst_ = -margin - 1;
    cutLast_ = pictureWidth + margin;
    // The brush's cut to the picture, -1 to its width, lies within this one.
    cutting_ = left < 0 || right > pictureWidth - 1;
    top_ = std::max<std::int64_t>(top, -margin);
    bottom_ = std::min<std::int64_t>(bottom, pictureHeight - 1 + margin);
    // A footprint's sweep reads rows up to twice the margin beyond the figure.
    const std::int64_t from = std::max<std::int64_t>(top_ - 2 * margin, -margin);
    const std::int64_t to = std::min<std::int64_t>(bottom_ + 2 * margin, pictureHeight - 1 + margin);
    for (std::int64_t y = from; y <= to; ++y)
        at(y) = FigureRow{};
}
