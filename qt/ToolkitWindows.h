// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFileDialog;
class QMessageBox;
class QWidget;

#include <QtGlobal>

// Qt's own windows that the program opens, the save dialog and the error box.

// How much of the monitor's spare height lies above the window.
enum class SpareAbove {
    Half,      // centred
    OneThird,  // a third above, two thirds below
};

// Puts the window on the monitor of the active window (the main window when
// none is active), centred across, at its present size.
void placeOnActiveMonitor(QWidget& window, SpareAbove above);

// How many display pixels Qt's own windows draw for one of their pixels at 96
// pixels per inch: the main window's density where Qt itself does not scale
// (X11 at 144 or 192 dpi), 1 elsewhere.
qreal toolkitDensity();

// Qt sizes the save dialog's lists and wraps the error box's text at fixed
// pixel sizes; these give them the sizes they have at 96 pixels per inch,
// times the density.
void sizeAtDensity(QFileDialog& dialog);
void sizeAtDensity(QMessageBox& box);
