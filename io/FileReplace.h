// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A new file written beside the one it is to replace, put in its place only
// when complete: until then, and whenever a step fails, the earlier file stays
// as it was and nothing is left beside it. The calls behind it are each
// system's own (FileReplace_posix.cpp, FileReplace_win.cpp); the file's content
// and the error texts are the caller's.
class FileReplace {
public:
    enum class Outcome {
        Done,
        CannotCreate,  // the name cannot be made or the existing file cannot be replaced
        WriteFailed,   // the data did not reach the disk
    };

    FileReplace();
    ~FileReplace();  // removes the new file if it was not put in place
    FileReplace(const FileReplace&) = delete;
    FileReplace& operator=(const FileReplace&) = delete;

    // Starts the new file for path (UTF-8). false when the name cannot be had:
    // a name the system cannot take as it stands, a target that is not a
    // regular file, a file or folder that does not allow writing, a file
    // another program holds.
    bool open(const std::string& path);
    // Writes all of the bytes in one write; false when the write fails or is short.
    bool write(const std::uint8_t* data, std::size_t size);
    // Flushes the new file to the disk and puts it in the target's place.
    Outcome commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
