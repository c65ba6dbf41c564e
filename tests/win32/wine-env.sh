# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: a private wine for the Windows tests. wine_start FOLDER makes a
# fresh prefix there on a private X server, with wine's own fonts in its Fonts
# folder, and leaves one persistent wine server running (without it, wine's
# service processes hold each test's output open and ctest waits ~3 s a test).
# wine_stop ends what wine_start started. Exports WINEPREFIX, DISPLAY, LANG, HOME.

wine_start() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder"
  export WINEPREFIX=$folder/prefix
  # A home of its own: wine links the prefix user's Pictures, Documents...
  # to the home's folders, which the tests must not touch.
  export HOME=$folder/home
  mkdir -p "$HOME"
  export WINEDEBUG=-all
  export WINEARCH=win64
  # A prefix made without a display leaves later windows hanging. LANG decides
  # the character set of Unix file names (a locale this machine lacks, or none,
  # and names beyond ASCII cannot be made) and the language of wine's dialogs;
  # the programs must not ask for std::locale(""), which throws for any LANG
  # under wine. PENNALO_WINE_LANG picks another (generated) locale.
  export LANG=${PENNALO_WINE_LANG:-C.UTF-8}
  unset LC_ALL LC_CTYPE LANGUAGE
  # No Mono or Gecko installers: nothing here needs them; and no desktop
  # entries of the host's made for the prefix's Start menu.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  local n
  for n in $(seq 90 190); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
    wine_xvfb=$!
    local i
    for i in $(seq 50); do
      [ -e /tmp/.X11-unix/X$n ] && break
      kill -0 $wine_xvfb 2>/dev/null || break
      sleep 0.1
    done
    if [ -e /tmp/.X11-unix/X$n ] && kill -0 $wine_xvfb 2>/dev/null; then
      export DISPLAY=:$n
      break
    fi
    wine_xvfb=""
  done
  [ -n "${wine_xvfb:-}" ] || { echo "wine-env: no X server could be started" >&2; return 1; }
  wineboot -i >"$folder/wineboot.log" 2>&1
  wineserver -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -p
  wine_started=1
  # The warm-up: wine's services start here, once, not inside the first test.
  wine cmd /c exit >/dev/null 2>&1 || true
}

wine_stop() {
  [ "${wine_started:-}" = 1 ] && wineserver -k 2>/dev/null || true
  wine_started=""
  [ -n "${wine_xvfb:-}" ] && kill "$wine_xvfb" 2>/dev/null || true
  wine_xvfb=""
}
