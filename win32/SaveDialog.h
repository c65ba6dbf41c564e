// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// dlgSalva on Windows: the system's save-file dialog (GetSaveFileNameW, the
// Explorer style). What it implements of the shared contract (ui/Saving.h):
// Execute with the settings the save button's steps give it, the name coming
// back in FileName only when the user confirms one; the dialog owned by the
// main window and first placed by the shared rule. What it leaves to
// Windows: the dialog's look, its title and texts in the user's language, its
// own questions before it returns a name.

#include <windows.h>

struct SaveDialogSettings;

class TSaveDialog {
public:
    // The window the dialog belongs to; it is disabled while the dialog is open.
    HWND owner = nullptr;

    // True when the user confirmed a name, which is then in FileName. Cancel,
    // Escape, the close box, a name too long for the dialog's buffer and a
    // dialog that cannot open all give false and leave FileName as it was.
    bool Execute(SaveDialogSettings& settings);
};
