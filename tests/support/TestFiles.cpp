// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestFiles.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives tests scratch folders, whole-file reading and writing, folder comparison and child
// processes with fewer rights, on Linux. A test can take a snapshot of a folder before and after
// some action and let differences turn the two into a short text. runInChild forks, applies the
// limits in the child, runs the test's body there and brings its text back through a pipe, so the
// parent keeps its own rights and limits.
TempDir::TempDir()
{
    // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a string of
    // our own that can be changed.
    std::string pattern = (fs::temp_directory_path() / "pennalo-io-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp creates the folder with mode 0700. The chmod below opens it to other users and,
    // unlike a mode given at creation, is not cut down by the umask.
    path_ = pattern;
    ::chmod(path_.c_str(), 0777);
}

TempDir::~TempDir()
{
    // Errors go into ec because an exception leaving a destructor would end the program. Each
    // folder gets its mode back before the iterator steps down into it, and links are passed over
    // because chmod would change their target.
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
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int runCommand(const std::string& command)
{
    // std::system gives a wait status, not the exit status itself: on Linux a command that exits
    // with 3 gives 768, which WEXITSTATUS turns back into 3.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string path = e.path().string();
        struct stat st {};
        ::lstat(path.c_str(), &st);
        // The mode is written in decimal, so 0644 appears as 420. That is enough for comparing.
        const std::string mode = std::to_string(st.st_mode & 07777);
        std::string what;
        if (S_ISLNK(st.st_mode)) {
            what = "link to " + fs::read_symlink(path).string();
        } else if (S_ISDIR(st.st_mode)) {
            what = "folder " + mode;
        } else if (S_ISREG(st.st_mode)) {
            const auto bytes = readFile(path);
            what = "file " + mode + " " + std::string(bytes.begin(), bytes.end());
        } else {
            // A pipe or a device is never read: that could wait for ever.
            what = "special " + std::to_string(st.st_mode & S_IFMT) + " " + mode;
        }
        all[e.path().lexically_relative(dir).string()] = what;
    }
    return all;
}

std::string differences(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& got)
{
    std::string text;
    // Two passes: this one finds entries gone or changed, the next one those added. With a and b
    // wanted, and a changed b and a c found, the text is " missing a; changed b; new c;".
    for (const auto& [name, what] : want) {
        const auto it = got.find(name);
        if (it == got.end())
            text += " missing " + name + ";";
        else if (it->second != what)
            text += " changed " + name + ";";
    }
    for (const auto& [name, what] : got)
        if (!want.count(name))
            text += " new " + name + ";";
    return text;
}

bool becomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    const gid_t nobodyGroup = 65534;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyGroup) == 0 && ::setuid(65534) == 0;
}

std::string runInChild(const ChildLimits& limits, const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::close(fds[0]);
        // Making the mounts private keeps those of the child from spreading back to the parent's
        // namespace. Both calls need root, so they come before becomeUnprivileged.
        if (limits.ownMountNamespace && ::unshare(CLONE_NEWNS) == 0)
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        bool ready = !limits.unprivileged || becomeUnprivileged();
        if (limits.maxFileSize >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{static_cast<rlim_t>(limits.maxFileSize), static_cast<rlim_t>(limits.maxFileSize)};
            ready = ready && ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
        }
        std::string result;
        // An exception must not leave this block, or the child would go on running its copy of the
        // parent's test program.
        try {
            result = ready ? body() : std::string("child could not set its limits");
        } catch (const std::exception& e) {
            result = std::string("the child failed: ") + e.what();
        }
        // write may take only part of the text, so the loop goes on from where it stopped. The
        // _exit after it skips the exit handlers and stream buffers copied from the parent.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(fds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its own writing end, without which read would never report the end. It
    // reads everything before waitpid, since a child with more text than the pipe holds would
    // otherwise block for ever.
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result += " [child ended abnormally]";
    return result;
}
