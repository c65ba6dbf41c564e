// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which image of pennalo.exe's icon Windows takes for each size, as it
// chooses one for the title bar, the task bar and Explorer's views:
//
//   icon_probe.exe PENNALO.EXE
//
// prints "SIZE -> WIDTH HEIGHT BITS" for each size and exits 1 unless each of
// 16, 24, 32, 48 and 256 pixels finds an image of its own size in 32 bits,
// and the icon holds the 32-pixel image in 16 colours (4 bits) as well, for a
// display of 16 colours.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

struct Found {
    int width = 0;
    int height = 0;
    int bits = 0;
};

// The icon image Windows picks from the resource's group for the size, on
// the display of this session.
Found chosen(HMODULE program, int size)
{
    HRSRC group = FindResourceW(program, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    if (!group)
        return {};
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    if (!image)
        return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(program, image)));
    const DWORD length = SizeofResource(program, image);
    if (length >= 24 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        // A PNG image: its header gives the size, RGBA is 32 bits.
        auto big = [&](int at) { return (data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3]; };
        return {big(16), big(20), data[25] == 6 && data[24] == 8 ? 32 : 0};
    }
    if (length < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    return {static_cast<int>(header.biWidth), static_cast<int>(header.biHeight / 2), header.biBitCount};
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_probe.exe PENNALO.EXE\n");
        return 2;
    }
    HMODULE program = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!program) {
        std::fprintf(stderr, "icon_probe: cannot read %ls\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const int size : {16, 24, 32, 48, 256}) {
        const Found found = chosen(program, size);
        const bool ok = found.width == size && found.height == size && found.bits == 32;
        std::printf("%s %d -> %d %d %d\n", ok ? "ok  " : "FAIL", size, found.width, found.height, found.bits);
        failures += ok ? 0 : 1;
    }
    // The group's own list: width, height, colours, reserved, planes, bits,
    // bytes and id, 14 bytes each after a 6-byte header.
    HRSRC group = FindResourceW(program, L"MAINICON", MAKEINTRESOURCEW(14));
    const auto* directory = group ? static_cast<const BYTE*>(LockResource(LoadResource(program, group))) : nullptr;
    bool sixteen = false;
    for (int i = 0; directory && i < directory[4] + 256 * directory[5]; ++i) {
        const BYTE* entry = directory + 6 + 14 * i;
        sixteen = sixteen || (entry[0] == 32 && entry[1] == 32 && entry[6] + 256 * entry[7] == 4);
    }
    std::printf("%s the 32-pixel image in 16 colours\n", sixteen ? "ok  " : "FAIL");
    failures += sixteen ? 0 : 1;
    return failures ? 1 : 0;
}
