// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The safe replace on QSaveFile: the temporary file beside the target takes
// the existing file's permission bits; QSaveFile refuses an existing file that
// does not allow writing, follows symbolic links so that the link stays and
// its target is replaced, and removes the temporary file unless committed.

#include "FileReplace.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <optional>

struct FileReplace::Impl {
    std::optional<QSaveFile> file;
};

namespace {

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

FileReplace::FileReplace() : impl_(std::make_unique<Impl>()) {}

FileReplace::~FileReplace() = default;

bool FileReplace::open(const std::string& path)
{
    // File names are bytes here; a name that does not survive the round trip
    // through QString would be saved under another name, so it is refused.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (QFile::encodeName(name).toStdString() != path || unfitTarget(name))
        return false;
    impl_->file.emplace(name);
    return impl_->file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool FileReplace::write(const std::uint8_t* data, std::size_t size)
{
    const qint64 wanted = static_cast<qint64>(size);
    return impl_->file->write(reinterpret_cast<const char*>(data), wanted) == wanted;
}

FileReplace::Outcome FileReplace::commit()
{
    // The name itself is only made when the complete file is put in place, so
    // a name the system refuses shows up here, as a failed rename.
    if (impl_->file->commit())
        return Outcome::Done;
    return impl_->file->error() == QFileDevice::RenameError ? Outcome::CannotCreate : Outcome::WriteFailed;
}
