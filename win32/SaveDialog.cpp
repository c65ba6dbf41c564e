// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveDialog.h"

#include "ModalPlacement.h"
#include "Text.h"
#include "ui/Saving.h"

#include <commdlg.h>

#include <array>
#include <string>

namespace {

// The file types as the dialog takes them: description and patterns, each
// ended by a zero, and one more zero at the end.
std::wstring dialogFilter(const std::string& filter)
{
    std::wstring pairs;
    for (const FileType& type : fileTypes(filter)) {
        pairs += widen(type.description);
        pairs.push_back(L'\0');
        pairs += widen(type.patterns);
        pairs.push_back(L'\0');
    }
    pairs.push_back(L'\0');
    return pairs;
}

}  // namespace

bool TSaveDialog::Execute(SaveDialogSettings& settings)
{
    // The name box holds MAX_PATH characters with the final zero: a longer
    // name does not come back.
    std::array<wchar_t, MAX_PATH> name{};
    const std::wstring current = widen(settings.FileName);
    if (current.size() < name.size())
        current.copy(name.data(), current.size());
    const std::wstring filter = dialogFilter(settings.Filter);
    const std::wstring folder = widen(settings.InitialDir);
    const std::wstring extension = widen(settings.DefaultExt);
    const std::wstring title = widen(settings.Title);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(settings.FilterIndex);
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The working folder stays where it is, so that the initial folder names
    // the same folder at every click.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (settings.hideReadOnly)
        dialog.Flags |= OFN_HIDEREADONLY;
    if (settings.enableSizing)
        dialog.Flags |= OFN_ENABLESIZING;
    if (settings.overwritePrompt)
        dialog.Flags |= OFN_OVERWRITEPROMPT;
    const FirstPlacement placement(SaveDialogPlacement, owner);
    if (!GetSaveFileNameW(&dialog))
        return false;
    settings.FileName = narrow(name.data());
    return true;
}
