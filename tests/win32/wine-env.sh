# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: a private wine for the Windows tests and benchmarks.
#   wine_prefix FOLDER  makes a fresh prefix in FOLDER on the display there is,
#                       with wine's own fonts in its Fonts folder, and leaves one
#                       persistent wine server running (without it, wine's
#                       service processes start anew for every program, and
#                       hold each test's output open so that ctest waits ~3 s a
#                       test). Exports WINEPREFIX, LANG, HOME and wine's settings.
#   wine_start FOLDER   empties FOLDER, starts a private Xvfb there (the test
#                       harness's launch_xvfb) and makes the prefix on it;
#                       exports DISPLAY too.
#   wine_density DPI    sets the prefix's LogPixels and starts a new session
#                       (a new persistent wine server): wine 10 keeps the
#                       monitor's density of the session's start, which a
#                       program aware of each monitor's density is given, as
#                       Windows changes the system's density at the next sign-in.
#   wine_stop           ends the wine server, and the Xvfb wine_start started.
# The caller's own set -e or traps are left as they are; each returns non-zero
# when its step fails.

declare -F launch_xvfb >/dev/null ||
  run_name=${run_name:-wine} harness_functions_only=1 source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"

wine_prefix() {
  local folder=$1
  mkdir -p "$folder"
  export WINEPREFIX=$folder/prefix
  # A home of its own: wine links the prefix user's Pictures, Documents...
  # to the home's folders, which the tests must not touch.
  export HOME=$folder/home
  mkdir -p "$HOME" "$WINEPREFIX"
  export WINEDEBUG=-all
  export WINEARCH=win64
  # LANG decides the character set of Unix file names (a locale this machine
  # lacks, or none, and names beyond ASCII cannot be made) and the language
  # of wine's dialogs; the programs must not ask for std::locale(""), which
  # throws for any LANG under wine. PENNALO_WINE_LANG picks another
  # (generated) locale.
  export LANG=${PENNALO_WINE_LANG:-C.UTF-8}
  unset LC_ALL LC_CTYPE LANGUAGE
  # No Mono or Gecko installers: nothing here needs them; and no desktop
  # entries of the host's made for the prefix's Start menu.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # What wine starts keeps the descriptors it was given: none of them may be
  # the caller's output, or the caller waits for wine's services to end.
  wineserver -p </dev/null >/dev/null 2>&1
  wine_started=1
  # A prefix made without a display leaves later windows hanging.
  wine wineboot -i </dev/null >"$folder/wineboot.log" 2>&1 || return 1
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # The warm-up: wine's services start here, once, not inside the first program.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_start() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder"
  if ! launch_xvfb "$folder" 1280x1024x24; then
    echo "wine-env: no X server could be started" >&2
    wine_xvfb=$xvfb_pid
    return 1
  fi
  wine_xvfb=$xvfb_pid
  export DISPLAY=$xvfb_display
  wine_prefix "$folder"
}

wine_density() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 || return 1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
}

wine_stop() {
  [ "${wine_started:-}" = 1 ] && wineserver -k 2>/dev/null || true
  wine_started=""
  [ -n "${wine_xvfb:-}" ] && kill "$wine_xvfb" 2>/dev/null || true
  wine_xvfb=""
}
