#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader hears of the real program on a real X server: a private
# Xvfb and a private D-Bus session, on which the AT-SPI bus is started as a
# desktop starts it; the program runs with Qt's AT-SPI bridge on, and
# atspi_window.py reads its window through AT-SPI.
#
#   accessibility.sh PENNALO
set -euo pipefail

if [ "${1:-}" = "--on-session-bus" ]; then
  # Inside dbus-run-session: the program, then the reader.
  pennalo=$2 checker=$3
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$pennalo" >pennalo.log 2>&1 &
  app=$!
  trap 'kill $app 2>/dev/null; wait $app 2>/dev/null || true' EXIT
  status=0
  "$python" "$checker" "$(basename "$pennalo")" || status=$?
  exit $status
fi

if [ $# -ne 1 ]; then
  echo "usage: $0 PENNALO" >&2
  exit 2
fi
pennalo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# Debian's python3 with its gi bindings, not one that a user's PATH may put first.
export python=/usr/bin/python3
[ -x "$python" ] || python=python3

run_name=accessibility keep=""
source "$here/harness.sh"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fail "python3-gi and gir1.2-atspi-2.0 are missing (bash scripts/setup.sh installs them)"
need_tools dbus-run-session
start_xvfb 1024x768x24
cd "$tmp"
private_session
timeout 120 dbus-run-session -- \
  bash "$here/accessibility.sh" --on-session-bus "$pennalo" "$here/atspi_window.py" 2> >(grep -v 'Failed to set fd limit' >&2) ||
  fail "the window is not what a screen reader should hear"
echo "accessibility: pass"
