// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file layer that fails where asked, for the save target. While armed, the
// C library's file calls that name a path below one folder, or a file opened
// there, are counted by kind, and the Nth call of the chosen kind fails with
// the chosen error (a write may instead be cut short, and a full disk lets
// writes take a number of bytes in all and then refuses the rest). The
// allocation of the Nth object by operator new fails alike. Everything else
// goes to the C library unchanged. Linux only: the calls are taken over by
// defining them in the program, before the C library.

#include <cstddef>
#include <string>

namespace faults {

enum class Call { None, Open, Write, Sync, Link, Rename, Close, FullDisk, Allocation, Chmod, Count };

struct Plan {
    Call call = Call::None;
    int nth = 1;              // which call of that kind fails, from 1
    int error = 0;            // the errno it fails with
    std::size_t shortBy = 0;  // a write: this many bytes fewer taken, none refused (0: refused)
    std::size_t diskBytes = 0;  // a full disk: the bytes the disk still takes
};

// Starts counting calls below folder (a path without a final '/'); relative
// names count too when the working folder is that folder.
void arm(const std::string& folder, const Plan& plan, bool relativeBelow = false);
// Stops counting; true when the planned fault happened.
bool disarm();

// What kinds of call were seen while armed, for a campaign to aim at.
int seen(Call call);

}  // namespace faults
