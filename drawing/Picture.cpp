// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Picture.h"

#include "Errors.h"

#include <algorithm>
#include <new>

// Allocates the raster as one block and paints it white, or throws.
Picture::Picture(int width, int height) : width_(width), height_(height)
{
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw EOutOfResources("Out of system resources");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // With nothrow a failed allocation gives null, reported below as EOutOfResources instead of
    // std::bad_alloc.
    pixels_.reset(new (std::nothrow) StoredPixel[count + Slack]);
    if (!pixels_)
        throw EOutOfResources("Out of system resources");
    // The slack is filled too, since a writer may read it.
    std::fill_n(pixels_.get(), count + Slack, toStored(clWhite));
}
