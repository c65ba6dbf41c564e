// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigurationLoading::FontConfigurationLoading()
{
    try {
        loading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit loads the configuration itself when it first needs it.
    }
}

FontConfigurationLoading::~FontConfigurationLoading()
{
    wait();
}

void FontConfigurationLoading::wait()
{
    if (loading_.joinable())
        loading_.join();
}
