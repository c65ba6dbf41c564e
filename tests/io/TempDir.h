// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, open to every user so
// that a child process running as an unprivileged user can reach it; removed
// with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Every entry below the folder, as paths relative to it.
    std::set<std::string> entries() const;

private:
    std::string path_;
};

// File names are UTF-8 throughout, on Windows too.
inline std::filesystem::path nativePath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Runs a command through the system's shell and gives its exit status, or -1
// when it did not end normally. nullDevice is where unwanted output goes.
int runCommand(const std::string& command);
#ifdef _WIN32
inline const std::string nullDevice = "NUL";
#else
inline const std::string nullDevice = "/dev/null";
#endif

// (Not on Windows.) Runs body in a forked child and returns what it wrote to the string it is
// given. When asked, the child first gives up root for the user and group
// 65534, whom file modes do stop, and limits the size of the files it may
// write (SIGXFSZ ignored, so the write itself fails).
struct ChildLimits {
    bool unprivileged = false;
    std::int64_t maxFileSize = -1;  // -1: no limit
};
std::string runInChild(const ChildLimits& limits, const std::function<std::string()>& body);
