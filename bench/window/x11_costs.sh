#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two costs of the X11 path from the pointer to the screen, apart from any
# program, on a private Xvfb (see x11_costs.cpp):
#   bench/window/x11_costs.sh [BUILD_DIR] [ITERATIONS] [MOTIONS]
# the server's time for a block's pixels in image requests against its
# changed pixels as filled rectangles (ITERATIONS, default 3000, a figure),
# and what Qt's reader-thread hop adds to a motion (MOTIONS, default 2000, a
# round). Pin it (taskset) so that the server and the program do not wander.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
dir=${1:-build}
iterations=${2:-3000}
motions=${3:-2000}
require_built "$dir" x11_costs
dir=$(realpath "$dir")
tmp=$(mktemp -d)
machine
start_xvfb "$tmp"
echo
echo "Filled rectangles against the block's pixels (the server's time, a round trip included):"
on_display "$dir/x11_costs" fill "$xvfb_pid" "$iterations"
echo
echo "The reader-thread hop (alternating rounds of $motions motions):"
on_display "$dir/x11_costs" hop "$motions"
