// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Title.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/pennalo", "pennalo"},
        {"/usr/local/bin/Pennalo", "Pennalo"},
        {"Schizzo.Prova.exe", "Schizzo"},
        {"SCHIZZO.EXE", "Schizzo"},
        {"/home/a.b/PENNALO", "Pennalo"},
        {"/opt/ÈLAN.bin", "Èlan"},
        {"/opt/.hidden", ""},
        // Windows paths: either separator ends a folder, and a folder's "." never counts.
        {"C:\\Programmi\\SCHIZZO.EXE", "Schizzo"},
        {"C:\\Programmi\\Schizzo.Prova.exe", "Schizzo"},
        {"C:\\Cartella.Uno\\PENNALO.EXE", "Pennalo"},
        {"C:/Programmi\\Misto/PENNALO.exe", "Pennalo"},
        {"\\\\server\\share\\Disegno.exe", "Disegno"},
        // Dots at the edges: a leading one leaves nothing, a trailing one is cut.
        {".nascosto", ""},
        {".Pennalo.exe", ""},
        {"C:\\Programmi\\.Pennalo.exe", ""},
        {"Pennalo.", "Pennalo"},
        {"Pennalo..exe", "Pennalo"},
        {"..", ""},
        {"/usr/bin/", ""},
        {"", ""},
        // Every character after the first is lowered, whatever its alphabet;
        // the first keeps its case, even when it is small.
        {"ÀÉÎÕÜ.exe", "Àéîõü"},
        {"éCOLE", "école"},
        {"ŁÓDŹ", "Łódź"},
        {"ΣΧΕΔΙΟ.exe", "Σχεδιο"},
        {"РИСУНОК.exe", "Рисунок"},
        {"ЁЖИК", "Ёжик"},
        {"X1-2_Y", "X1-2_y"},
        {"日本語.exe", "日本語"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationTitle(c.path), c.title) << c.path;
}

TEST(ApplicationTitle, IsKeptAsSetForTheBox)
{
    setApplicationTitle("Schizzo");
    EXPECT_EQ(currentApplicationTitle(), "Schizzo");
    setApplicationTitle("");
    EXPECT_EQ(currentApplicationTitle(), "");
}
