// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving over a file layer that fails where asked (FaultyFiles.h): the open,
// the Nth write (refused or cut short), the flush, the link or rename that
// puts the file in place, the close, a disk that fills after some bytes, or
// the Nth allocation. The target is a new name, an existing file (any bytes,
// any permission bits), a symbolic link or a chain of them (also longer than
// the system follows, and loops), a folder, a FIFO, a link to either, a name
// in a missing folder, an empty name or one holding a NUL or a final slash, a
// name of any bytes, names around the longest a folder holds, and a name
// relative to the working folder. Every save is
// checked against what the outcome must be:
//  - a refusal raises the error for what failed, with its text: "Cannot create
//    file <path>" when the name cannot be made or had (the open, the link or
//    rename, a target that is not a regular file), "Stream write error" when
//    the data did not reach the disk (a write, the flush, a full disk), "Out
//    of system resources" or std::bad_alloc when memory ran out; and it leaves
//    every entry of the folder as it was: kinds, link texts, permission bits
//    and bytes, and nothing beside them;
//  - a success leaves the name reading as the whole picture, the file a chain
//    of links ends at replaced (its permission bits kept), every link as it
//    was and nothing else changed or added.
// A picture made while allocation fails must fail with EOutOfResources.

#include "ByteReader.h"
#include "FaultyFiles.h"
#include "drawing/Canvas.h"
#include "drawing/Errors.h"
#include "drawing/Picture.h"
#include "io/Bmp.h"
#include "io/SavePicture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "save fuzzer: %s\n", what.c_str());
    std::abort();
}

void removeScene();

// The folder the saves go to, made anew for every input; in memory where the
// system offers it, so that the flushes cost nothing.
const std::string& sceneFolder()
{
    static const std::string& folder = *[] {
        const fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* pattern = new std::string((base / "pennalo-fuzz-save-XXXXXX").string());
        if (!mkdtemp(pattern->data()))
            fail("cannot make a temporary folder");
        std::atexit(removeScene);
        return pattern;
    }();
    return folder;
}

void removeScene()
{
    std::error_code ec;
    fs::remove_all(sceneFolder(), ec);
}

// One entry as a save may see it: its kind, its permission bits, and its bytes
// or its link's text.
struct Entry {
    char kind;  // 'f' file, 'd' folder, 'l' link, 'p' FIFO
    mode_t mode;
    std::string content;
    bool operator==(const Entry&) const = default;
};

using Snapshot = std::map<std::string, Entry>;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Snapshot snapshot(const std::string& root)
{
    Snapshot all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string path = e.path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            fail("cannot read " + path);
        Entry entry{'?', static_cast<mode_t>(st.st_mode & 07777), {}};
        if (S_ISREG(st.st_mode)) {
            entry.kind = 'f';
            entry.content = readAll(path);
        } else if (S_ISDIR(st.st_mode)) {
            entry.kind = 'd';
        } else if (S_ISLNK(st.st_mode)) {
            entry.kind = 'l';
            entry.mode = 0;
            entry.content = fs::read_symlink(path).string();
        } else if (S_ISFIFO(st.st_mode)) {
            entry.kind = 'p';
        }
        all[path.substr(root.size())] = entry;
    }
    return all;
}

std::string describe(const Snapshot& s)
{
    std::string text;
    for (const auto& [name, e] : s)
        text += "  " + name + " " + e.kind + " " + std::to_string(e.mode) + " " + std::to_string(e.content.size())
                + " bytes\n";
    return text;
}

enum class Target { NewName, File, Link, Chain, Loop, Folder, Fifo, LinkToFolder, LinkToFifo, MissingFolder,
                    DanglingLink, Empty, Nul, TrailingSlash, AnyBytes, LongName, Relative, Count };

const char* const targetNames[] = {"new name", "file", "link", "chain of links", "loop of links", "folder", "FIFO",
                                   "link to a folder", "link to a FIFO", "missing folder", "link to a missing name",
                                   "empty name", "name holding a NUL", "name with a final slash",
                                   "name of any bytes", "long name", "name relative to the working folder"};
const char* const callNames[] = {"none", "open", "write", "flush", "link", "rename", "close", "full disk",
                                 "allocation", "permission bits"};

struct Situation {
    std::string path;  // what the save is given
    bool fit = true;   // whether a save with no fault must succeed
    std::string replaced;  // the entry a success replaces, relative to the scene
    bool either = false;   // a name the system may take or refuse: both outcomes are sound
};

void writeFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

// Makes the scene for the target and gives the name to save to.
Situation makeScene(ByteReader& in, Target target, const std::string& root)
{
    std::string earlier;
    for (int n = in.small(0, 40); n > 0; --n)
        earlier += static_cast<char>(in.byte());
    // Writable by the owner always: root may write any file, and a save as
    // root must not be refused where the user's would not be.
    const mode_t mode = static_cast<mode_t>(0600 | (in.byte() & 0077));
    fs::create_directory(root + "/sub");
    writeFile(root + "/sub/other", "left alone", 0644);
    const bool relative = in.byte() & 1;  // a link's text relative or absolute
    auto link = [&](const std::string& to, const std::string& name) {
        fs::create_symlink(relative ? to : root + "/" + to, root + "/" + name);
    };
    switch (target) {
    case Target::NewName: return {root + "/new.bmp", true, "/new.bmp"};
    case Target::File:
        writeFile(root + "/old.bmp", earlier, mode);
        return {root + "/old.bmp", true, "/old.bmp"};
    case Target::Link:
        writeFile(root + "/sub/old.bmp", earlier, mode);
        fs::create_symlink(relative ? "sub/old.bmp" : root + "/sub/old.bmp", root + "/link.bmp");
        return {root + "/link.bmp", true, "/sub/old.bmp"};
    case Target::Chain: {
        // Linux follows at most 40 links; a longer chain is not a file the
        // save can reach.
        const int length = in.small(2, 70);
        writeFile(root + "/old.bmp", earlier, mode);
        link("old.bmp", "l0");
        for (int i = 1; i < length; ++i)
            link("l" + std::to_string(i - 1), "l" + std::to_string(i));
        return {root + "/l" + std::to_string(length - 1), length <= 40, "/old.bmp"};
    }
    case Target::Loop:
        link("b", "a");
        link("a", "b");
        return {root + "/a", false, ""};
    case Target::Folder:
        fs::create_directory(root + "/folder.bmp");
        return {root + "/folder.bmp", false, ""};
    case Target::Fifo:
        ::mkfifo((root + "/pipe.bmp").c_str(), 0666);
        return {root + "/pipe.bmp", false, ""};
    case Target::LinkToFolder:
        link("sub", "link.bmp");
        return {root + "/link.bmp", false, ""};
    case Target::LinkToFifo:
        ::mkfifo((root + "/pipe").c_str(), 0666);
        link("pipe", "link.bmp");
        return {root + "/link.bmp", false, ""};
    case Target::MissingFolder: return {root + "/missing/new.bmp", false, ""};
    case Target::DanglingLink:
        link("sub/gone.bmp", "link.bmp");
        return {root + "/link.bmp", true, "/sub/gone.bmp"};
    case Target::Empty: return {"", false, ""};
    case Target::Nul: return {root + std::string("/new\0.bmp", 9), false, ""};
    case Target::TrailingSlash: return {root + "/new.bmp/", false, ""};
    case Target::AnyBytes: {
        // Any bytes but a separator or a NUL: plain ASCII must be saved, other
        // names may be refused (not UTF-8) or saved.
        std::string name = "n";
        bool ascii = true;
        for (int n = in.small(1, 12); n > 0; --n) {
            const char c = static_cast<char>(in.byte());
            name += c == '/' || c == '\0' ? '_' : c;
            ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
        }
        return {root + "/" + name, true, "/" + name, !ascii};
    }
    case Target::LongName: {
        // Around the longest name one folder entry holds (255 bytes), where a
        // name with a suffix for the new file beside it no longer fits.
        const std::string name(static_cast<std::size_t>(in.small(240, 260)), 'L');
        if (in.byte() & 1)
            writeFile(root + "/" + name, earlier, mode);
        return {root + "/" + name, name.size() <= 255, "/" + name};
    }
    case Target::Relative: return {"rel.bmp", true, "/rel.bmp"};
    case Target::Count: break;
    }
    return {};
}

faults::Plan readPlan(ByteReader& in)
{
    // No EINTR: a call it stops is rightly made again.
    static const int errors[] = {EIO, ENOSPC, EACCES, EPERM, EROFS, EDQUOT, EMFILE, EFBIG, EEXIST, EINVAL, ENOTSUP};
    faults::Plan plan;
    plan.call = static_cast<faults::Call>(in.byte() % static_cast<int>(faults::Call::Count));
    plan.nth = in.small(1, 6);
    plan.error = errors[in.byte() % std::size(errors)];
    // A close that EINTR stops has closed the file all the same (Linux).
    if (plan.call == faults::Call::Close && (in.byte() & 1))
        plan.error = EINTR;
    // A write that EINTR stops is made again.
    if (plan.call == faults::Call::Write && plan.shortBy == 0 && (in.byte() & 1))
        plan.error = EINTR;
    if (plan.call == faults::Call::Write && (in.byte() & 1))
        plan.shortBy = in.small(1, 200);
    if (plan.call == faults::Call::FullDisk)
        plan.diskBytes = in.byte() & 1 ? in.small(0, 60) : static_cast<std::size_t>(in.small(0, 255)) * 64;
    if (plan.call == faults::Call::Allocation)
        plan.nth = in.small(1, 40);
    return plan;
}

std::string showPath(const std::string& path)
{
    std::string shown;
    for (char c : path)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const std::string& root = sceneFolder();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root))
        fs::remove_all(e.path(), ec);

    // A picture that cannot be had, for want of memory or for a side outside
    // 1..MaxSide, fails as the error box expects.
    if (in.byte() % 16 == 0) {
        static const int sides[] = {0, -1, Picture::MaxSide + 1, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max()};
        const int pick = in.byte() % 8;
        int width = in.small(1, 64), height = in.small(1, 64);
        if (pick < 5)
            (in.byte() & 1 ? width : height) = sides[pick];
        else  // the first allocation is the pixels'
            faults::arm(root, faults::Plan{faults::Call::Allocation, 1, 0, 0, 0});
        try {
            Picture refused(width, height);
            faults::disarm();
            fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) + " was made");
        } catch (const EOutOfResources& e) {
            faults::disarm();
            if (e.Message() != "Out of system resources")
                fail("a picture refused with \"" + e.Message() + "\"");
        }
    }

    Picture picture(in.small(1, 24), in.small(1, 24));
    Canvas canvas(picture);
    for (int n = in.small(0, 3); n > 0; --n) {
        canvas.setBrushColor(static_cast<TColor>(in.bits32()));
        canvas.fillRect(TRect{in.small(-2, 24), in.small(-2, 24), in.small(-2, 24), in.small(-2, 24)});
    }
    const Target target = static_cast<Target>(in.byte() % static_cast<int>(Target::Count));
    const Situation situation = makeScene(in, target, root);
    const faults::Plan plan = readPlan(in);
    const Snapshot before = snapshot(root);
    const std::vector<std::uint8_t> file = encodeBmp(picture).bytes();

    // A relative name is saved from the scene as the working folder.
    const bool relative = target == Target::Relative;
    static const fs::path workingFolder = fs::current_path();  // libFuzzer's folders are relative to it
    if (relative && ::chdir(root.c_str()) != 0)
        fail("cannot enter " + root);
    std::exception_ptr raised;
    faults::arm(root, plan, relative);
    try {
        savePicture(picture, situation.path);
    } catch (...) {
        raised = std::current_exception();  // no allocation before the layer is disarmed
    }
    const bool fired = faults::disarm();
    if (relative && ::chdir(workingFolder.c_str()) != 0)
        fail("cannot go back to " + workingFolder.string());
    std::optional<std::string> error;  // the class and text of what the save raised
    if (raised) {
        try {
            std::rethrow_exception(raised);
        } catch (const EFCreateError& e) {
            error = "create: " + e.Message();
        } catch (const EWriteError& e) {
            error = "write: " + e.Message();
        } catch (const EOutOfResources& e) {
            error = "resources: " + e.Message();
        } catch (const std::bad_alloc&) {
            error = "bad_alloc";
        } catch (const std::exception& e) {
            error = std::string("other: ") + e.what();
        }
    }
    const Snapshot after = snapshot(root);

    const std::string what = std::string("saving to the ") + targetNames[static_cast<int>(target)] + " "
                             + showPath(situation.path) + " with " + callNames[static_cast<int>(plan.call)]
                             + (fired ? " failing (call " + std::to_string(plan.nth) + ", errno "
                                            + std::to_string(plan.error) + ")"
                                      : " not failing");
    // The text is a C string: a name holding a NUL shows up to the NUL.
    const std::string created = "create: Cannot create file " + situation.path.substr(0, situation.path.find('\0'));
    const std::string written = "write: Stream write error";

    // The outcomes the save may have; nothing when it must succeed.
    std::vector<std::string> refusals;
    bool maySucceed = false;
    if (!situation.fit) {
        refusals = {created};
    } else if (!fired) {
        maySucceed = true;
    } else {
        switch (plan.call) {
        // A new file's name already taken is made anew under another one.
        case faults::Call::Open:
            refusals = {created};
            maySucceed = plan.error == EEXIST;
            break;
        case faults::Call::Chmod: refusals = {created}; break;
        // A link or rename that fails may have another way to put the file in
        // place (a temporary name, a plain rename).
        case faults::Call::Link:
        case faults::Call::Rename:
            refusals = {created};
            maySucceed = true;
            break;
        // A write the system cuts short or interrupts may be followed by one for the rest.
        case faults::Call::Write:
            refusals = {written};
            maySucceed = plan.shortBy > 0 || plan.error == EINTR;
            break;
        // A flush after a good one has nothing more to bring to the disk.
        // Nor does a file system that cannot flush (EINVAL, ENOTSUP) lose anything.
        case faults::Call::Sync:
            refusals = {written};
            maySucceed = plan.nth > 1 || plan.error == EINVAL || plan.error == ENOTSUP;
            break;
        case faults::Call::FullDisk:
            refusals = {written};
            maySucceed = plan.diskBytes >= file.size();
            break;
        // Once the file is flushed and in place, a failing close loses nothing.
        case faults::Call::Close:
            refusals = {written};
            maySucceed = true;
            break;
        default: break;
        }
    }
    if (situation.either)
        refusals.push_back(created);
    if (fired && plan.call == faults::Call::Allocation) {
        refusals.push_back("resources: Out of system resources");
        refusals.push_back("bad_alloc");
    }

    if (error) {
        bool expected = false;
        for (const std::string& r : refusals)
            expected = expected || *error == r;
        if (!expected)
            fail(what + ": refused with \"" + *error + "\"" + (refusals.empty() ? ", but must succeed" : ""));
        if (after != before)
            fail(what + ": refused, but the folder changed from\n" + describe(before) + "to\n" + describe(after));
        return 0;
    }
    if (!maySucceed)
        fail(what + ": succeeded, but must raise \"" + (refusals.empty() ? "" : refusals.front())
             + "\"; the folder holds\n" + describe(after));
    Snapshot expected = before;
    Entry& replaced = expected[situation.replaced];
    if (replaced.kind == 0)
        replaced = Entry{'f', after.count(situation.replaced) ? after.at(situation.replaced).mode : mode_t{0}, {}};
    replaced.content.assign(file.begin(), file.end());
    if (after != expected)
        fail(what + ": succeeded, but the folder holds\n" + describe(after) + "instead of\n" + describe(expected));
    return 0;
}
