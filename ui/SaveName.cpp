// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveName.h"

TypedName readTypedName(const std::string& typed)
{
    // "*" and "?" match names, as in the file type's "*.bmp"; a file is never
    // given them (Windows refuses them in names).
    if (typed.find_first_of("*?") != std::string::npos)
        return {TypedNameUse::Pattern, typed};
    // A name (the part after the last separator) of spaces only names
    // nothing; a text that ends in a separator is the folder it names and is
    // left to the dialog.
    const std::size_t separator = typed.find_last_of("/\\");
    const std::string last = separator == std::string::npos ? typed : typed.substr(separator + 1);
    if (typed.empty() || (!last.empty() && last.find_first_not_of(' ') == std::string::npos))
        return {TypedNameUse::Refused, {}};
    // Trailing spaces are dropped, as Windows drops them from a file's name.
    return {TypedNameUse::Name, typed.substr(0, typed.find_last_not_of(' ') + 1)};
}
