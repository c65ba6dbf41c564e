#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine as ctest runs a native one: wine's own
# notes off, the program's output with Unix line ends, its exit status as the
# status. The prefix, the display and the wine server come from the caller
# (tests/win32/wine-env.sh makes them).
export WINEDEBUG=${WINEDEBUG:--all}
set -o pipefail
wine "$@" 2> >(sed -u 's/\r$//' >&2) | sed -u 's/\r$//'
