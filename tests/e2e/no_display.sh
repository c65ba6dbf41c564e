#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be reached, the program prints one line that
# names the display it tried and ends with status 1: no abort, no core dump.
# With the offscreen platform it needs no display and keeps running.
#
#   no_display.sh PENNALO
set -uo pipefail

pennalo=$(realpath "$1")
run_name=nodisplay keep=""
# shellcheck source=harness.sh
source "$(dirname "$(realpath "$0")")/harness.sh"
private_session

# A display number no server uses: -displayfd servers take the lowest free one.
unused=$((4000 + RANDOM % 1000))
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done

failures=0
# name | environment | what the line must match
cases=(
  "no display set|QT_QPA_PLATFORM=|^pennalo: cannot open an X display: DISPLAY is not set$"
  "default platform, no server|QT_QPA_PLATFORM= DISPLAY=:$unused|^pennalo: cannot open the display \":$unused\": .+"
  "xcb, no server|QT_QPA_PLATFORM=xcb DISPLAY=:$unused|^pennalo: cannot open the display \":$unused\": .+"
  "xcb, not a display name|QT_QPA_PLATFORM=xcb DISPLAY=nowhere|^pennalo: cannot open the display \"nowhere\": not a display name$"
  "wayland, no compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=pennalo-none|^pennalo: cannot open the Wayland display \"pennalo-none\": .+"
  "wayland session, neither|QT_QPA_PLATFORM= XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=pennalo-none DISPLAY=:$unused|^pennalo: cannot open the Wayland display \"pennalo-none\": .+"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name settings pattern <<<"$c"
  # shellcheck disable=SC2086
  (cd "$tmp" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
    $settings timeout 30 "$pennalo") >"$tmp/out" 2>"$tmp/err"
  status=$?
  lines=$(wc -l <"$tmp/err")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || ! grep -Eq "$pattern" "$tmp/err" || [ -s "$tmp/out" ]; then
    echo "FAIL: $name: status $status, standard error:" >&2
    sed 's/^/  /' "$tmp/err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name: $(cat "$tmp/err")"
  fi
done

# The offscreen platform needs no display: the program starts and runs until stopped.
(cd "$tmp" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 5 "$pennalo") >/dev/null 2>"$tmp/err"
status=$?
if [ "$status" != 124 ]; then
  echo "FAIL: offscreen: ended with status $status before it was stopped:" >&2
  sed 's/^/  /' "$tmp/err" >&2
  failures=$((failures + 1))
else
  echo "ok: offscreen: running until stopped"
fi

[ "$failures" = 0 ]
