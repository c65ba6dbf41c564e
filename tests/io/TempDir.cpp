// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDir.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives the file tests a scratch folder that lives as long as its object, whole-file reading and
// writing, and two ways to run something in another process. The limits runInChild sets last for
// the rest of a process's life, so it applies them in a forked child, runs the body there and
// carries the resulting string back through a pipe.
TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "pennalo-io-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be writable and afterwards
    // holds the folder's real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::chmod(path_.c_str(), 0777);
}

TempDir::~TempDir()
{
    // The error_code overloads report failures here instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    // Give back write access to folders a test made read-only, then remove.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            ::chmod(it->path().c_str(), 0777);
    fs::remove_all(path_, ec);
}

std::set<std::string> TempDir::entries() const
{
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(path_))
        names.insert(e.path().lexically_relative(path_).string());
    return names;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int runCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string runInChild(const ChildLimits& limits, const std::function<std::string()>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        std::string result;
        bool ready = true;
        if (limits.unprivileged && geteuid() == 0) {
            const gid_t nobodyGroup = 65534;
            // The order matters: changing the groups needs root, so setuid, which gives root up,
            // comes last.
            ready = setgroups(0, nullptr) == 0 && setgid(nobodyGroup) == 0 && setuid(65534) == 0;
        }
        if (limits.maxFileSize >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{static_cast<rlim_t>(limits.maxFileSize), static_cast<rlim_t>(limits.maxFileSize)};
            ready = ready && setrlimit(RLIMIT_FSIZE, &lim) == 0;
        }
        result = ready ? body() : std::string("child could not set its limits");
        ssize_t ignored = ::write(fds[1], result.data(), result.size());
        (void)ignored;
        ::close(fds[1]);
        // _exit skips the exit handlers and stream buffers inherited from the parent, and keeps
        // the child from returning into the parent's test run.
        _exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    // Reading comes before waitpid because a child whose result overfills the pipe blocks until
    // someone reads it. The loop ends only when every write end is closed, hence the parent's own
    // close above.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result += " [child ended abnormally]";
    return result;
}
