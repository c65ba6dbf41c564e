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
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int PictureLeft = 16, PictureTop = 16, PictureWidth = 609, PictureHeight = 369;
constexpr int ClientWidth = 646, ClientHeight = 473;

enum class Figure { None, Line, Rectangle, Ellipse };

struct State {
    Figure figure = Figure::None;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{PictureWidth} * PictureHeight);
    bool drawing = false;
    bool altSeen = false;
    POINT anchor{}, last{};
};

State state;

void xorPixel(int x, int y)
{
    if (x >= 0 && y >= 0 && x < PictureWidth && y < PictureHeight)
        state.pixels[static_cast<std::size_t>(y) * PictureWidth + static_cast<std::size_t>(x)] ^= 0xFFFFFFu;
}

// The ellipse in the box, row by row: each half of a row XORs the columns from
// its own edge to where the next row nearer the middle begins, so that the
// outline is closed and no pixel is XORed twice.
void xorEllipse(int left, int top, int right, int bottom)
{
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0 + 0.5, b = (bottom - top) / 2.0 + 0.5;
    auto half = [&](int y) {
        const double d = (y - cy) / b;
        return d * d >= 1 ? -1.0 : a * std::sqrt(1 - d * d);
    };
    for (int y = top; y <= bottom; ++y) {
        const double h = half(y);
        const double nearer = y < cy ? half(y + 1) : y > cy ? half(y - 1) : h;
        const int outer = static_cast<int>(cx - h + 0.5), inner = static_cast<int>(cx - nearer + 0.5);
        const int from = std::max(outer, left), to = std::max({inner - 1, from, left});
        const int mirror = left + right;
        for (int x = from; x <= to && x <= mirror - x; ++x) {
            xorPixel(x, y);
            if (mirror - x != x)
                xorPixel(mirror - x, y);
        }
    }
}

// A one-pixel line without its end point, or a rectangle's or an ellipse's
// outline in the box with its larger column and row left out, from the anchor
// to `to`.
void xorFigure(POINT to)
{
    const POINT from = state.anchor;
    if (state.figure == Figure::Line) {
        int x = from.x, y = from.y;
        const int dx = std::abs(to.x - x), dy = -std::abs(to.y - y);
        const int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
        int error = dx + dy;
        while (x != to.x || y != to.y) {
            xorPixel(x, y);
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
        return;
    }
    const int left = std::min(from.x, to.x), right = std::max(from.x, to.x) - 1;
    const int top = std::min(from.y, to.y), bottom = std::max(from.y, to.y) - 1;
    if (right < left || bottom < top)
        return;
    if (state.figure == Figure::Ellipse) {
        xorEllipse(left, top, right, bottom);
        return;
    }
    for (int x = left; x <= right; ++x) {
        xorPixel(x, top);
        if (bottom != top)
            xorPixel(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        xorPixel(left, y);
        if (right != left)
            xorPixel(right, y);
    }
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
        state.figure = std::strcmp(argv[1], "line") == 0        ? Figure::Line
                       : std::strcmp(argv[1], "rectangle") == 0 ? Figure::Rectangle
                       : std::strcmp(argv[1], "ellipse") == 0   ? Figure::Ellipse
                                                                : Figure::None;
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
