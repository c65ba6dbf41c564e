// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the Windows program's movement benchmark: the least a plain
// Win32 program does to show a rubber band in a window of pennalo.exe's size.
// One top-level window (pennalo.exe's frame style and client size, at its
// place), and in it, where pennalo.exe has its picture, a 609 x 369 32-bit
// DIB (black, top row and left column white, as pennalo.exe's picture starts)
// painted with SetDIBitsToDevice. No controls, no child windows.
//
//   floor_win32.exe [line | rectangle | ellipse]
//
// floor_win32_keystate.exe, built from the same source, also reads the Alt
// key's state (GetKeyState) at each movement, as pennalo.exe does for its
// handlers' shift state: the cost of that one call beside the floor.
//
// With a figure named, a left press fixes the anchor and the next one leaves
// the figure; in between, each movement XORs the figure (one-pixel outline,
// white, plain loops) at its old extent and at its new one, and invalidates
// only those two boxes; WM_PAINT copies the update rectangle's rows of the DIB
// in one SetDIBitsToDevice.
#include "bench/FloorFigures.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int PictureLeft = 16, PictureTop = 16, PictureWidth = 609, PictureHeight = 369;
constexpr int ClientWidth = 646, ClientHeight = 473;

using floorfigures::Figure;

struct State {
    Figure figure = Figure::None;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{PictureWidth} * PictureHeight);
    bool drawing = false;
    bool altSeen = false;
    POINT anchor{}, last{};
};

State state;

void xorFigure(POINT to)
{
    const floorfigures::Pixels pixels{state.pixels.data(), PictureWidth, PictureHeight, PictureWidth};
    floorfigures::xorFigure(pixels, state.figure, state.anchor.x, state.anchor.y, to.x, to.y);
}

// The figure's bounding box from the anchor to `to`, both ends included, in
// client coordinates.
void invalidateFigure(HWND window, POINT to)
{
    const RECT box{PictureLeft + std::min(state.anchor.x, to.x), PictureTop + std::min(state.anchor.y, to.y),
                   PictureLeft + std::max(state.anchor.x, to.x) + 1, PictureTop + std::max(state.anchor.y, to.y) + 1};
    InvalidateRect(window, &box, FALSE);
}

void paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const RECT picture{PictureLeft, PictureTop, PictureLeft + PictureWidth, PictureTop + PictureHeight};
    RECT area;
    if (IntersectRect(&area, &ps.rcPaint, &picture)) {
        // The area's rows as a top-down DIB of their own, starting at its top row.
        const int top = area.top - PictureTop, rows = area.bottom - area.top;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = PictureWidth;
        info.bmiHeader.biHeight = -rows;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(area.right - area.left),
                          static_cast<DWORD>(rows), area.left - PictureLeft, 0, 0, static_cast<UINT>(rows),
                          &state.pixels[static_cast<std::size_t>(top) * PictureWidth], &info, DIB_RGB_COLORS);
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        if (state.figure != Figure::None) {
            state.drawing = !state.drawing;
            state.anchor = state.last = POINT{GET_X_LPARAM(lParam) - PictureLeft, GET_Y_LPARAM(lParam) - PictureTop};
        }
        return 0;
    case WM_MOUSEMOVE:
#ifdef FLOOR_READS_KEY_STATE
        if (GetKeyState(VK_MENU) < 0)
            state.altSeen = true;
#endif
        if (state.drawing) {
            const POINT to{GET_X_LPARAM(lParam) - PictureLeft, GET_Y_LPARAM(lParam) - PictureTop};
            xorFigure(state.last);
            xorFigure(to);
            invalidateFigure(window, state.last);
            invalidateFigure(window, to);
            state.last = to;
        }
        return 0;
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        state.figure = floorfigures::figureNamed(argv[1]);
    for (int x = 0; x < PictureWidth; ++x)
        state.pixels[static_cast<std::size_t>(x)] = 0xFFFFFFu;
    for (int y = 0; y < PictureHeight; ++y)
        state.pixels[static_cast<std::size_t>(y) * PictureWidth] = 0xFFFFFFu;

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"PennaloFloor";
    if (!RegisterClassExW(&windowClass))
        return 1;
    // pennalo.exe's frame: fixed size, a minimise box, its client size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_MINIMIZEBOX;
    RECT outer{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Floor", style, 192, 114, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
