// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Display.h"

#include "Scoped.h"

namespace {

// Null when the system lacks the function, so the result is tested before each call. Function must
// match the real signature, since the casts check nothing.
template <class Function>
Function user32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

}  // namespace

int windowPixelsPerInch(HWND window)
{
    // Looked up once, on the first call; a null result is kept too.
    static const auto forWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    static const auto forSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    // A density of 0 counts as no answer and falls through to the next source, as a null window
    // does, so the result is always above 0.
    if (window && forWindow)
        if (const UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    if (forSystem)
        if (const UINT dpi = forSystem())
            return static_cast<int>(dpi);
    const ScopedGetDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

SIZE outerSize(SIZE client, DWORD style, DWORD extendedStyle, int pixelsPerInch)
{
    static const auto forDpi = user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT bounds{0, 0, client.cx, client.cy};
    if (!forDpi || !forDpi(&bounds, style, FALSE, extendedStyle, static_cast<UINT>(pixelsPerInch)))
        AdjustWindowRectEx(&bounds, style, FALSE, extendedStyle);
    // The frame grows outwards from the client area, so left and top can be negative: (-8, -31,
    // 308, 208) around 300 x 200 gives 316 x 239.
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}
