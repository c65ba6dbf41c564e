#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/screenshots.sh into a temporary folder and checks its picture:
# the window with a title bar above its 646x473 client area, and the drawing in
# every pen colour.
#
#   screenshots.sh PENNALO
set -euo pipefail
pennalo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
out=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-screenshots-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
# Under the sanitizers, as in the end-to-end run: libxkbcommon-x11's strndup()
# copies are not zero-terminated, and the leak suppressions are the suite's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$here/asan-x11.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}

bash "$here/../../scripts/screenshots.sh" "$pennalo" "$out"
png=$out/screenshot.png
read -r width height < <(identify -format '%w %h\n' "$png")
# openbox's frame: a border on each side and a title bar of at least 15 pixels.
[ "$width" -gt 646 ] && [ "$width" -lt 700 ] && [ "$height" -ge $((473 + 15)) ] && [ "$height" -lt 560 ] || {
  echo "FAIL: screenshot.png is ${width}x$height: no window frame with a title bar around 646x473" >&2
  exit 1
}
# The five pen colours, each over at least a few hundred pixels, on the black picture.
histogram=$(convert "$png" -format %c histogram:info:-)
for colour in 000000 FFFFFF FF0000 008000 FFFF00 0000FF; do
  count=$(sed -n "s/^ *\([0-9]*\):.*#$colour .*/\1/p" <<<"$histogram")
  [ "${count:-0}" -ge 300 ] || { echo "FAIL: screenshot.png has ${count:-no} pixels of #$colour" >&2; exit 1; }
done
echo "screenshots: ${width}x$height, the window framed and titled, the drawing in all five pen colours"
