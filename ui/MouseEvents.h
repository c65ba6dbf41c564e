// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the picture's mouse handlers are told of a press or a movement, the
// same for every front end, which reads them from its toolkit's event.

// The mouse button of a press, and the keys and buttons held with it.
enum class MouseButton { Left, Right, Middle };
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;  // the buttons held
    bool right = false;
    bool middle = false;
    bool doubleClick = false;  // the press is the second of a double-click
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};
