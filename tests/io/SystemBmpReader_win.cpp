// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemBmpReader.h"

#include <windows.h>

#include <cstring>
#include <string>

// LoadImageW reads bitmaps from files only, so the bytes go through one.
std::optional<DecodedImage> decodeWithSystemReader(const std::vector<std::uint8_t>& file)
{
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    // With 0 as its number argument, GetTempFileNameW creates an empty file to reserve the name,
    // so the file already exists before the next call overwrites it.
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"bmp", 0, name))
        return std::nullopt;
    const HANDLE out = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool stored = out != INVALID_HANDLE_VALUE
                        && WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr)
                        && written == file.size();
    // The handle was opened with no sharing, so LoadImageW could not open the file until it is
    // closed.
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    const HANDLE loaded = stored ? LoadImageW(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)
                                 : nullptr;
    // The loaded bitmap lives in memory, so the file can go at once, and it goes whether or not
    // the load succeeded.
    DeleteFileW(name);
    if (!loaded)
        return std::nullopt;

    const HBITMAP bitmap = static_cast<HBITMAP>(loaded);
    DIBSECTION section{};
    std::optional<DecodedImage> decoded;
    // GetObjectW fills a whole DIBSECTION only for a DIB section. The loop below steps four bytes
    // a pixel, so any other depth gives nullopt.
    if (GetObjectW(bitmap, sizeof section, &section) == sizeof section && section.dsBm.bmBitsPixel == 32
        && section.dsBm.bmBits) {
        const int width = section.dsBm.bmWidth;
        const int height = section.dsBm.bmHeight;
        // A positive biHeight means the bottom row is stored first: with height 3, y = 0 reads
        // stored row 2.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        decoded = DecodedImage{width, height, {}};
        const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = bits + static_cast<std::size_t>(bottomUp ? height - 1 - y : y)
                                                 * section.dsBm.bmWidthBytes;
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + 4 * x, 4);  // blue, green, red, unused
                // Read as a little-endian number, the bytes 56 34 12 00 give 0x00123456; the mask
                // clears the unused fourth byte.
                decoded->rgb.push_back(pixel & 0xFFFFFF);
            }
        }
    }
    // The bits belong to the bitmap, so it is deleted only after they are copied.
    DeleteObject(bitmap);
    return decoded;
}
