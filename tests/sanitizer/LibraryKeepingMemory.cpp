// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that does what a graphics driver does: it allocates, and keeps a
// pointer to what it allocated in its own globals only, for as long as it is
// loaded.

#include <cstdlib>

extern "C" {

// Visible, so that the compiler keeps the store.
void* pennaloKeptByLibrary = nullptr;

void pennaloKeepSomeMemory()
{
    pennaloKeptByLibrary = std::malloc(128);
}

}
