// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Errors.h"

#include <cstddef>
#include <string>
#include <string_view>

// The controls the program's code names as members of TForm1 (cmbForma,
// btnSalva, ...), each set by its name in the window description as the
// front end makes it: one table of names and members per kind of control.
template <class Window, class Control>
struct NamedControl {
    std::string_view name;
    Control Window::*member;
};

// Sets the member the table names NAME, if any, to the control made for it.
template <class Window, class Control, std::size_t Count>
void nameControl(Window& window, const NamedControl<Window, Control> (&table)[Count], const std::string& name,
                 Control made)
{
    for (const NamedControl<Window, Control>& named : table)
        if (named.name == name)
            window.*named.member = made;
}

// Throws when the description made no control for one of the table's members.
template <class Window, class Control, std::size_t Count>
void requireNamed(const Window& window, const NamedControl<Window, Control> (&table)[Count])
{
    for (const NamedControl<Window, Control>& named : table)
        if (!(window.*named.member))
            throw Exception("The window description has no " + std::string(named.name));
}
