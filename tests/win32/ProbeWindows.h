// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the test probes read of another program's windows: a window's text and
// class, in the forms the probes print, and the height of "0" in the font the
// program lays itself out by; and the DPI awareness that makes a probe's
// numbers device pixels. One copy for every probe, so that they all read a
// window the same way.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

// The probe's own numbers in device pixels, as the program's: DPI-aware per
// monitor where the system knows it, else system-aware.
inline void useDevicePixels()
{
    using AwarenessFunction = BOOL(WINAPI*)(HANDLE);
    auto aware = reinterpret_cast<AwarenessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // -4: DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2.
    if (!aware || !aware(reinterpret_cast<HANDLE>(-4)))
        SetProcessDPIAware();
}

inline std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// A hung program's window answers nothing; the probe gives up after two seconds.
inline std::wstring textOf(HWND window)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

inline std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// "0" in the window's font at the density, measured as the program measures it.
inline int zeroHeight(int dpi)
{
    HFONT font = CreateFontW(-MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                             DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"0", 1, &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cy;
}

}  // namespace probe
