// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SavePicture.h"

#include "Bmp.h"
#include "drawing/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

EFCreateError createError(const std::string& path)
{
    return EFCreateError("Cannot create file " + path);
}

void writeAll(QSaveFile& file, const std::uint8_t* data, std::size_t size)
{
    const qint64 wanted = static_cast<qint64>(size);
    if (file.write(reinterpret_cast<const char*>(data), wanted) != wanted)
        throw EWriteError("Stream write error");
}

// Whether the name, after following every symbolic link, ends at something we
// must not replace by a regular file: a folder, a device, a pipe, a socket, or
// a chain of links that never ends.
bool unfitTarget(const QString& name)
{
    QFileInfo info(name);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    if (info.isSymLink())
        return true;
    return info.exists() && !info.isFile();
}

}  // namespace

void savePicture(const Picture& picture, const std::string& path)
{
    // File names are bytes here; a name that does not survive the round trip
    // through QString would be saved under another name, so it is refused.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (path.empty() || path.find('\0') != std::string::npos
        || QFile::encodeName(name).toStdString() != path)
        throw createError(path);
    if (unfitTarget(name))
        throw createError(path);

    // The temporary file beside the target takes the existing file's permission
    // bits; QSaveFile refuses an existing file that does not allow writing, and
    // follows symbolic links so that the link stays and its target is replaced.
    // When this function leaves without commit(), QSaveFile removes the temporary file.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw createError(path);

    const BmpFile bmp = encodeBmp(picture);
    writeAll(file, bmp.fileHeader.data(), bmp.fileHeader.size());
    writeAll(file, bmp.infoHeader.data(), bmp.infoHeader.size());
    writeAll(file, bmp.pixels.data(), bmp.pixels.size());
    // The name itself is only made when the complete file is put in place, so
    // a name the system refuses shows up here, as a failed rename.
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            throw createError(path);
        throw EWriteError("Stream write error");
    }
}
