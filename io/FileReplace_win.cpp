// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The safe replace with Windows' own calls: the new file is written under a
// temporary name in the target's folder, flushed, and then takes the target's
// place with ReplaceFileW (which keeps the replaced file's attributes and
// security) or, for a new name, MoveFileExW with write-through. Every name is
// checked before anything is made, because Windows would otherwise save a
// name the user did not type: it drops trailing dots and spaces, opens a
// device for CON or NUL, and writes a hidden stream for "name:stream".

#include "FileReplace.h"
#include "Utf16_win.h"

#include <windows.h>

#include <array>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>

struct FileReplace::Impl {
    std::wstring target;     // the full name, in the form that takes long names
    std::wstring temporary;  // the new file beside it, empty until made
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool targetExisted = false;

    void discard()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        if (!temporary.empty())
            DeleteFileW(temporary.c_str());
        temporary.clear();
    }
};

namespace {

bool sameLetters(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

// The names Windows keeps for its devices, with any extension: "NUL.bmp" is
// the null device too.
bool deviceName(std::wstring_view name)
{
    std::wstring_view base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.remove_suffix(1);
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (sameLetters(base, device))
            return true;
    if (base.size() == 4 && (sameLetters(base.substr(0, 3), L"COM") || sameLetters(base.substr(0, 3), L"LPT"))) {
        const wchar_t digit = base[3];
        return (digit >= L'0' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' || digit == L'\u00b3';
    }
    return false;
}

// Whether the last part of the name is one Windows stores as it stands.
bool storableName(std::wstring_view path)
{
    std::size_t start = path.find_last_of(L"\\/");
    start = start == std::wstring_view::npos ? (path.size() >= 2 && path[1] == L':' ? 2 : 0) : start + 1;
    const std::wstring_view name = path.substr(start);
    if (name.empty() || name.back() == L'.' || name.back() == L' ' || deviceName(name))
        return false;
    for (const wchar_t c : name)
        if (c < 32 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos)
            return false;
    return true;
}

// The full name in the form that lifts the length limit and turns off the
// system's own rewriting of names, for the calls after the checks.
std::wstring extendedForm(const std::wstring& full)
{
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Whether the existing file may be replaced: a regular file that allows
// writing and that no other program holds without letting it be replaced.
bool replaceable(const std::wstring& name, DWORD attributes)
{
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE))
        return false;
    const HANDLE probe = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return false;
    const bool disk = GetFileType(probe) == FILE_TYPE_DISK;
    CloseHandle(probe);
    return disk;
}

// A temporary name in the target's folder, made anew, that nobody else may
// open while it is written.
HANDLE createBeside(const std::wstring& target, std::wstring& temporary)
{
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\') + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long seed = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 20);
        temporary = folder + L"~pennalo-" + std::to_wstring(seed % 1000000007ULL) + L"-" + std::to_wstring(++counter)
                    + L".tmp";
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return handle;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    temporary.clear();
    return INVALID_HANDLE_VALUE;
}

}  // namespace

FileReplace::FileReplace() : impl_(std::make_unique<Impl>()) {}

FileReplace::~FileReplace()
{
    impl_->discard();
}

bool FileReplace::open(const std::string& path)
{
    const std::optional<std::wstring> converted = utf16FromUtf8(path);
    if (!converted || converted->empty() || !storableName(*converted))
        return false;
    const std::wstring& wide = *converted;
    // The full name as Windows resolves it for a program that does not ask
    // for long names: one of MAX_PATH characters or more is refused there.
    std::array<wchar_t, MAX_PATH> full{};
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return false;
    const std::wstring resolved(full.data(), length);
    if (resolved.rfind(L"\\\\.\\", 0) == 0 || resolved.rfind(L"\\\\?\\", 0) == 0)
        return false;

    impl_->target = extendedForm(resolved);
    const DWORD attributes = GetFileAttributesW(impl_->target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;
    } else if (!replaceable(impl_->target, attributes)) {
        return false;
    }
    impl_->targetExisted = attributes != INVALID_FILE_ATTRIBUTES;
    impl_->handle = createBeside(impl_->target, impl_->temporary);
    return impl_->handle != INVALID_HANDLE_VALUE;
}

bool FileReplace::write(const std::uint8_t* data, std::size_t size)
{
    if (size > MAXDWORD)
        return false;
    DWORD written = 0;
    return WriteFile(impl_->handle, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

FileReplace::Outcome FileReplace::commit()
{
    const bool flushed = FlushFileBuffers(impl_->handle);
    const bool closed = CloseHandle(impl_->handle);
    impl_->handle = INVALID_HANDLE_VALUE;
    if (!flushed || !closed) {
        impl_->discard();
        return Outcome::WriteFailed;
    }
    bool placed = false;
    if (impl_->targetExisted) {
        placed = ReplaceFileW(impl_->target.c_str(), impl_->temporary.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
        // The earlier file went away meanwhile: the new one takes its name.
        if (!placed && GetLastError() != ERROR_FILE_NOT_FOUND) {
            impl_->discard();
            return Outcome::CannotCreate;
        }
    }
    if (!placed)
        placed = MoveFileExW(impl_->temporary.c_str(), impl_->target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) {
        impl_->discard();
        return Outcome::CannotCreate;
    }
    impl_->temporary.clear();
    return Outcome::Done;
}
