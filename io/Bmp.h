// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Picture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The picture as a Windows bitmap file, always in the 32-bit form: the file
// header, the information header and the pixel block, rows bottom-up, each
// pixel as blue, green, red, 0. The three parts are kept apart so that saving
// writes each of them in one write.
struct BmpFile {
    static constexpr std::size_t FileHeaderSize = 14;
    static constexpr std::size_t InfoHeaderSize = 40;

    std::array<std::uint8_t, FileHeaderSize> fileHeader{};
    std::array<std::uint8_t, InfoHeaderSize> infoHeader{};
    std::vector<std::uint8_t> pixels;

    // The whole file, headers and pixels in order.
    std::vector<std::uint8_t> bytes() const;
};

// Throws EOutOfResources ("Out of system resources") when the memory for the
// pixel copy cannot be had. The picture is only read.
BmpFile encodeBmp(const Picture& picture);
