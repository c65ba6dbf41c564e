// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The safe replace with the POSIX calls: the new file is made under a
// temporary name in the folder of the file it replaces, written, flushed to
// the disk and then renamed over it, so that the name always holds either the
// whole earlier file or the whole new one. A symbolic link is followed to the
// file it names, which is replaced while the link stays. The replaced file's
// permission bits are kept exactly; a new file gets 0666 less the umask. An
// existing file that does not allow writing is refused, though its folder
// would let it be renamed over, because the user made it read-only.

#include "FileReplace.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct FileReplace::Impl {
    std::string target;     // the file to replace, links followed
    std::string temporary;  // the new file beside it, empty once renamed or removed
    int fd = -1;

    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        temporary.clear();
    }
};

namespace {

// Linux follows 40 links in a path; a longer chain no program could open.
constexpr int MaxLinks = 40;

// File names are bytes on these systems, but every name the program is given
// comes from text; a name that is not well-formed UTF-8 would show as another
// name in every file manager, so it is refused. Overlong forms, surrogates and
// code points above U+10FFFF are not well-formed.
bool wellFormedUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        std::size_t length;
        char32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (byte(i + k) & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name ends at, every symbolic link on the way followed; empty for
// a chain longer than the system follows or a link that cannot be read. A link
// to a missing file gives the missing name, where the new file is then made.
std::string followLinks(std::string path)
{
    for (int depth = 0; depth <= MaxLinks; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(size));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return {};
}

// A new name beside the target, made with O_EXCL so that nothing already
// there is touched. The target's own name with a suffix, as other programs
// do, unless that would pass the system's limit for one name.
int createBeside(const std::string& target, std::string& made)
{
    thread_local std::mt19937_64 random(std::random_device{}()
                                        ^ static_cast<std::uint64_t>(::getpid())
                                        ^ static_cast<std::uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::string folder = folderOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    const std::string stem = base.size() + 7 <= NAME_MAX ? base : std::string(".pennalo");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%06llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFF));
        made = folder + "/" + stem + suffix;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

FileReplace::FileReplace() : impl_(std::make_unique<Impl>()) {}

FileReplace::~FileReplace()
{
    impl_->discard();
}

bool FileReplace::open(const std::string& path)
{
    impl_->discard();
    if (path.empty() || !wellFormedUtf8(path))
        return false;
    impl_->target = followLinks(path);
    if (impl_->target.empty())
        return false;

    struct stat existing {};
    const bool replacing = ::stat(impl_->target.c_str(), &existing) == 0;
    if (replacing) {
        // A folder, a device, a pipe or a socket is not replaced by a file.
        if (!S_ISREG(existing.st_mode) || ::access(impl_->target.c_str(), W_OK) != 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }

    impl_->fd = createBeside(impl_->target, impl_->temporary);
    if (impl_->fd < 0) {
        impl_->temporary.clear();
        return false;
    }
    if (replacing && ::fchmod(impl_->fd, existing.st_mode & 07777) != 0) {
        impl_->discard();
        return false;
    }
    return true;
}

bool FileReplace::write(const std::uint8_t* data, std::size_t size)
{
    if (impl_->fd < 0)
        return false;
    // The system may take fewer bytes than asked; the rest go in further calls
    // until it refuses, as when the disk is full.
    while (size > 0) {
        const ssize_t written = ::write(impl_->fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

FileReplace::Outcome FileReplace::commit()
{
    if (impl_->fd < 0)
        return Outcome::WriteFailed;
    // A file that may not be on the disk is not put in place; a file system
    // that cannot flush (some special ones) is no failure.
    const bool flushed = ::fdatasync(impl_->fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int fd = impl_->fd;
    impl_->fd = -1;
    // Network file systems report a failed write as late as the close.
    if (::close(fd) != 0 && errno != EINTR) {
        impl_->discard();
        return Outcome::WriteFailed;
    }
    if (!flushed) {
        impl_->discard();
        return Outcome::WriteFailed;
    }
    // The name the user gave is only made now, so a name the system refuses
    // shows up here, as a failed rename.
    if (::rename(impl_->temporary.c_str(), impl_->target.c_str()) != 0) {
        impl_->discard();
        return Outcome::CannotCreate;
    }
    impl_->temporary.clear();
    return Outcome::Done;
}
