// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What the save dialog does with the text confirmed in its name box, before it
// looks for folders there or adds the default extension. Both front ends'
// dialogs read a name so.
enum class TypedNameUse {
    Name,     // a name: `name` is it, trailing spaces dropped
    Pattern,  // holds "*" or "?": the list shows the names it matches; nothing is written
    Refused,  // empty, or a name of spaces only: nothing is written, the dialog stays open
};

struct TypedName {
    TypedNameUse use = TypedNameUse::Refused;
    std::string name;  // the name to go on with (Name), the pattern (Pattern)
};

// The text as typed, UTF-8, with "/" (and on Windows "\") between folders.
TypedName readTypedName(const std::string& typed);
