// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SavePicture.h"

#include "Bmp.h"
#include "FileReplace.h"
#include "drawing/Errors.h"

namespace {

// Saves a picture by opening the replacement file, encoding the picture in memory, writing the
// three parts and committing. Each failed step becomes an exception, and the path is settled
// before the pixel copy is made.
EFCreateError createError(const std::string& path)
{
    return EFCreateError("Cannot create file " + path);
}

void writeAll(FileReplace& file, const std::uint8_t* data, std::size_t size)
{
    if (!file.write(data, size))
        throw EWriteError("Stream write error");
}

}  // namespace

void savePicture(const Picture& picture, const std::string& path)
{
    // A NUL inside the path would end the name early wherever it is passed as a C string.
    if (path.empty() || path.find('\0') != std::string::npos)
        throw createError(path);
    FileReplace file;
    if (!file.open(path))
        throw createError(path);

    // When this function leaves before the commit, the new file is removed.
    const BmpFile bmp = encodeBmp(picture);
    // The order of these writes is the file's layout, since offBits counts both headers before the
    // pixels.
    writeAll(file, bmp.fileHeader.data(), bmp.fileHeader.size());
    writeAll(file, bmp.infoHeader.data(), bmp.infoHeader.size());
    writeAll(file, bmp.pixels.data(), bmp.pixels.size());
    switch (file.commit()) {
    case FileReplace::Outcome::Done:
        return;
    case FileReplace::Outcome::CannotCreate:
        throw createError(path);
    case FileReplace::Outcome::WriteFailed:
        break;
    }
    throw EWriteError("Stream write error");
}
