// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Title.h"

#include "ui/LetterCase.h"

namespace {

// Derives the application title from the executable's path and holds the running title in one
// process-wide string.
std::string& runningTitle()
{
    static std::string title;
    return title;
}

}  // namespace

std::string applicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    if (const std::size_t folderEnd = name.find_last_of("/\\"); folderEnd != std::string_view::npos)
        name.remove_prefix(folderEnd + 1);
    // Without a "." find gives npos and the whole name stays. "/opt/PENNALO.EXE" becomes
    // "PENNALO", then "Pennalo" below.
    name = name.substr(0, name.find('.'));
    const std::size_t first = firstCharacterLength(name);
    return std::string(name.substr(0, first)) + lowerCaseUtf8(name.substr(first));
}

void setApplicationTitle(std::string title)
{
    runningTitle() = std::move(title);
}

// Returns a reference to the stored string, so a later setApplicationTitle changes what the caller
// sees.
const std::string& currentApplicationTitle()
{
    return runningTitle();
}
