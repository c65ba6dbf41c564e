// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestFiles.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Gives tests scratch folders, whole-file reading and writing and a way to run commands on
// Windows, with paths held as UTF-8 strings. Paths go to the system in wide form through
// nativePath and come back through utf8, so names outside the ANSI code page survive both ways.
std::string utf8(const std::u8string& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

TempDir::TempDir()
{
    // The path GetTempPathW gives ends in a backslash, so the folder's name is appended to it
    // directly.
    wchar_t base[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, base))
        throw std::runtime_error("GetTempPathW failed");
    // Shared by every TempDir of the process, so that two made within the same clock tick still
    // get different names.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = std::wstring(base) + L"pennalo-io-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                                  + std::to_wstring(GetTickCount64() % 100000) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(name.c_str(), nullptr)) {
            path_ = utf8(fs::path(name).u8string());
            return;
        }
        // Only a name already taken is worth another try; after any other error a new name would
        // not help.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error("CreateDirectoryW failed");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Give back write access to files a test made read-only, then remove.
    for (auto it = fs::recursive_directory_iterator(nativePath(path_), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(nativePath(path_), ec);
}

std::set<std::string> TempDir::entries() const
{
    std::set<std::string> names;
    // The generic form has forward slashes, so a test can expect "a/b" here as on other systems.
    for (const auto& e : fs::recursive_directory_iterator(nativePath(path_)))
        names.insert(utf8(e.path().lexically_relative(nativePath(path_)).generic_u8string()));
    return names;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(nativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(nativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// std::system runs the command through cmd.exe, whose status is the program's.
int runCommand(const std::string& command)
{
    return std::system(command.c_str());
}
