// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Picture.h"

#include <functional>
#include <string>
#include <vector>

// dlgSalva's settings, as a click of "Salva disegno..." sets them; each front
// end shows its system's save dialog with them. Texts are UTF-8.
struct SaveDialogSettings {
    std::string FileName;    // the name box; on a confirmed name, its full path
    std::string InitialDir;  // relative to the working folder at the time of the click
    std::string Filter;      // "description|pattern" pairs, separated by "|"
    std::string DefaultExt;  // added, after a ".", to a name confirmed without an extension
    std::string Title;       // empty: the system's own title for saving
    int FilterIndex = 1;     // the file type selected at first, from 1
    bool overwritePrompt = false;  // an existing file is replaced without a question
    bool hideReadOnly = true;      // no read-only check box
    bool enableSizing = true;      // the user can resize the dialog
    friend bool operator==(const SaveDialogSettings&, const SaveDialogSettings&) = default;
};

// The settings at each click: no name, the folder "img" below the working
// folder (written with the system's separator, ".\img" on Windows), one file
// type "Bitmap image (*.bmp)" listing "*.bmp", and "bmp" as the default extension.
SaveDialogSettings saveDialogSettings();

// One file type of a filter text: what the dialog shows, and the patterns
// (";" between several) that limit its list.
struct FileType {
    std::string description;
    std::string patterns;
    friend bool operator==(const FileType&, const FileType&) = default;
};

// The pairs of a "description|pattern|description|pattern" text; a lone last
// description without its pattern is left out.
std::vector<FileType> fileTypes(const std::string& filter);

// What the front end provides: shows its dialog with these settings and returns
// when it closes, true when the user confirmed a name, which it then leaves in
// FileName as the full path io/ takes (UTF-8); otherwise FileName stays as it
// was.
using ExecuteSaveDialog = std::function<bool(SaveDialogSettings&)>;

// The click of "Salva disegno...": the settings above, the dialog, then the
// picture written to the name that came back. The settings emptied the name,
// so a name after the dialog is one the user confirmed; without one nothing
// happens. The writer's errors (EFCreateError, EWriteError, EOutOfResources)
// leave this function for the error box.
void saveDrawing(const ExecuteSaveDialog& execute, const Picture& picture);
