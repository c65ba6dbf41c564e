// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// pennalo-replay [--size WIDTHxHEIGHT] < script
// pennalo-replay --help | --version
//
// --help and --version write on out what GNU programs write there (the usage,
// or the version with its copyright and licence notice) and return 0 without
// reading the script.
//
// Runs a script on a picture prepared as the window prepares it (609x369 unless
// --size says otherwise, each side 1 to 16384), with the shape, colour and
// thickness lists at position 0. One command a line:
//
//   press X Y    a press on the picture at (X, Y)
//   move X Y     a pointer movement to (X, Y)
//   shape N      the shape list's selection becomes N (-1: no item)
//   color N      the colour list's selection becomes N, then its change handler runs
//   width N      the thickness list's selection becomes N, then its change handler runs
//   clear        a click on "Cancella tutto"
//   save PATH    writes the picture to PATH as "Salva disegno..." does
//
// Empty lines, lines of spaces only and lines whose first character is '#' are
// ignored. Words are separated by one or more spaces; spaces before the first
// word and after the last are allowed. Numbers are decimal signed 32-bit
// integers: digits with an optional leading '-', nothing else. PATH is
// everything after "save " up to the end of the line, spaces included, and
// must not be empty. A tab, a carriage return (a CRLF file) or any other
// control character in a command line is an error, so that no invisible
// character ever ends up in a number or a file name.
//
// The whole script is checked first. Each bad line is reported on err as
// "pennalo-replay: line N: ..." (N from 1, every line counted) and then nothing
// runs: exit status 2, as for bad arguments. An error raised while a command
// runs (a failed save) is written on err as the error box would show it (an
// EAbort says nothing), the script goes on, and the exit status is 1.
// Otherwise 0.
int runReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Strict decimal signed 32-bit integer: optional '-', then one or more digits.
std::optional<std::int32_t> parseInt32(const std::string& word);
