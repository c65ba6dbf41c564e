// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Saving.h"

#include "io/SavePicture.h"

#include <filesystem>

// Takes one save from fresh dialog settings, through the front end's dialog, to the picture
// writer; a single settings object carries the confirmed path back, and the filter text splits
// into file types separately.
SaveDialogSettings saveDialogSettings()
{
    SaveDialogSettings settings;
    settings.InitialDir = std::string(".") + static_cast<char>(std::filesystem::path::preferred_separator) + "img";
    settings.Filter = "Bitmap image (*.bmp)|*.bmp";
    settings.DefaultExt = "bmp";
    return settings;
}

std::vector<FileType> fileTypes(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        // For the last part bar is npos; npos - start still reaches past the end, so substr takes
        // the rest.
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileType> types;
    // An empty filter gives one empty part, so no pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        types.push_back({parts[i], parts[i + 1]});
    return types;
}

void saveDrawing(const ExecuteSaveDialog& execute, const Picture& picture)
{
    SaveDialogSettings settings = saveDialogSettings();
    execute(settings);
    // How the dialog was closed is not looked at: the name stands for it.
    if (settings.FileName.empty())
        return;
    savePicture(picture, settings.FileName);
}
