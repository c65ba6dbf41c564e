// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFileDialog;
class QFontMetrics;
class QMessageBox;
class QWidget;

#include "ui/Placement.h"

#include <QString>
#include <QtGlobal>

// Qt's own windows that the program opens, the save dialog and the error box.

// Puts the window on the monitor of the active window (the main window when
// none is active) by ui/Placement.h's rule, at its present size, by its whole
// frame: the frame is taken to be the main window's until the window manager
// has framed the window, which is then placed again by its own.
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

// A box's text with each word wider than width pixels broken into lines that
// fit: after the last "/" that fits, or else between two characters. Joined
// again without the breaks it is the text itself.
QString wrappedText(const QString& text, const QFontMetrics& metrics, int width);

// Qt's box wraps a long text at its spaces only and cuts off a long name
// without any; such names are broken into lines of the width Qt gives a long
// text (at most half the screen), so that all of the text shows.
void wrapLongText(QMessageBox& box);
