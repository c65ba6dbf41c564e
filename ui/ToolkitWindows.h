// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Qt's own windows that the program opens, the save dialog and the error box.

// How much of the monitor's spare height lies above the window.
enum class SpareAbove {
    Half,      // centred
    OneThird,  // a third above, two thirds below
};

// Puts the window on the monitor of the active window (the main window when
// none is active), centred across, at its size as laid out now.
void placeOnActiveMonitor(QWidget& window, SpareAbove above);
