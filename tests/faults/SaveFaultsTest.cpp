// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving on real filesystems that refuse or run out: small tmpfs mounts that
// are full or out of inodes, read-only mounts, folders without write
// permission, folders, symbolic links, and targets changed by another program
// while the save dialog is open. Each case runs the program's own driver on a
// drawing, saves to the target, draws on and saves to a good place, and checks:
//  - the message, as the error box shows it (or none when the save may succeed);
//  - the place around the target: every entry, its kind, mode and bytes, as it
//    was (a refusal) or with only the target's file replaced (a success); no
//    temporary file left;
//  - drawing and saving go on: the later file equals the one from the same
//    script without the troubled save.
//
// Every case runs in a forked child with a mount namespace of its own, so its
// mounts vanish with it whatever way it ends; the parent also detaches any
// mount left below the test's folder, for machines where that namespace cannot
// be had. Mounting needs root: elsewhere those cases are skipped with the reason.

#include "tools/Replay.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Raised in the child when the machine cannot make the situation.
struct Unavailable {
    std::string reason;
};

// The child's place: `place` holds the faults (and the mounts, below it),
// `good` the saves that must work. Mounts made here are undone in reverse order.
class Scene {
public:
    explicit Scene(const std::string& root) : place(root + "/place"), good(root + "/good")
    {
        fs::create_directory(place);
        fs::create_directory(good);
        ::chmod(place.c_str(), 0777);
        ::chmod(good.c_str(), 0777);
    }
    ~Scene()
    {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it)
            if (::umount2(it->c_str(), 0) != 0)
                ::umount2(it->c_str(), MNT_DETACH);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string at(const std::string& name) const { return place + "/" + name; }

    // A tmpfs at place/name, with the given options.
    std::string tmpfs(const std::string& name, const std::string& options)
    {
        const std::string dir = at(name);
        fs::create_directory(dir);
        mount("tmpfs", dir, "tmpfs", 0, options.c_str());
        return dir;
    }
    // place/to shows place/from, read-only.
    void bindReadOnly(const std::string& from, const std::string& to)
    {
        fs::create_directory(at(to));
        mount(at(from), at(to), nullptr, MS_BIND, nullptr);
        mount("none", at(to), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
    }
    void remountReadOnly(const std::string& dir)
    {
        if (::mount("none", dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            throw Unavailable{"cannot remount " + dir + " read-only: " + std::strerror(errno)};
    }

    const std::string place;
    const std::string good;

private:
    void mount(const std::string& source, const std::string& dir, const char* type, unsigned long flags,
               const char* options)
    {
        if (::geteuid() != 0)
            throw Unavailable{"mounting a test filesystem needs root; run the tests as root to try this fault"};
        if (::mount(source.c_str(), dir.c_str(), type, flags, options) != 0)
            throw Unavailable{"mounting " + dir + " is not permitted here: " + std::strerror(errno)};
        if (!(flags & MS_REMOUNT))
            mounts_.push_back(dir);
    }

    std::vector<std::string> mounts_;
};

void put(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode)
{
    writeFile(path, bytes);
    ::chmod(path.c_str(), mode);
}

// Fills the filesystem holding dir until only `leave` bytes are free.
void fillUp(const std::string& dir, std::uint64_t leave)
{
    struct statvfs st {};
    ::statvfs(dir.c_str(), &st);
    const std::uint64_t free = std::uint64_t{st.f_bavail} * st.f_frsize;
    std::ofstream filler(dir + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (std::uint64_t left = free > leave ? free - leave : 0; left > 0;) {
        const std::uint64_t n = std::min<std::uint64_t>(left, block.size());
        filler.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

std::string fileEntry(const std::vector<std::uint8_t>& bytes, mode_t mode)
{
    return "file " + std::to_string(mode) + " " + std::string(bytes.begin(), bytes.end());
}

struct Case {
    const char* name;
    // Makes the situation in the scene and gives the path the user chose.
    std::function<std::string(Scene&)> setUp;
    // What another program does while the dialog is open, after the name was chosen.
    std::function<void(Scene&)> whileDialogOpen = {};
    // For a save that must succeed: the entry, relative to the place, whose
    // file takes the picture. Empty: the save must be refused.
    std::string written = {};
    bool writeError = false;    // refused with "Stream write error" rather than "Cannot create file"
    bool unprivileged = false;  // the user is not root
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A figure in progress is saved, then drawing goes on and the result is saved
// again; the path names are filled in by the caller.
std::string script(const std::string& target, const std::string& later)
{
    return "shape 1\nwidth 2\ncolor 3\npress 20 20\nmove 300 200\nsave " + target
           + "\nmove 400 300\npress 400 300\nshape 2\npress 5 5\nmove 600 360\nsave " + later + "\n";
}

int replay(const std::string& text, std::string& err)
{
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = runReplay({}, in, out, errors);
    err = errors.str();
    return status;
}

// The child's work: the report that the parent compares. Its first line is the
// target path, or "skip: <reason>".
std::string runCase(const Case& c, const std::string& root)
{
    ::umask(022);
    Scene scene(root);
    std::string target;
    try {
        target = c.setUp(scene);
        if (c.whileDialogOpen)
            c.whileDialogOpen(scene);
        if (c.unprivileged && !becomeUnprivileged())
            throw Unavailable{"cannot become an unprivileged user"};
    } catch (const Unavailable& u) {
        return "skip: " + u.reason;
    }

    // The same drawing saved where saving works: what the file must hold at the
    // moment of the troubled save, and at the end.
    std::string ignored;
    replay(script(scene.good + "/at-save.bmp", scene.good + "/expected.bmp"), ignored);
    const auto atSave = readFile(scene.good + "/at-save.bmp");

    std::map<std::string, std::string> want = snapshot(scene.place);
    if (!c.written.empty()) {
        struct stat st {};
        const mode_t mode = ::stat(scene.at(c.written).c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
        want[c.written] = fileEntry(atSave, mode);
    }

    std::string err;
    const int status = replay(script(target, scene.good + "/after.bmp"), err);

    std::string report = target + "\nexit " + std::to_string(status) + ": " + err;
    const std::string diff = differences(want, snapshot(scene.place));
    report += diff.empty() ? "place: as expected\n" : "place:" + diff + "\n";
    const bool goesOn = !atSave.empty() && readFile(scene.good + "/after.bmp") == readFile(scene.good + "/expected.bmp");
    report += goesOn ? "afterwards: drawing and saving go on\n" : "afterwards: the later save differs\n";
    return report;
}

// Runs a case in a child with a mount namespace of its own (where that can be
// had) and returns its report.
std::string runInOwnNamespace(const Case& c, const std::string& root)
{
    std::string report;
    try {
        report = runInChild({.ownMountNamespace = true}, [&] { return runCase(c, root); });
    } catch (const std::exception& e) {
        report = std::string("the case could not start: ") + e.what();
    }

    // Mounts the child left in this namespace (where it could not have its own).
    std::ifstream mounts("/proc/self/mounts");
    std::vector<std::string> left;
    for (std::string device, dir, rest; mounts >> device >> dir && std::getline(mounts, rest);)
        if (dir.rfind(root + "/", 0) == 0)
            left.push_back(dir);
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        ::umount2(it->c_str(), MNT_DETACH);
    return report;
}

const Case cases[] = {
    {"NearlyFullFilesystem", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=1m,mode=0777");
         put(disk + "/old.bmp", earlier, 0644);
         fillUp(disk, 64 * 1024);
         return disk + "/old.bmp";
     }, {}, "", true},
    {"NoInodeLeft", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,nr_inodes=2,mode=0777");
         put(disk + "/old.bmp", earlier, 0644);
         return disk + "/old.bmp";
     }},
    {"ReadOnlyMountExistingFile", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,mode=0777");
         put(disk + "/old.bmp", earlier, 0644);
         s.remountReadOnly(disk);
         return disk + "/old.bmp";
     }},
    {"ReadOnlyMountNewName", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,mode=0777");
         s.remountReadOnly(disk);
         return disk + "/new.bmp";
     }},
    {"ReadOnlyBindMount", [](Scene& s) {
         fs::create_directory(s.at("pictures"));
         put(s.at("pictures/old.bmp"), earlier, 0666);
         s.bindReadOnly("pictures", "shown");
         return s.at("shown/old.bmp");
     }},
    {"FolderWithoutWritePermission", [](Scene& s) {
         fs::create_directory(s.at("locked"));
         put(s.at("locked/old.bmp"), earlier, 0666);
         ::chmod(s.at("locked").c_str(), 0555);
         return s.at("locked/old.bmp");
     }, {}, "", false, true},
    {"TargetIsAFolder", [](Scene& s) {
         fs::create_directory(s.at("pictures.bmp"));
         put(s.at("pictures.bmp/inside.bmp"), earlier, 0644);
         return s.at("pictures.bmp");
     }},
    {"SymbolicLinkKeptAndTargetReplaced", [](Scene& s) {
         fs::create_directory(s.at("real"));
         put(s.at("real/target.bmp"), earlier, 0600);
         fs::create_symlink("real/target.bmp", s.at("link.bmp"));
         return s.at("link.bmp");
     }, {}, "real/target.bmp"},
    {"SymbolicLinkToAnotherFilesystem", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,mode=0777");
         put(disk + "/target.bmp", earlier, 0640);
         fs::create_symlink(disk + "/target.bmp", s.at("link.bmp"));
         return s.at("link.bmp");
     }, {}, "disk/target.bmp"},
    {"SymbolicLinkIntoReadOnlyMount", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,mode=0777");
         put(disk + "/target.bmp", earlier, 0644);
         s.remountReadOnly(disk);
         fs::create_symlink("disk/target.bmp", s.at("link.bmp"));
         return s.at("link.bmp");
     }},
    {"SymbolicLinkLoop", [](Scene& s) {
         fs::create_symlink("b.bmp", s.at("a.bmp"));
         fs::create_symlink("a.bmp", s.at("b.bmp"));
         return s.at("a.bmp");
     }},
    {"DialogOpenTargetReplaced", [](Scene& s) {
         put(s.at("old.bmp"), earlier, 0644);
         return s.at("old.bmp");
     }, [](Scene& s) {
         put(s.at("other.tmp"), {'n', 'e', 'w', 'e', 'r'}, 0664);
         fs::rename(s.at("other.tmp"), s.at("old.bmp"));
     }, "old.bmp"},
    {"DialogOpenTargetRemoved", [](Scene& s) {
         put(s.at("old.bmp"), earlier, 0644);
         return s.at("old.bmp");
     }, [](Scene& s) { fs::remove(s.at("old.bmp")); }, "old.bmp"},
    {"DialogOpenTargetReplacedByFolder", [](Scene& s) {
         put(s.at("old.bmp"), earlier, 0644);
         return s.at("old.bmp");
     }, [](Scene& s) {
         fs::remove(s.at("old.bmp"));
         fs::create_directory(s.at("old.bmp"));
     }},
    {"DialogOpenFolderRemoved", [](Scene& s) {
         fs::create_directory(s.at("img"));
         put(s.at("img/old.bmp"), earlier, 0644);
         return s.at("img/old.bmp");
     }, [](Scene& s) { fs::remove_all(s.at("img")); }},
    {"DialogOpenFilesystemMadeReadOnly", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=4m,mode=0777");
         put(disk + "/old.bmp", earlier, 0644);
         return disk + "/old.bmp";
     }, [](Scene& s) { s.remountReadOnly(s.at("disk")); }},
    {"DialogOpenFilesystemFilled", [](Scene& s) {
         const std::string disk = s.tmpfs("disk", "size=2m,mode=0777");
         put(disk + "/old.bmp", earlier, 0644);
         return disk + "/old.bmp";
     }, [](Scene& s) { fillUp(s.at("disk"), 16 * 1024); }, "", true},
};

class SaveFault : public testing::TestWithParam<Case> {};

TEST_P(SaveFault, LeavesTheEarlierFileAndGoesOn)
{
    const Case& c = GetParam();
    TempDir dir;
    const std::string report = runInOwnNamespace(c, dir.path());
    if (report.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << report.substr(6);

    const std::string target = report.substr(0, report.find('\n'));
    std::string message;
    if (c.written.empty())
        message = "exit 1: " + std::string(c.writeError ? "Stream write error." : "Cannot create file " + target + ".") + "\n";
    else
        message = "exit 0: ";
    EXPECT_EQ(report, target + "\n" + message + "place: as expected\nafterwards: drawing and saving go on\n");
}

INSTANTIATE_TEST_SUITE_P(RealFilesystems, SaveFault, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
