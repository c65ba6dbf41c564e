// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The display's density as Windows reports it to a DPI-aware program, from the
// newest call the system has: GetDpiForWindow and AdjustWindowRectExForDpi
// (Windows 10 1607), looked up at run time since older systems and wine may
// lack them, else the screen's LOGPIXELSY. What it implements of the shared
// contract: the pixels per inch that the scaling rule (ui/Scaling.h) turns
// into the window's font, and the frame around the client area the rule
// gives. What it leaves out: the rule itself.

#include <windows.h>

int windowPixelsPerInch(HWND window);

// The outer size of a window with that client size, style and density.
SIZE outerSize(SIZE client, DWORD style, DWORD extendedStyle, int pixelsPerInch);
