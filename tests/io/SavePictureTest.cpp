// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "io/SavePicture.h"

#include "SaveOutcome.h"
#include "TestFiles.h"
#include "drawing/Errors.h"
#include "io/Bmp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENNALO_HAS_ASAN 1
#endif
#endif
#ifndef PENNALO_HAS_ASAN
#define PENNALO_HAS_ASAN 0
#endif

namespace {

struct Fault {
    const char* name;
    std::function<std::string(const TempDir&)> setUp;  // makes the situation, gives the target
    std::int64_t maxFileSize;
    bool createError;  // else the write error
};

}  // namespace

// Every refusal leaves the folder exactly as it was: the earlier file byte for
// byte with its mode, and no temporary file. The saves run as an unprivileged
// user, so that file modes count also when the tests run as root.
TEST(SavePicture, FaultsLeaveEverythingAsItWas)
{
    const Fault faults[] = {
        {"read-only file", [](const TempDir& d) {
             writeFile(d / "old.bmp", earlier);
             ::chmod((d / "old.bmp").c_str(), 0444);
             return d / "old.bmp";
         }, -1, true},
        {"missing folder", [](const TempDir& d) { return d / "missing/new.bmp"; }, -1, true},
        {"pipe as target", [](const TempDir& d) {
             ::mkfifo((d / "pipe.bmp").c_str(), 0666);
             ::chmod((d / "pipe.bmp").c_str(), 0666);
             return d / "pipe.bmp";
         }, -1, true},
        {"name longer than the system allows", [](const TempDir& d) { return d / std::string(300, 'n'); }, -1, true},
        {"name that is not UTF-8", [](const TempDir& d) { return d / "\xff.bmp"; }, -1, true},
        {"name with an overlong UTF-8 form of '/'", [](const TempDir& d) { return d / "a\xc0\xaf.bmp"; }, -1, true},
        {"name with a UTF-16 surrogate in UTF-8", [](const TempDir& d) { return d / "\xed\xa0\x80.bmp"; }, -1,
         true},
        {"name cut inside a letter", [](const TempDir& d) { return d / "disegn\xc3"; }, -1, true},
        {"full disk", [](const TempDir& d) {
             writeFile(d / "old.bmp", earlier);
             ::chmod((d / "old.bmp").c_str(), 0666);
             return d / "old.bmp";
         }, 100, false},  // the headers fit, the pixel block is cut short
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        const std::string target = fault.setUp(dir);
        const auto before = snapshot(dir.path());

        const std::string outcome = runInChild({true, fault.maxFileSize}, [&] { return saveAndDescribe(target); });

        EXPECT_EQ(outcome, fault.createError ? "EFCreateError: Cannot create file " + target
                                             : "EWriteError: Stream write error");
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// The pixel copy cannot be had: the error says so and nothing is left behind.
TEST(SavePicture, NoMemoryForThePixelCopy)
{
#if defined(__SANITIZE_ADDRESS__) || PENNALO_HAS_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves address space that an address-space limit would refuse";
#else
    TempDir dir;
    const std::string target = dir / "big.bmp";
    const std::string outcome = runInChild({}, [&] {
        Picture picture(2048, 2048);  // 16 MiB, and as much again for the copy
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        statm >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (4 << 20);
        const rlimit lim{limit, limit};
        if (setrlimit(RLIMIT_AS, &lim) != 0)
            return std::string("setrlimit failed");
        try {
            savePicture(picture, target);
            return std::string("saved");
        } catch (const EOutOfResources& e) {
            return "EOutOfResources: " + e.Message();
        } catch (const Exception& e) {
            return "Exception: " + e.Message();
        }
    });
    EXPECT_EQ(outcome, "EOutOfResources: Out of system resources");
    EXPECT_TRUE(dir.entries().empty());
#endif
}

struct Success {
    const char* name;
    std::function<std::string(const TempDir&)> setUp;  // gives the path to save to
    std::string written;                                // the file that must hold the picture
    std::map<std::string, mode_t> modes;                // entries afterwards, with their permission bits or kind
};

// Saving creates or replaces the file and keeps what the user relies on: the
// mode of the file it replaces, a symbolic link, a long path, the name as given.
TEST(SavePicture, WritesAndKeepsWhatUsersRelyOn)
{
    const std::string longFolder = std::string(60, 'a') + "/" + std::string(60, 'b') + "/" + std::string(60, 'c')
                                   + "/" + std::string(60, 'd') + "/" + std::string(60, 'e');
    const Success cases[] = {
        {"new file without extension", [](const TempDir& d) { return d / "disegno"; }, "disegno",
         {{"disegno", 0644}}},
        {"replaced file keeps its mode", [](const TempDir& d) {
             writeFile(d / "old.bmp", earlier);
             ::chmod((d / "old.bmp").c_str(), 0664);
             return d / "old.bmp";
         }, "old.bmp", {{"old.bmp", 0664}}},
        {"name beyond ASCII", [](const TempDir& d) { return d / "disegn\u00f2 \u20ac\U0001F58C.bmp"; },
         "disegn\u00f2 \u20ac\U0001F58C.bmp", {{"disegn\u00f2 \u20ac\U0001F58C.bmp", 0644}}},
        // The new file is made beside the target under a longer name, which
        // must not be refused where the target's own name just fits.
        {"name as long as the system allows", [](const TempDir& d) { return d / std::string(255, 'n'); },
         std::string(255, 'n'), {{std::string(255, 'n'), 0644}}},
        {"link to a missing file", [](const TempDir& d) {
             fs::create_symlink("made.bmp", d / "link.bmp");
             return d / "link.bmp";
         }, "made.bmp", {{"link.bmp", S_IFLNK}, {"made.bmp", 0644}}},
        // Each link's target is read from the folder the link is in.
        {"chain of relative links across folders", [](const TempDir& d) {
             fs::create_directories(d / "sub");
             writeFile(d / "sub/real.bmp", earlier);
             ::chmod((d / "sub/real.bmp").c_str(), 0640);
             fs::create_symlink("sub/middle.bmp", d / "link.bmp");
             fs::create_symlink("real.bmp", d / "sub/middle.bmp");
             return d / "link.bmp";
         }, "sub/real.bmp",
         {{"link.bmp", S_IFLNK}, {"sub", S_IFDIR}, {"sub/middle.bmp", S_IFLNK}, {"sub/real.bmp", 0640}}},
        {"path longer than 259 characters", [&](const TempDir& d) {
             fs::create_directories(d / longFolder);
             return d / (longFolder + "/x.bmp");
         }, longFolder + "/x.bmp", {}},
    };
    const mode_t oldMask = ::umask(022);
    const std::vector<std::uint8_t> expected = encodeBmp(smallPicture()).bytes();
    for (const Success& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.setUp(dir);
        ASSERT_EQ(saveAndDescribe(path), "saved");
        EXPECT_EQ(readFile(dir / c.written), expected);
        if (c.modes.empty()) {
            EXPECT_GT(path.size(), 259u);
            continue;
        }
        std::map<std::string, mode_t> found;
        for (const std::string& name : dir.entries()) {
            struct stat st {};
            ::lstat((dir / name).c_str(), &st);
            found[name] = S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (st.st_mode & S_IFMT);
        }
        EXPECT_EQ(found, c.modes);
    }
    ::umask(oldMask);
}
