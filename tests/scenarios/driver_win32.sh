# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The scenario runner's driver for pennalo.exe (sourced by run.sh): wine on
# the runner's Xvfb under openbox, in a prefix of the run's own with one
# persistent wine server (tests/win32/wine-env.sh). wine draws the controls inside the program's one X
# window, so win32_probe.exe reads them through Windows' own calls; the
# density is the prefix's LogPixels.

driver_extension() { echo .exe; }
driver_arguments() {
  take_arguments pennalo:PENNALO_EXE replay:PENNALO_REPLAY probe_exe:WIN32_PROBE_EXE -- "$@"
  need_tools wine wineserver
}
run_replay() {
  if [[ "$replay" == *.exe ]]; then
    wine "$replay" "$@" | tr -d '\r'
  else
    "$replay" "$@"
  fi
}
# Windows' dialog takes a folder with its own separator.
driver_name() { echo "${1//\//\\}"; }

driver_setup() {
  start_xvfb 1600x1200x24
  # Keys of their own for the letters beyond ASCII that names are typed with,
  # before wine reads the keyboard's map.
  local keysym
  for keysym in eacute EuroSign Greek_OMEGA; do xmodmap -e "keycode any = $keysym"; done
  private_session
  start_openbox
  # The prefix, made with the display there (tests/win32/wine-env.sh).
  source "$here/../win32/wine-env.sh"
  undo_on_exit() { wine_stop >/dev/null 2>&1; }
  wine_prefix "$tmp" || fail "wineboot could not make the prefix"
  # The user's language for wine's own windows where this machine has the
  # Italian locale; else C.UTF-8, which still lets wine make names beyond ASCII.
  program_lang=C.UTF-8
  locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8' && program_lang=it_IT.UTF-8
  echo 96 >"$tmp/density"
}

main_wid=""
driver_start() {
  # Each density in a new wine session (wine_density); the density the
  # session has is kept in a file, as each case runs in a subshell.
  if [ "$1" != "$(cat "$tmp/density")" ]; then
    wine_density "$1" || fail "could not set LogPixels to $1"
    echo "$1" >"$tmp/density"
  fi
  (cd "$tmp/work" && LANG=$program_lang exec wine "$pennalo") >"$case_dir/pennalo.log" 2>&1 &
  app_pid=$!
  await_pennalo_window "$app_pid" 90 pennalo.exe || fail "no window named Pennalo was mapped"
  main_wid=$wid
  # Started once the focus is in the first list.
  started() { look_line control cmbForma && [ "${got[6]}" = 1 ]; }
  expect 30 "the window never took the focus into its first list" started
}

# Ends the case's program, if it still runs, by its close request: killing the
# wine launcher would leave the Windows process and its window behind for the
# next case. One that will not go takes the wine server with it.
no_main_window() { ! wine "$probe_exe" >/dev/null 2>&1; }
driver_stop() {
  if ! no_main_window; then
    wine "$probe_exe" close >/dev/null 2>&1 || true
    # An open dialog or box first takes Escape.
    wait_until 5 no_main_window || { xdotool key Escape; sleep 0.5; xdotool key Escape; wait_until 5 no_main_window; } || {
      wineserver -k >/dev/null 2>&1 || true
      wineserver -p </dev/null >/dev/null 2>&1 || true
    }
  fi
  [ -z "$app_pid" ] || stop_process "$app_pid"
  app_pid=""
}

driver_close() {
  xdotool windowactivate --sync "$main_wid" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
}

driver_owns_window() { xprop -id "$1" WM_CLASS 2>/dev/null | grep -qiF "\"$(basename "$pennalo")\""; }

driver_before_shot() { :; }

driver_look() { wine "$probe_exe" 2>/dev/null | tr -d '\r'; }
