// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// pennalo-replay's script reader and runner on any bytes: the first two pick
// the picture's size (1x1 to 64x64), the rest is the script. Whatever comes in,
// the run ends with exit status 0 (nothing said), 1 (the error box's text said)
// or 2 (the reader's complaints said), and never crashes, trips a sanitizer or
// hangs. Saves go only into a folder this fuzzer owns and empties after every
// input; what they leave there is checked too: the files the script named,
// each a whole picture, and nothing else.

#include "tools/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& err)
{
    std::fprintf(stderr, "replay fuzzer: %s\n--- error output ---\n%s\n", what.c_str(), err.c_str());
    std::abort();
}

void removeSaveFolder();

#ifdef _WIN32
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// In memory where the system offers it (saves sync the file to the disk), and
// never destroyed: it must outlive the exit handler that removes the folder.
const std::string& saveFolder()
{
    static const std::string& folder = *[] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        // A name of this process's own, made anew (no mkdtemp on Windows).
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path dir = base / ("pennalo-fuzz-replay-" + std::to_string(random()));
            if (fs::create_directory(dir, ec)) {
                std::atexit(removeSaveFolder);
                return new std::string(dir.string());
            }
        }
        fail("cannot make a temporary folder", "");
    }();
    return folder;
}

void removeSaveFolder()
{
    std::error_code ec;
    fs::remove_all(saveFolder(), ec);
}

// Points every save into the fuzzer's folder. The line keeps all it had up to
// and including "save "; what follows becomes one name in the folder: '/'
// (and on Windows '\\') turned into '_' and an 'f' put in front, so it is
// never "." or "..". Control characters stay, for the reader to refuse. Names
// are collected in `names`.
std::string confineSaves(const std::string& script, std::set<std::string>& names)
{
    std::string out;
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        const bool last = end == std::string::npos;
        if (last)
            end = script.size();
        std::string line = script.substr(start, end - start);

        const std::size_t first = line.find_first_not_of(' ');
        const bool isSave = !line.empty() && line[0] != '#' && first != std::string::npos
                            && line.compare(first, 4, "save") == 0
                            && (first + 4 == line.size() || line[first + 4] == ' ');
        if (isSave && first + 5 < line.size()) {
            // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "f" + std::string.
            std::string name = "f";
            name += std::string_view(line).substr(first + 5);
            for (char& c : name)
                if (c == '/' || (c == '\\' && windows))  // no folders
                    c = '_';
            names.insert(name);
            line = line.substr(0, first + 5) + saveFolder() + "/" + name;
        }
        out += line;
        if (!last)
            out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    std::set<std::string> names;
    const std::string script = confineSaves(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), names);

    std::istringstream in(script);
    std::ostringstream outStream;
    std::ostringstream errStream;
    const int status =
        runReplay({"--size", std::to_string(width) + "x" + std::to_string(height)}, in, outStream, errStream);
    const std::string err = errStream.str();
    // Standard output belongs to --help and --version; a script never writes there.
    if (!outStream.str().empty())
        fail("a script wrote on standard output", outStream.str());

    switch (status) {
    case 0:
        if (!err.empty())
            fail("exit 0 with a message", err);
        break;
    case 1:
        if (err.empty())
            fail("exit 1 without a message", err);
        break;
    case 2:
        if (err.rfind("pennalo-replay: ", 0) != 0)
            fail("exit 2 without the reader's message", err);
        break;
    default:
        fail("exit status " + std::to_string(status), err);
    }

    // Only whole pictures under the names the script gave; nothing at all when
    // the script was refused.
    const std::uintmax_t fileSize = 54 + std::uintmax_t{4} * width * height;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(saveFolder())) {
        const std::string name = entry.path().filename().string();
        if (status == 2)
            fail("a refused script left " + name, err);
        if (!names.count(name))
            fail("a file not named by the script: " + name, err);
        if (!entry.is_regular_file(ec) || entry.file_size(ec) != fileSize)
            fail("not a whole picture: " + name, err);
    }
    for (const auto& entry : fs::directory_iterator(saveFolder()))
        fs::remove_all(entry.path(), ec);
    return 0;
}
