#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# installer_upgrade_test.sh SETUP.EXE STAGE PROBE.EXE WORK [--window]
# The installer over an earlier version and over a running Pennalo, as a user
# meets it, in a fresh wine prefix of an Italian system (it_IT.UTF-8, made in
# WORK with localedef):
# - an earlier version (0.9, made here from STAGE, the folder of the files,
#   with one file more in its list) installed; Pennalo started from it;
# - SETUP.EXE silent, the quiet uninstall, and SETUP.EXE through its pages,
#   cancelled at the question: each exits non-zero and changes nothing;
# - the pages in Italian: the welcome page, the licence with a Next button
#   and no acceptance, the question to close Pennalo, Retry once Pennalo is
#   closed; then exactly the new version's files, the entry saying so;
# - installed into another folder: the earlier folder goes;
# - the uninstaller's pages and its quiet command over a running Pennalo
#   change nothing; closed, the quiet command removes it all and exits 0;
# - the welcome and licence pages in English under en_US.UTF-8.
# PROBE.EXE reads and presses the pages (tests/win32/installer_probe.cpp).
# Screenshots of the Italian pages are left in WORK.
set -euo pipefail
setup=$(realpath "$1")
stage=$(realpath "$2")
probe_exe=$(realpath "$3")
work=$(realpath -m "$4")
window=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

# Locales of its own: the machine needs none generated.
locales=$work/locales
rm -rf "$locales" && mkdir -p "$locales"
localedef -i it_IT -f UTF-8 "$locales/it_IT.UTF-8"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
export LOCPATH=$locales PENNALO_WINE_LANG=it_IT.UTF-8
wine_start "$work/wine"
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; wine_stop' EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
winvar() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix() { winepath -u "$1" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pennalo'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }

# The pages, read and pressed from outside.
pages() { wine "$probe_exe" list 2>/dev/null | tr -d '\r'; }
shows() {  # shows TEXT: a window or control of that text appears
  local _
  for _ in $(seq 150); do pages | grep -qF -- "$1" && return 0; sleep 0.2; done
  echo "no \"$1\" in:"; pages
  return 1
}
# A button that is not there fails the checks after it.
click() { shows "$1" >/dev/null && wine "$probe_exe" click "$1" 2>/dev/null || echo "no button \"$1\""; }
# The installer or uninstaller of the pages ends; its status in $ended_with.
ends() {
  local _
  for _ in $(seq 150); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; ended_with=$?; return 0; }
    sleep 0.2
  done
  return 1
}
screenshot() { import -window root "$work/$1.png" 2>/dev/null || true; }

localappdata=$(winvar LOCALAPPDATA)
install_dir="$localappdata\\Programs\\Pennalo"
install=$(unix "$install_dir")
other_dir="$localappdata\\Programs\\Pennalo-altrove"
other=$(unix "$other_dir")
pictures=$(unix "$(winvar USERPROFILE)\\Pictures")

# What the user has: the install folder's files and bytes, and the entry.
state() {
  local folder=$1
  (cd "$folder" 2>/dev/null && find . -type f -exec sha256sum {} + | sort)
  echo "version $(value DisplayVersion) at $(value InstallLocation)"
  echo "files $(value Files)"
}
new_files() { (cd "$stage" && ls) | grep -v '^img$' | sort; echo uninstall.exe; }
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

# The earlier version, from the same files, listing one file more, which it
# had and the new one has not.
old_setup=$work/pennalo-0.9-setup.exe
defines=(-DVERSION=0.9 -DFILE_VERSION=0.9.0.0 -DSTAGE="$stage" -DOUTFILE="$old_setup" -DHOMEPAGE=https://example.org)
[ "$window" = --window ] && defines+=(-DWINDOW=1)
makensis -V1 -INPUTCHARSET UTF8 "${defines[@]}" "$here/../../data/windows/pennalo.nsi"
status=0
wine "$old_setup" /S || status=$?
check "earlier version installed" test "$status" = 0 -a "$(value DisplayVersion)" = 0.9
echo "earlier" >"$install/VECCHIO.txt"
wine reg add "$key" /v Files /t REG_SZ /d "$(value Files)|VECCHIO.txt" /f >/dev/null 2>&1

# Pennalo running from FOLDER: its window, or without it the script runner
# waiting for its script on a pipe that a process of the test holds open.
start_program() {
  if [ "$window" = --window ]; then
    program=pennalo.exe
    (cd "$pictures" && wine "$1/pennalo.exe" >/dev/null 2>&1 &)
    timeout 60 xdotool search --sync --onlyvisible --name '^Pennalo$' >/dev/null || echo "Pennalo did not start"
  else
    program=pennalo-replay.exe
    rm -f "$work/script" && mkfifo "$work/script"
    (cd "$pictures" && wine "$1/pennalo-replay.exe" <"$work/script" >/dev/null 2>&1 &)
    sleep 3600 >"$work/script" &
    holder=$!
    sleep 2
  fi
}
# Closed as the user closes it: the window asked to close (WM_CLOSE), or the
# script runner's script ended.
close_program() {
  if [ "$program" = pennalo.exe ]; then
    wine taskkill /im pennalo.exe >/dev/null 2>&1 || true
  else
    kill "$holder" 2>/dev/null
  fi
  local _
  for _ in $(seq 100); do
    running "$program" || return 0
    sleep 0.2
  done
}
start_program "$install"
# Whether a program of this prefix whose command line holds NAME runs.
running() {
  local process
  for process in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      tr '\0' ' ' 2>/dev/null <"$process/cmdline" | grep -qF "$1" && return 0
  done
  return 1
}
before=$(state "$install")

status=0
wine "$setup" /S || status=$?
check "silent install over a running Pennalo exits non-zero" test "$status" -ne 0
check "silent install over a running Pennalo changes nothing" test "$(state "$install")" = "$before"

status=0
quiet=$(value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
wine "$(unix "$uninstaller")" ${quiet##*\" } || status=$?
check "quiet uninstall of a running Pennalo exits non-zero" test "$status" -ne 0
check "quiet uninstall of a running Pennalo changes nothing" test "$(state "$install")" = "$before"

# Through the pages, in Italian; cancelled at the question.
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
check "welcome page in Italian" shows "Questo programma installa Pennalo"
check "installer's title in Italian" shows "window Installazione di Pennalo"
screenshot installer-welcome-it
click "Avanti >"
check "licence page: the licence needs no acceptance" shows "per usarlo non serve accettarla"
screenshot installer-licence-it
check "licence page: Next, not I Agree" bash -c '[ "$1" ] && ! grep -qiE "Accetto|I Agree" <<<"$1" && grep -qF "control Button 1 &Avanti >" <<<"$1"' _ "$(pages)"
click "Avanti >"
click "Installa"
check "the installer asks to close Pennalo" shows "Pennalo è aperto. Chiudere Pennalo"
screenshot installer-running-it
click "Annulla"
check "cancelled at the question, the installer ends" ends "$setup_pid"
check "cancelled, the installer exits non-zero" test "${ended_with:-0}" -ne 0
check "cancelled, the installer changes nothing" test "$(state "$install")" = "$before"

# Again, and Retry once Pennalo is closed.
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
click "Avanti >" && shows "per usarlo non serve accettarla" >/dev/null && click "Avanti >" && click "Installa"
shows "Pennalo è aperto" >/dev/null
close_program
click "Riprova"
check "Retry with Pennalo closed: installed" shows "Pennalo è stato installato"
# Not started from the finish page this time.
[ "$window" = --window ] && click "Esegui Pennalo"
click "Chiudi"
check "the installer ends" ends "$setup_pid"
check "installed, the installer exits 0" test "${ended_with:-1}" = 0
check "upgraded: exactly the new version's files" test "$(files_of "$install")" = "$(new_files)"
check "upgraded: the new version's bytes" cmp -s "$install/pennalo-replay.exe" "$stage/pennalo-replay.exe"
check "the entry gives the new version" test "$(value DisplayVersion)" != 0.9 -a -n "$(value DisplayVersion)"
check "the entry lists the new version's files" test "$(value Files | tr '|' '\n' | sort)" = "$(new_files | sort)"

# Installed into another folder, the earlier one goes.
status=0
wine "$setup" /S "/D=$other_dir" || status=$?
check "installed into another folder" test "$status" = 0 -a "$(files_of "$other")" = "$(new_files)"
check "the earlier folder goes" test ! -e "$install"
check "the entry names the new folder" test "$(value InstallLocation)" = "$other_dir"

# The uninstaller over a running Pennalo: its pages, then its quiet command.
start_program "$other"
before=$(state "$other")
wine "$other/uninstall.exe" >/dev/null 2>&1 &
click "Disinstalla"
check "the uninstaller asks to close Pennalo" shows "Pennalo è aperto. Chiudere Pennalo"
click "Annulla"
for _ in $(seq 100); do pages | grep -qF "Pennalo è aperto" || break; sleep 0.2; done
check "cancelled, the uninstaller changes nothing" test "$(state "$other")" = "$before"
status=0
quiet=$(value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
wine "$(unix "$uninstaller")" ${quiet##*\" } || status=$?
check "quiet uninstall of a running Pennalo exits non-zero" test "$status" -ne 0
check "quiet uninstall of a running Pennalo changes nothing" test "$(state "$other")" = "$before"
close_program
# Wine lets go of a closed program's files a moment after its process is gone;
# until then the uninstaller finds them in use and refuses with status 2,
# changing nothing, as it would on Windows. It is asked again until it is free.
for _ in $(seq 20); do
  status=0
  wine "$(unix "$uninstaller")" ${quiet##*\" } || status=$?
  [ "$status" = 2 ] || break
  sleep 0.5
done
check "quiet uninstall with Pennalo closed exits 0" test "$status" = 0
# The uninstaller itself goes just after it ends, by a copy of it.
for _ in $(seq 100); do [ -e "$other" ] || break; sleep 0.1; done
check "uninstalled: no folder, no entry" test ! -e "$other" -a -z "$(value DisplayName)"

# The pages in English.
LANG=en_US.UTF-8 wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
check "welcome page in English" shows "This installs Pennalo"
click "Next >"
check "licence page in English, with Next" shows "using it needs no acceptance"
check "licence page: no I Agree" bash -c '[ "$1" ] && ! grep -qiE "I Agree" <<<"$1"' _ "$(pages)"
click "Cancel"
check "cancelled, the installer ends" ends "$setup_pid"

[ $failures -eq 0 ] || { echo "installer upgrade test: $failures failed" >&2; exit 1; }
echo "installer upgrade test: passed"
