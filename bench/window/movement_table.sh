#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints movement_bench's CSV as a Markdown table: for each case and program,
# the medians over the rounds of the CPU per movement (program and X server)
# and of the latency from the pointer to the screen, in µs, and the pixels
# Pennalo's window reported damaged; rounds where a program did not take the
# figure (-1) are left out. Targets: Pennalo's CPU at most the lowest of the
# floor's, xpaint's and mtpaint's, its latency at most mtpaint's.
#   bench/window/movement_table.sh CSV
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
csv=$1

programs=$(awk -F, 'NR > 1 && !seen[$1]++ { print $1 }' "$csv" | sort)
cases=$(awk -F, 'NR > 1 && !seen[$2]++ { print $2 }' "$csv")
rounds=$(awk -F, 'NR > 1 { print $3 }' "$csv" | sort -n | tail -n 1)
# The median over the rounds of program $1, case $2: cpu (program + server), latency or pixels.
of() {
  awk -F, -v p="$1" -v c="$2" -v k="$3" 'NR > 1 && $1 == p && $2 == c && $5 >= 0 {
      print (k == "cpu") ? $5 + $6 : (k == "latency") ? $7 : $9 }' "$csv" | median
}

echo "One movement end to end on Xvfb (XTest motion in, XDamage of the window out), medians of ${rounds:-0} interleaved rounds; µs per movement, CPU of the program and the X server / pointer to screen:"
echo
header="| case |"
rule="|---|"
for p in $programs; do header="$header $p |"; rule="$rule---:|"; done
echo "$header pennalo's pixels damaged | targets |"
echo "$rule---:|---|"
for c in $cases; do
  row="| $c |"
  declare -A cpu=() latency=()
  for p in $programs; do
    cpu[$p]=$(of "$p" "$c" cpu)
    latency[$p]=$(of "$p" "$c" latency)
    if [ "$c" = baseline ]; then
      row="$row $(fmt "${cpu[$p]}") |"
    else
      row="$row $(fmt "${cpu[$p]}") / $(fmt "${latency[$p]}") |"
    fi
  done
  verdict=$(awk -v c="${cpu[pennalo]:-nan}" -v l="${latency[pennalo]:-nan}" -v f="${cpu[floor]:-nan}" \
    -v x="${cpu[xpaint]:-nan}" -v m="${cpu[mtpaint]:-nan}" -v ml="${latency[mtpaint]:-nan}" -v base="$c" '
    function num(v) { return v == v + 0 }
    BEGIN {
      low = ""; if (num(f)) low = f; if (num(x) && (low == "" || x < low)) low = x; if (num(m) && (low == "" || m < low)) low = m
      out = ""
      if (low != "" && num(c) && c > low) out = out sprintf("CPU %.2fx the lowest peer", c / low)
      if (base != "baseline" && num(ml) && num(l) && l > ml) out = out (out == "" ? "" : ", ") sprintf("latency %.2fx mtpaint", l / ml)
      print out == "" ? "met" : "**missed**: " out
    }')
  echo "$row $(fmt "$(of pennalo "$c" pixels)") | $verdict |"
done
