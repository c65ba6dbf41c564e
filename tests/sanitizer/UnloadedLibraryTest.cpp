// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that keeps memory in its own globals and is unloaded as the
// program ends is reported by LeakSanitizer, unless the program keeps the
// libraries it loads; the program's own lost memory is reported either way.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status;  // as waitpid gives it
    std::string output;
};

// Runs a probe with the leak check on, the suite's suppressions in force and
// nothing else of the caller's sanitizer options.
Outcome runProbe(const std::string& probe, const std::string& mode)
{
    const std::string command = "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions='" PENNALO_LSAN_SUPPRESSIONS
                                "':print_suppressions=0 '"
                                + probe + "' '" PENNALO_LIBRARY_KEEPING_MEMORY "' " + mode + " 2>&1";
    Outcome outcome{-1, {}};
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        outcome.output.append(buffer, n);
    outcome.status = pclose(out);
    return outcome;
}

TEST(UnloadedLibrary, KeptMemoryIsNoLeakButTheProgramsOwnLossIs)
{
    struct Case {
        const char* name;
        const char* probe;
        const char* mode;
        bool libraryReported;  // its 128 bytes, in a module no longer known
        bool ownReported;      // the probe's own 77 bytes
    };
    const Case cases[] = {
        {"a program that unloads libraries", PENNALO_UNLOAD_PROBE_UNKEPT, "", true, false},
        {"a program that keeps its libraries", PENNALO_UNLOAD_PROBE, "", false, false},
        {"a program that keeps its libraries and loses memory", PENNALO_UNLOAD_PROBE, "own", false, true},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runProbe(c.probe, c.mode);
        const bool leaked = c.libraryReported || c.ownReported;
        ASSERT_TRUE(WIFEXITED(outcome.status)) << c.name << ":\n" << outcome.output;
        EXPECT_EQ(WEXITSTATUS(outcome.status) != 0, leaked) << c.name << ":\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("ERROR: LeakSanitizer") != std::string::npos, leaked)
            << c.name << ":\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("128 byte(s) leaked") != std::string::npos, c.libraryReported)
            << c.name << ":\n" << outcome.output;
        if (c.libraryReported)
            EXPECT_NE(outcome.output.find("<unknown module>"), std::string::npos) << c.name << ":\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("77 byte(s) leaked") != std::string::npos, c.ownReported)
            << c.name << ":\n" << outcome.output;
    }
}

}  // namespace
