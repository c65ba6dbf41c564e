// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Picture.h"

#include <QImage>
#include <QPoint>

#include <optional>

// Where the picture lies on a screenshot of the whole output, compared pixel
// for pixel: the first place whose every pixel equals the raster's, in the
// screenshot's own (device) pixels. Nothing when the picture is not shown 1:1
// anywhere, e.g. when it was stretched.
std::optional<QPoint> findPictureOnScreen(const QImage& screen, const Picture& picture);

// A picture as the window makes it at start: black but for a white top row and
// left column.
Picture freshPicture(int width, int height);
