// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureControl.h"

#include "Scoped.h"

#include "drawing/Errors.h"

#include <windowsx.h>

#include <vector>

namespace {

constexpr wchar_t ClassName[] = L"PennaloPicture";

// The block of rows [top, bottom) of the picture as the DIB that SetDIBitsToDevice
// reads: 32-bit top-down rows, exactly as the raster stores them (0x..RRGGBB).
BITMAPINFO rowsInfo(const Picture& picture, int rows)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -rows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The keys and buttons Windows reports with a mouse message (MK_SHIFT,
// MK_CONTROL, MK_LBUTTON, ...); Alt is read from the keyboard's state.
ShiftState shiftState(WPARAM keys, bool doubleClick)
{
    ShiftState state;
    state.shift = (keys & MK_SHIFT) != 0;
    state.ctrl = (keys & MK_CONTROL) != 0;
    state.alt = GetKeyState(VK_MENU) < 0;
    state.left = (keys & MK_LBUTTON) != 0;
    state.right = (keys & MK_RBUTTON) != 0;
    state.middle = (keys & MK_MBUTTON) != 0;
    state.doubleClick = doubleClick;
    return state;
}

}  // namespace

void PictureControl::create(HWND parent, int id)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    registerClassOnce(instance, ClassName, windowProcedure<PictureControl>, [](WNDCLASSEXW& windowClass) {
        // Both presses of a double-click count, so the second one is asked for as such.
        // No background brush: the picture covers the whole control.
        windowClass.style = CS_DBLCLKS;
    });
    // The window procedure hands the window to window_ at WM_NCCREATE.
    CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (!window_)
        throw EOutOfResources("Out of system resources");
}

Canvas& PictureControl::canvas()
{
    RECT client{};
    GetClientRect(window_, &client);
    return picture_.canvas(client.right, client.bottom, [this](Surface& made) {
        // Only the blocks an operation may have changed are marked; Windows
        // gathers the marks until the event loop is idle and paints them once.
        made.canvas().setChangeListener([this, changed = &made.canvas()] { mark(changed->changedRegion()); });
        InvalidateRect(window_, nullptr, FALSE);
    });
}

// The blocks are joined into one region and marked at once: each mark is a
// request to the window system's server (wine's wineserver), and a figure's
// blocks are up to a few dozen. While the control's own mouse handler runs,
// the region is held and marked once when it returns: a movement's rubber
// band is two operations, the old figure drawn again and the new one.
void PictureControl::mark(const std::vector<TRect>& blocks)
{
    if (blocks.empty())
        return;
    if (!held_)
        held_ = ScopedRegion(CreateRectRgn(0, 0, 0, 0));
    const ScopedRegion block(CreateRectRgn(0, 0, 0, 0));
    if (!held_ || !block) {
        // Without regions, each block on its own, at once.
        markHeld();
        for (const TRect& b : blocks) {
            const RECT area{b.Left, b.Top, b.Right, b.Bottom};
            InvalidateRect(window_, &area, FALSE);
        }
        return;
    }
    for (const TRect& b : blocks) {
        SetRectRgn(block.get(), b.Left, b.Top, b.Right, b.Bottom);
        CombineRgn(held_.get(), held_.get(), block.get(), RGN_OR);
    }
    if (holding_ == 0)
        markHeld();
}

void PictureControl::markHeld()
{
    if (held_ && window_)
        InvalidateRgn(window_, held_.get(), FALSE);
    held_ = ScopedRegion();
}

PictureControl::HeldMarks::HeldMarks(PictureControl& control) : control_(control)
{
    ++control_.holding_;
}

// Each handler's end marks what is held, even within another handler (a box's
// own loop), so that none of its changes wait for the outer one to end.
PictureControl::HeldMarks::~HeldMarks()
{
    --control_.holding_;
    control_.markHeld();
}

LRESULT PictureControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(window_);
        press(MouseButton::Left, wParam, lParam, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        press(MouseButton::Right, wParam, lParam, message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        press(MouseButton::Middle, wParam, lParam, message == WM_MBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window_)
            ReleaseCapture();
        return 0;
    case WM_MOUSEMOVE:
        // Positions come as signed 16-bit client coordinates, negative to the
        // left of and above the control while it holds the capture.
        if (onMouseMove) {
            const HeldMarks held(*this);
            onMouseMove(shiftState(wParam, false), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        }
        return 0;
    case WM_CANCELMODE:
        // Sent before an error box shows: what has changed is painted under it.
        markHeld();
        if (GetCapture() == window_)
            ReleaseCapture();
        return 0;
    case WM_SETCURSOR:
        // The class's arrow, set once: the default handling asks the parent
        // window first, which under wine sets it too.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window_.get()) {
            SetCursor(reinterpret_cast<HCURSOR>(GetClassLongPtrW(window_, GCLP_HCURSOR)));
            return TRUE;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    case WM_NCDESTROY:
        window_.forget();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void PictureControl::press(MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick)
{
    if (onMouseDown) {
        const HeldMarks held(*this);
        onMouseDown(button, shiftState(wParam, doubleClick), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    }
}

// Copies the marked blocks, and only those, from the raster's memory as it
// is: in one call over the box around them, which the paint's clipping (the
// marked region) cuts down to the blocks.
void PictureControl::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (const Surface* surface = picture_.surface()) {
        const Picture& picture = surface->picture();
        const RECT whole{0, 0, picture.Width(), picture.Height()};
        if (RECT area; IntersectRect(&area, &paint.rcPaint, &whole)) {
            // The box's rows as a DIB of their own, starting at its top row,
            // so that no bottom-up or top-down reading of the source rows matters.
            const int rows = area.bottom - area.top;
            const BITMAPINFO info = rowsInfo(picture, rows);
            SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(area.right - area.left),
                              static_cast<DWORD>(rows), area.left, 0, 0, static_cast<UINT>(rows),
                              picture.row(area.top), &info, DIB_RGB_COLORS);
        }
    }
    EndPaint(window_, &paint);
}
