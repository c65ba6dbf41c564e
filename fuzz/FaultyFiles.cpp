// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FaultyFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

namespace faults {
namespace {

// Stands in for the C library's file calls and for operator new by defining the same names, and
// makes a chosen one fail. arm() resets the shared state and stores the plan; from then on an open
// below the folder marks its descriptor, and later calls on marked descriptors, links and renames
// onto paths below the folder, and allocations are counted by kind. The planned call reports its
// error or a short write, and the others go on to the real function. disarm() tells whether the
// fault struck, and the counts stay readable until the next arm().
struct State {
    bool armed = false;
    // A fixed buffer, so that keeping and comparing the folder adds no allocation to those being
    // counted.
    char folder[4096] = {};
    std::size_t folderLength = 0;
    bool relativeBelow = false;
    Plan plan;
    bool fired = false;
    std::array<int, static_cast<int>(Call::Count)> counts{};
    std::size_t written = 0;  // bytes taken by the watched files, for the full disk
    // The watched descriptors; a fixed table, so that watching never allocates.
    std::array<bool, 1024> watched{};
};

// Built at first use, so a hook that runs before this file's other statics are set up still finds
// it.
State& state()
{
    static State s;
    return s;
}

// Compares text only, resolving no links or dots. The character after the prefix must end a path
// component: with the folder /a/b, both /a/b and /a/b/c match but /a/bc does not. The folder is
// therefore given without a trailing slash.
bool below(const char* path)
{
    const State& s = state();
    if (!s.armed || !path)
        return false;
    if (path[0] != '/')
        return s.relativeBelow;
    return std::strncmp(path, s.folder, s.folderLength) == 0
           && (path[s.folderLength] == '/' || path[s.folderLength] == '\0');
}

// Descriptors beyond the table count as unwatched, so their calls pass through untouched.
bool watched(int fd)
{
    const State& s = state();
    return s.armed && fd >= 0 && static_cast<std::size_t>(fd) < s.watched.size() && s.watched[fd];
}

// Counts the call; true when it is the one that fails.
bool failsNow(Call call)
{
    State& s = state();
    // Counted before the plan is checked, so seen() includes calls of other kinds and those after
    // the fault. The count starts at 1: with nth 2 the first call passes, the second fails and the
    // third passes again.
    const int n = ++s.counts[static_cast<int>(call)];
    if (s.fired || s.plan.call != call || n != s.plan.nth)
        return false;
    s.fired = true;
    return true;
}

// RTLD_NEXT looks past this object; an ordinary lookup could find the replacement itself and
// recurse without end.
template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenAt = int (*)(int, const char*, int, ...);
using Write = ssize_t (*)(int, const void*, size_t);
using Sync = int (*)(int);
using LinkAt = int (*)(int, const char*, int, const char*, int);
using Rename = int (*)(const char*, const char*);
using RenameAt = int (*)(int, const char*, int, const char*);
using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);
using Close = int (*)(int);
using Chmod = int (*)(int, mode_t);

int openBelow(int dirfd, const char* path, int flags, mode_t mode)
{
    static const auto openat = real<OpenAt>("openat");
    // Only paths resolved from the working directory are considered; an open relative to another
    // directory descriptor is neither counted nor watched.
    const bool mine = dirfd == AT_FDCWD && below(path);
    if (mine && failsNow(Call::Open)) {
        errno = state().plan.error;
        return -1;
    }
    const int fd = openat(dirfd, path, flags, mode);
    if (mine && fd >= 0 && static_cast<std::size_t>(fd) < state().watched.size())
        state().watched[fd] = true;
    return fd;
}

// The caller passes a mode only with these flags, so reading one otherwise would take an argument
// that is not there. O_TMPFILE shares bits with O_DIRECTORY, hence the comparison with the whole
// mask.
mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int syncing(const char* name, int fd)
{
    // Looked up at each call: a static here would bind fsync and fdatasync to whichever came
    // first.
    const auto call = real<Sync>(name);
    if (watched(fd) && failsNow(Call::Sync)) {
        errno = state().plan.error;
        return -1;
    }
    return call(fd);
}

// Judges a rename by its target alone. On true errno is set and the caller skips the real call, so
// both names stay as they were.
bool renameFails(const char* to)
{
    if (!below(to) || !failsNow(Call::Rename))
        return false;
    errno = state().plan.error;
    return true;
}

}  // namespace

void arm(const std::string& folder, const Plan& plan, bool relativeBelow)
{
    State& s = state();
    // Also clears the descriptor table, so files opened before arming are not watched, and keeps
    // counting off until the last line sets armed.
    s = State{};
    s.relativeBelow = relativeBelow;
    std::strncpy(s.folder, folder.c_str(), sizeof s.folder - 1);
    s.folderLength = std::strlen(s.folder);
    s.plan = plan;
    s.armed = true;
}

// Leaves counts and marks in place. A descriptor closed while disarmed keeps its mark until arm()
// clears the table.
bool disarm()
{
    State& s = state();
    s.armed = false;
    return s.fired;
}

int seen(Call call)
{
    return state().counts[static_cast<int>(call)];
}

}  // namespace faults

using namespace faults;

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openBelow(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openBelow(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openBelow(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openBelow(dirfd, path, flags, mode);
}

// With fortified headers, glibc turns an open without a mode into these entry points, so they need
// the same treatment.
int __open_2(const char* path, int flags) { return openBelow(AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return openBelow(AT_FDCWD, path, flags, 0); }

ssize_t write(int fd, const void* data, size_t size)
{
    static const auto call = real<Write>("write");
    if (!watched(fd))
        return call(fd, data, size);
    State& s = state();
    if (s.plan.call == Call::FullDisk) {
        ++s.counts[static_cast<int>(Call::FullDisk)];
        // The room is shared by all watched files and never given back. With diskBytes 100 and 90
        // written, a write of 30 is cut to 10 and the next one fails with ENOSPC, as does each
        // later non-empty one. The comparison keeps the unsigned difference from wrapping.
        const std::size_t room = s.plan.diskBytes > s.written ? s.plan.diskBytes - s.written : 0;
        if (room == 0 && size > 0) {
            s.fired = true;
            errno = ENOSPC;
            return -1;
        }
        if (size > room) {
            s.fired = true;
            size = room;
        }
    } else if (failsNow(Call::Write)) {
        if (s.plan.shortBy == 0 || size == 0) {
            errno = s.plan.error;
            return -1;
        }
        // At least one byte is left to write: size 10 with shortBy 4 gives 6, and size 3 with
        // shortBy 8 gives 1.
        size -= std::min(size - 1, s.plan.shortBy);
    }
    const ssize_t done = call(fd, data, size);
    // Adds what the real call accepted, which may be less than was asked for.
    if (done > 0)
        s.written += static_cast<std::size_t>(done);
    return done;
}

int fsync(int fd) { return syncing("fsync", fd); }
int fdatasync(int fd) { return syncing("fdatasync", fd); }

int linkat(int fromdir, const char* from, int todir, const char* to, int flags)
{
    static const auto call = real<LinkAt>("linkat");
    // The source is not looked at, so linking a descriptor's /proc entry to a name below the
    // folder counts too.
    if (todir == AT_FDCWD && below(to) && failsNow(Call::Link)) {
        errno = state().plan.error;
        return -1;
    }
    return call(fromdir, from, todir, to, flags);
}

int rename(const char* from, const char* to)
{
    static const auto call = real<Rename>("rename");
    return renameFails(to) ? -1 : call(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to)
{
    static const auto call = real<RenameAt>("renameat");
    return todir == AT_FDCWD && renameFails(to) ? -1 : call(fromdir, from, todir, to);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags)
{
    static const auto call = real<RenameAt2>("renameat2");
    return todir == AT_FDCWD && renameFails(to) ? -1 : call(fromdir, from, todir, to, flags);
}

int fchmod(int fd, mode_t mode)
{
    static const auto call = real<Chmod>("fchmod");
    if (watched(fd) && failsNow(Call::Chmod)) {
        errno = state().plan.error;
        return -1;
    }
    return call(fd, mode);
}

int close(int fd)
{
    static const auto call = real<Close>("close");
    if (!watched(fd))
        return call(fd);
    // The system may hand the number out again at once, and a mark left behind would watch an
    // unrelated file.
    state().watched[fd] = false;
    // The descriptor is closed all the same, as Linux does on any error.
    const bool fails = failsNow(Call::Close);
    const int result = call(fd);
    if (fails) {
        // Set after the real close, which may change errno itself.
        errno = state().plan.error;
        return -1;
    }
    return result;
}

}  // extern "C"

// Allocation that fails at the Nth request while armed.
namespace {

void* allocate(std::size_t size)
{
    if (state().armed && failsNow(Call::Allocation))
        return nullptr;
    // malloc(0) may return null, which operator new would report as a failure, so an empty request
    // takes one byte.
    return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array request is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
// Every form of new above gets its memory from malloc, so every form of delete hands it to free,
// armed or not.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
