// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window is described for a display of 96 pixels per inch on which "0" in
// the window's font is 13 pixels high. Elsewhere the font follows the display's
// density and every edge follows the measured height of "0".
inline constexpr int DesignedPixelsPerInch = 96;
inline constexpr int DesignedTextHeight = 13;
inline constexpr int DesignedFontPixels = 11;

// A control's place and size in pixels, as a front end sets it.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// value * numerator / denominator, rounded to the nearest integer, halves away from zero.
int mulDivRounded(int value, int numerator, int denominator);

// The window font's height in pixels on a display of the given density.
int fontPixelsFor(int pixelsPerInch);

// A control's bounds at the measured text height: the four edges are scaled and
// the size is what lies between the rounded edges.
Bounds scaledBounds(const Bounds& designed, int textHeight);

int scaledLength(int designed, int textHeight);

// Where a platform draws every window at a whole scale of its own (a Wayland
// output at scale 2), the toolkit places controls on a grid of that many device
// pixels. The geometry is worked out in device pixels as anywhere else, and
// each edge then goes to the nearest line of that grid.
int onPlatformGrid(int devicePixels, int deviceRatio);
Bounds onPlatformGrid(const Bounds& deviceBounds, int deviceRatio);
