// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Image1 on Windows: a child window of its own class that holds the one
// picture and shows it pixel for pixel, and hands presses and movements to the
// window's handlers in picture coordinates. What it implements of the shared
// contract: the picture made white at the control's size at its first request
// (drawing/Surface.h's PictureOnRequest), the capture a left press takes, the change
// notices turned into repaints of the changed blocks (those of one mouse
// handler marked together when it returns). It leaves out everything
// the drawing core decides: which pixels change and what a press or a
// movement does.
//
// Capture: a left press on the picture takes the mouse capture (SetCapture)
// until the left button is released, so movements and presses of the other
// buttons anywhere then arrive, with coordinates that may lie outside the
// picture. Right and middle presses take none. WM_CANCELMODE, which the error
// handler sends before it shows the box, ends it too.
//
// One picture pixel is one device pixel: the program is DPI-aware per
// monitor, so client coordinates are device pixels.

#include "drawing/Canvas.h"
#include "drawing/Surface.h"
#include "ui/MouseEvents.h"

#include "Scoped.h"
#include "WindowClass.h"

#include <windows.h>

#include <functional>
#include <vector>

class PictureControl {
public:
    PictureControl() = default;
    PictureControl(const PictureControl&) = delete;
    PictureControl& operator=(const PictureControl&) = delete;

    // Makes the control's window, child of parent, hidden until the parent shows.
    void create(HWND parent, int id);
    HWND handle() const { return window_; }

    // The drawing surface; the first request makes the picture, white, at the
    // control's current client size. Throws EOutOfResources when it cannot be made.
    Canvas& canvas();

    bool holdsCapture() const { return window_ && GetCapture() == window_; }

    std::function<void(MouseButton button, ShiftState shift, int x, int y)> onMouseDown;
    std::function<void(ShiftState shift, int x, int y)> onMouseMove;

private:
    friend LRESULT CALLBACK windowProcedure<PictureControl>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void press(MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick);
    void mark(const std::vector<TRect>& blocks);
    void markHeld();
    void paint();

    // Holds the marks while it lives (the control's mouse handlers), and
    // marks them when it ends.
    class HeldMarks {
    public:
        explicit HeldMarks(PictureControl& control);
        ~HeldMarks();
        HeldMarks(const HeldMarks&) = delete;
        HeldMarks& operator=(const HeldMarks&) = delete;

    private:
        PictureControl& control_;
    };

    ScopedWindow window_;
    PictureOnRequest picture_;
    ScopedRegion held_;
    int holding_ = 0;
};
