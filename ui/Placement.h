// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scaling.h"

// Where the program's modal windows first appear: on the monitor of the
// active window (the main window when none is active), centred across, by
// their whole outer frame. The front end gives the monitor's work area and
// the window's outer size, in the same pixels, and moves the window there
// before it shows.

// How much of the monitor's spare height lies above the window.
enum class SpareAbove {
    Half,      // centred: the error box
    OneThird,  // a third above, two thirds below: the save dialog
};

// A window's outer top-left corner on the screen.
struct Corner {
    int left = 0;
    int top = 0;
    friend bool operator==(const Corner&, const Corner&) = default;
};

// The outer top-left corner for a window of that outer size. A window larger
// than the work area is put at its left or top edge, so that its title bar
// stays on the monitor.
Corner placeOnMonitor(const Bounds& workArea, const Extent& outerSize, SpareAbove above);

// The save dialog and the error box, each with its share of the spare height.
inline constexpr SpareAbove SaveDialogPlacement = SpareAbove::OneThird;
inline constexpr SpareAbove ErrorBoxPlacement = SpareAbove::Half;
