// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <unistd.h>
#include <vector>

// Starts argv[0] (a path) with its arguments in the given folder and returns
// its process id, or -1 when no process could be made. The child ends with
// status 127 when it cannot enter the folder or run the program.
inline pid_t launch(const std::vector<std::string>& argv, const std::string& workdir)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workdir.c_str()) != 0)
            _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}
