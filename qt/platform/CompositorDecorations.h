// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QWindow;

// Whether the Wayland compositor offers to draw the windows' decorations: it
// announces the xdg-decoration manager (zxdg_decoration_manager_v1), which Qt
// then asks to decorate every window that has a frame. Asked on a connection
// of its own, made for the question and closed again. Nothing when the
// compositor cannot be asked: no client library, no compositor to reach, or a
// connection handed to the program in WAYLAND_SOCKET, which only Qt may take.
std::optional<bool> compositorOffersDecorations();

// Requests Qt has no call for, sent on the xdg_toplevel Qt made for a shown
// window of its Wayland platform. Each returns false, sending nothing, where
// the window has no such toplevel (another platform, not yet shown).

// Asks the compositor for its window menu at a point of the window (in Qt's
// pixels, from its top left), for the input event being handled.
bool showCompositorWindowMenu(QWindow& window, QPoint at);

// Tells the compositor the sizes the window may take in its normal state.
bool setCompositorSizeLimits(QWindow& window, QSize minimum, QSize maximum);
