#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's example of the replay driver, as it stands there, run with the
# driver given: it must end with status 0 and leave out.bmp holding the red
# rectangle from (100, 50) to (180, 90), its larger column and row excluded.
#
#   replay_example.sh PENNALO_REPLAY
set -euo pipefail
replay=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/readme_block.sh"
run_name=readme-replay-example keep=""
# shellcheck source=../e2e/harness.sh
source "$here/../e2e/harness.sh"

example=$(readme_block 'Without a window, `build/pennalo-replay`') || fail "README.md holds no example"
grep -q '| build/pennalo-replay$' <<<"$example" || fail "the example does not end in build/pennalo-replay: $example"
work=$tmp
(cd "$work" && bash -c "${example%build/pennalo-replay}\"\$0\"" "$replay") || fail "it ended with status $?"
[ "$(stat -c %s "$work/out.bmp")" = 898938 ] || fail "out.bmp is not a 609 x 369 picture of 32 bits"

# Pixel (x, y) of the bottom-up 609-pixel rows, as hex bytes blue green red 0.
pixel() { od -An -tx1 -j $((54 + (368 - $2) * 2436 + 4 * $1)) -N4 "$work/out.bmp" | tr -d ' '; }
while read -r x y want what; do
  [ "$(pixel "$x" "$y")" = "$want" ] || fail "pixel ($x, $y), $what, is $(pixel "$x" "$y"), expected $want"
done <<'EOF_PIXELS'
100 50 0000ff00 the first corner
179 50 0000ff00 the top row's last pixel
100 89 0000ff00 the left column's last pixel
179 89 0000ff00 the last corner
99 50 00000000 left of the rectangle
180 70 00000000 the excluded column
140 90 00000000 the excluded row
EOF_PIXELS
echo "README's replay example: out.bmp holds the red rectangle"
