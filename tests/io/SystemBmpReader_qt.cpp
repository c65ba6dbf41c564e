// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemBmpReader.h"

#include <QByteArray>
#include <QImage>

// Decodes the BMP bytes in memory through QImage and copies the pixels out top row first; bytes Qt
// cannot load give nullopt.
std::optional<DecodedImage> decodeWithSystemReader(const std::vector<std::uint8_t>& file)
{
    QImage image;
    if (!image.loadFromData(QByteArray(reinterpret_cast<const char*>(file.data()), file.size()), "BMP"))
        return std::nullopt;
    DecodedImage decoded{image.width(), image.height(), {}};
    // pixel() returns alpha in the top byte, which the mask clears: 0xFF123456 becomes 0x00123456.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            decoded.rgb.push_back(image.pixel(x, y) & 0xFFFFFF);
    return decoded;
}
