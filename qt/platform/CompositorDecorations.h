// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// Whether the Wayland compositor offers to draw the windows' decorations: it
// announces the xdg-decoration manager (zxdg_decoration_manager_v1), which Qt
// then asks to decorate every window that has a frame. Asked on a connection
// of its own, made for the question and closed again. Nothing when the
// compositor cannot be asked: no client library, no compositor to reach, or a
// connection handed to the program in WAYLAND_SOCKET, which only Qt may take.
std::optional<bool> compositorOffersDecorations();
