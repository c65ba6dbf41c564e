// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Owners of what the Windows front end makes: a window, a GDI object (a font,
// a region), a window's device context. Each frees what it holds in its
// destructor, so that a constructor that throws part way leaves nothing
// behind and no object needs a release of its own.

#include <windows.h>

#include <utility>

// A window the program made. Before it is destroyed its object is cut off
// (GWLP_USERDATA cleared), so that the messages of the destruction reach no
// half-destroyed object and no handler of it runs: WM_DESTROY then posts no
// quit request either.
class ScopedWindow {
public:
    ScopedWindow() = default;
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;
    ~ScopedWindow() { reset(); }

    // Takes the window, as its window procedure hands it over at WM_NCCREATE.
    ScopedWindow& operator=(HWND window)
    {
        reset();
        window_ = window;
        return *this;
    }
    operator HWND() const { return window_; }
    HWND get() const { return window_; }

    // The window was destroyed by the system's own path (WM_NCDESTROY): there
    // is nothing left to destroy.
    void forget() { window_ = nullptr; }

    void reset()
    {
        if (!window_)
            return;
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(window_, nullptr));
    }

private:
    HWND window_ = nullptr;
};

// A font, brush or region, deleted with its owner.
template <class Handle>
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(Handle handle = nullptr) : handle_(handle) {}
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~ScopedGdiObject()
    {
        if (handle_)
            DeleteObject(handle_);
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_;
};
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// A window's device context (the screen's for no window), from GetDC to
// ReleaseDC, with one object selected into it for its lifetime if asked.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    ~ScopedGetDC()
    {
        if (!dc_)
            return;
        if (previous_)
            SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    void select(HGDIOBJ object) { previous_ = SelectObject(dc_, object); }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};
