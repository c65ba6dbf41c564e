// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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

// The bytes of an earlier file that a refused save must leave as they were.
inline const std::vector<std::uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

#ifndef _WIN32
// Every entry below dir, not following links, as paths relative to it: its
// kind and permission bits, and the bytes of a file or the target of a link.
std::map<std::string, std::string> snapshot(const std::string& dir);
// Which entries of two snapshots differ, by name only (contents are long):
// " missing NAME;", " changed NAME;", " new NAME;"; empty when none does.
std::string differences(const std::map<std::string, std::string>& want,
                        const std::map<std::string, std::string>& got);

// Gives up root for the user and group 65534, whom file modes do stop; false
// when that fails. Nothing to do when not root.
bool becomeUnprivileged();

// Runs body in a forked child and returns the text it gives (an exception's
// message after "the child failed: "). When asked, the child first enters a
// mount namespace of its own, so that its mounts vanish with it; gives up root
// (becomeUnprivileged); and limits the size of the files it may write (SIGXFSZ
// ignored, so the write itself fails).
struct ChildLimits {
    bool unprivileged = false;
    std::int64_t maxFileSize = -1;  // -1: no limit
    bool ownMountNamespace = false;
};
std::string runInChild(const ChildLimits& limits, const std::function<std::string()>& body);
#endif
