#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# installer_test.sh SETUP.EXE REFERENCE.BMP WORK [--window]
# The installer as a user meets it, in a fresh wine prefix: installed silently,
# its files, the Start menu entry (starting in the user's Pictures folder) and
# the entry of Settings > Apps there; the installed pennalo-replay.exe draws
# REFERENCE.BMP's script to the same bytes; with --window, pennalo.exe started
# from the Start menu entry and closed; then uninstalled by the entry's quiet
# command, and nothing of it left. Files and registry keys are checked, not
# exit codes. REFERENCE.BMP is the Linux build's picture of the script beside
# it (the same name, .txt), which saves to out.bmp.
set -euo pipefail
setup=$(realpath "$1")
reference=$(realpath "$2")
work=$3
window=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
wine_start "$work"
trap wine_stop EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
winvar() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix() { winepath -u "$1" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pennalo'
registry() { wine reg query "$key" 2>/dev/null | tr -d '\r'; }
value() { registry | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }

wine "$setup" /S || true
localappdata=$(winvar LOCALAPPDATA)
install_dir="$localappdata\\Programs\\Pennalo"
install=$(unix "$install_dir")
pictures=$(winvar USERPROFILE)\\Pictures
shortcut=$(unix "$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Pennalo.lnk")

programs=(pennalo-replay.exe)
[ "$window" = --window ] && programs=(pennalo.exe "${programs[@]}")
for file in "${programs[@]}" LICENSE.txt LEGGIMI.txt THIRD-PARTY-NOTICES.txt uninstall.exe; do
  check "installed: $file" test -s "$install/$file"
done
check "the save folder: Pictures\\img" test -d "$(unix "$pictures\\img")"
if [ "$window" = --window ]; then
  check "Start menu entry" test -s "$shortcut"
  check "Start menu entry starts in $pictures" bash -c 'strings -el "$1" | grep -qixF "$2"' _ "$shortcut" "$pictures"
fi
for name in DisplayName DisplayVersion Publisher UninstallString QuietUninstallString DisplayIcon NoModify \
  NoRepair EstimatedSize; do
  check "Settings > Apps entry: $name" test -n "$(value "$name")"
done
# In place (_?=), so that the command's status is the uninstall's.
check "uninstall entry names the installed uninstaller" test "$(value QuietUninstallString)" = "\"$install_dir\\uninstall.exe\" /S _?=$install_dir"
check "uninstall entry's size in KiB" test "$(( $(value EstimatedSize) ))" -gt 100

# The installed script runner, in a folder of the user's.
run=$(unix "$pictures")/replay
mkdir -p "$run"
cp "${reference%.bmp}.txt" "$run/script.txt"
(cd "$run" && wine "$install/pennalo-replay.exe" <script.txt >/dev/null 2>&1) || true
check "installed pennalo-replay.exe draws the reference picture" cmp -s "$run/out.bmp" "$reference"
rm -rf "$run"

# Whether a program of this prefix whose command line holds NAME runs.
running() {
  local process
  for process in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      tr '\0' ' ' 2>/dev/null <"$process/cmdline" | grep -qF "$1" && return 0
  done
  return 1
}
if [ "$window" = --window ]; then
  # Started as the user starts it, and closed as Windows asks a program to
  # close (WM_CLOSE to its windows).
  wine start "$(winepath -w "$shortcut")" >/dev/null 2>&1 || true
  shown() { timeout 60 xdotool search --sync --onlyvisible --name '^Pennalo$' >/dev/null; }
  check "pennalo.exe, started from the Start menu entry, shows its window" shown
  wine taskkill /im pennalo.exe >/dev/null 2>&1 || true
  ended() { for _ in $(seq 150); do running pennalo.exe || return 0; sleep 0.2; done; return 1; }
  check "pennalo.exe ends when asked to close" ended
fi

# Uninstalled as Settings > Apps does it, by the entry's quiet command. The
# uninstaller, run in place, leaves removing itself and the folder to a copy
# of itself that it starts as it ends, so the test waits for the copy's work.
quiet=$(value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
wine "$(unix "$uninstaller")" ${quiet##*\" } || true
for _ in $(seq 300); do
  [ ! -e "$install" ] && [ -z "$(value DisplayName)" ] && break
  sleep 0.1
done
check "uninstalled: no install folder" test ! -e "$install"
[ -e "$install" ] && ls -la "$install"
check "uninstalled: no Start menu entry" test ! -e "$shortcut"
check "uninstalled: no Settings > Apps entry" test -z "$(value DisplayName)"
check "uninstalled: the empty save folder it made is gone" test ! -e "$(unix "$pictures\\img")"

[ $failures -eq 0 ] || { echo "installer test: $failures failed" >&2; exit 1; }
echo "installer test: passed"
