// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving on Windows: the names and files that Windows treats in its own way.

#include "io/SavePicture.h"

#include "SaveOutcome.h"
#include "TestFiles.h"
#include "drawing/Errors.h"
#include "io/Bmp.h"
#include "io/FileReplace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

std::wstring wide(const std::string& utf8)
{
    return nativePath(utf8).wstring();
}

// Everything the folder holds: names, attributes and contents.
std::map<std::string, std::string> snapshot(const TempDir& dir)
{
    std::map<std::string, std::string> all;
    for (const std::string& name : dir.entries()) {
        const std::string path = dir / name;
        const DWORD attributes = GetFileAttributesW(wide(path).c_str());
        std::string what = std::to_string(attributes);
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const auto bytes = readFile(path);
            what.append(" ").append(bytes.begin(), bytes.end());
        }
        all[name] = what;
    }
    return all;
}

// Another program (hold_file.exe, beside this one) that keeps a file open
// for as long as this object lives.
class OtherProgramHolds {
public:
    OtherProgramHolds(const std::string& path, const std::wstring& share)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!CreatePipe(&childIn, &toChild_, &inherit, 0) || !CreatePipe(&fromChild_, &childOut, &inherit, 0))
            return;
        SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring program = fs::path(self).parent_path() / PENNALO_HOLD_FILE;
        std::wstring command = L"\"" + program + L"\" " + share + L" \"" + wide(path) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            process_ = process.hProcess;
            CloseHandle(process.hThread);
        }
        CloseHandle(childIn);
        CloseHandle(childOut);
        char said[5] = {};
        DWORD got = 0;
        held_ = process_ && ReadFile(fromChild_, said, 5, &got, nullptr) && got == 5
                && std::string(said, 5) == "held\n";
    }
    ~OtherProgramHolds()
    {
        CloseHandle(toChild_);  // the program's cue to close the file and end
        if (process_) {
            WaitForSingleObject(process_, 30000);
            CloseHandle(process_);
        }
        CloseHandle(fromChild_);
    }
    OtherProgramHolds(const OtherProgramHolds&) = delete;
    OtherProgramHolds& operator=(const OtherProgramHolds&) = delete;

    bool held() const { return held_; }

private:
    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
    HANDLE process_ = nullptr;
    bool held_ = false;
};

struct Fault {
    const char* name;
    std::string target;                                      // below the test's folder
    std::function<void(const TempDir&)> setUp;               // makes the situation
    std::wstring heldBy;                                     // how another program holds the target, if it does
};

void earlierFile(const TempDir& d, const std::string& name)
{
    writeFile(d / name, earlier);
}

}  // namespace

// Each refusal shows the message with the name as given, and leaves the folder
// exactly as it was: the earlier file byte for byte with its attributes, no
// temporary file, no file under a name Windows would have made of the given one.
TEST(SavePictureWindows, FaultsLeaveEverythingAsItWas)
{
    const auto withOld = [](const TempDir& d) { earlierFile(d, "old.bmp"); };
    const std::string longFolder(150, 'f');
    const Fault faults[] = {
        {"held open by another program that lets others read", "old.bmp", withOld, L"read"},
        {"held open by another program that lets others read and write", "old.bmp", withOld, L"readwrite"},
        {"read-only file", "old.bmp", [](const TempDir& d) {
             earlierFile(d, "old.bmp");
             SetFileAttributesW(wide(d / "old.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
         }, {}},
        {"device name CON", "CON", withOld, {}},
        {"device name NUL", "NUL", withOld, {}},
        {"device name with an extension", "nul.bmp", withOld, {}},
        {"device name COM1 with an extension", "Com1.bmp", withOld, {}},
        {"device name LPT9", "LPT9", withOld, {}},
        {"device name followed by spaces", "aux  .bmp", withOld, {}},
        {"trailing dot", "old.bmp.", withOld, {}},
        {"trailing space", "old.bmp ", withOld, {}},
        {"trailing dots and spaces", "old.bmp. .", withOld, {}},
        {"hidden stream of an existing file", "old.bmp:stream", withOld, {}},
        {"wildcard in the name", "old?.bmp", withOld, {}},
        {"control character in the name", "old\t.bmp", withOld, {}},
        {"path longer than MAX_PATH", longFolder + "/" + std::string(80, 'n') + ".bmp", [&](const TempDir& d) {
             fs::create_directory(nativePath(d / longFolder));
             earlierFile(d, longFolder + "/old.bmp");
         }, {}},
        {"missing folder", "missing/new.bmp", withOld, {}},
        {"folder as target", "pictures.bmp", [](const TempDir& d) {
             fs::create_directory(nativePath(d / "pictures.bmp"));
         }, {}},
        {"name that is not UTF-8", "\xff.bmp", withOld, {}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        fault.setUp(dir);
        const std::string target = dir / fault.target;
        if (fault.target.starts_with(longFolder)) {
            ASSERT_GT(wide(target).size(), std::size_t{MAX_PATH});
        }
        const auto before = snapshot(dir);
        std::unique_ptr<OtherProgramHolds> holder;
        if (!fault.heldBy.empty()) {
            holder = std::make_unique<OtherProgramHolds>(target, fault.heldBy);
            ASSERT_TRUE(holder->held());
        }

        EXPECT_EQ(saveAndDescribe(target), "EFCreateError: Cannot create file " + target);
        holder.reset();
        EXPECT_EQ(snapshot(dir), before);
    }
}

// The earlier file changes between the checks and the replace: the replace
// is refused, the earlier file stays and the new one is removed.
TEST(SavePictureWindows, RefusedReplaceLeavesNoNewFile)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<OtherProgramHolds>(const std::string&)> meanwhile;
    } cases[] = {
        {"another program opens it", [](const std::string& path) {
             return std::make_unique<OtherProgramHolds>(path, L"read");
         }},
        {"it is made read-only", [](const std::string& path) {
             SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
             return std::unique_ptr<OtherProgramHolds>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string target = dir / "old.bmp";
        earlierFile(dir, "old.bmp");
        FileReplace file;
        ASSERT_TRUE(file.open(target));
        const std::vector<std::uint8_t> content = encodeBmp(smallPicture()).bytes();
        ASSERT_TRUE(file.write(content.data(), content.size()));
        ASSERT_EQ(dir.entries().size(), 2u) << "the new file is written beside the earlier one";

        auto holder = c.meanwhile(target);
        if (holder) {
            ASSERT_TRUE(holder->held());
        }
        EXPECT_EQ(file.commit(), FileReplace::Outcome::CannotCreate);
        holder.reset();
        // wine's ReplaceFileW first makes an empty "rf*.tmp" to move the
        // earlier file aside, and leaves it when the move is refused; Windows'
        // own makes none. Only that empty file may be there beside ours.
        std::set<std::string> left = dir.entries();
        std::erase_if(left, [&](const std::string& name) {
            return name.starts_with("rf") && name.ends_with(".tmp") && readFile(dir / name).empty();
        });
        EXPECT_EQ(left, std::set<std::string>{"old.bmp"});
        EXPECT_EQ(readFile(target), earlier);
    }
}

// Names Windows stores as they are: the file is written under exactly the
// given name, replacing the earlier one, and nothing else is left beside it.
TEST(SavePictureWindows, WritesUnderTheNameGiven)
{
    const std::string nearLimit = "(a folder filling the name up to MAX_PATH)";
    const struct {
        const char* name;
        std::string target;
        bool earlierThere;
    } cases[] = {
        {"new file", "disegno.bmp", false},
        {"replaced file", "disegno.bmp", true},
        {"Latin letters beyond ASCII", "citt\xc3\xa0 perch\xc3\xa9.bmp", true},
        {"Greek, outside the Western code page", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1.bmp", false},
        {"Japanese", "\xe7\x94\xbb\xe5\x83\x8f.bmp", true},
        {"outside the Basic Multilingual Plane", "\xf0\x9f\x8e\xa8.bmp", false},
        {"path just under MAX_PATH, its temporary name longer", nearLimit, true},
    };
    const std::vector<std::uint8_t> expected = encodeBmp(smallPicture()).bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string target = dir / c.target;
        if (c.target == nearLimit) {
            // A folder of the longest name CreateDirectory takes (MAX_PATH - 12
            // with the final zero), whatever the temporary folder's own length
            // (a user's folder under AppData is long, C:\TEMP short), and in it
            // a file of 11 characters, shorter than the temporary one made
            // beside it: 259 characters, the longest name Windows takes.
            const std::size_t base = wide(dir.path()).size() + 1;
            ASSERT_LT(base, std::size_t{MAX_PATH - 13}) << "the temporary folder leaves no room: " << dir.path();
            const std::string folder(MAX_PATH - 13 - base, 'f');
            target = dir / (folder + "/xxxxxxx.bmp");
            ASSERT_EQ(wide(target).size(), std::size_t{MAX_PATH - 1});
            fs::create_directory(nativePath(dir / folder));
        }
        if (c.earlierThere)
            writeFile(target, earlier);
        const auto before = dir.entries();

        ASSERT_EQ(saveAndDescribe(target), "saved");
        EXPECT_EQ(readFile(target), expected);
        auto after = before;
        const std::u8string name = nativePath(target).lexically_relative(nativePath(dir.path())).generic_u8string();
        after.insert(std::string(name.begin(), name.end()));
        EXPECT_EQ(dir.entries(), after);
    }
}
