// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A BMP file as a reader that is not ours sees it: Qt's in the Qt build,
// Windows' own (LoadImageW) in the Windows one. Pixels top row first, each
// 0x00RRGGBB.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

std::optional<DecodedImage> decodeWithSystemReader(const std::vector<std::uint8_t>& file);
