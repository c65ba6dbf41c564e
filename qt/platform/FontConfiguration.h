// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Reading the system's font configuration (fontconfig parses every file of
// its configuration at start) is the largest single piece of work before the
// window shows; the toolkit does it on first use of a font, on the main
// thread. This object does it on a thread of its own from its construction,
// beside the connection to the display, and wait() returns once it is done.
// Qt then finds the configuration loaded; nothing else changes.
class FontConfigurationLoading {
public:
    FontConfigurationLoading();
    ~FontConfigurationLoading();
    FontConfigurationLoading(const FontConfigurationLoading&) = delete;
    FontConfigurationLoading& operator=(const FontConfigurationLoading&) = delete;

    void wait();

private:
    std::thread loading_;
};
