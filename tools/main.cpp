// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/Replay.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // argv[0] is the program's own name and is skipped, so args begins with the first real
    // argument.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runReplay(args, std::cin, std::cout, std::cerr);
}
