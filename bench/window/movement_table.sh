#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints movement_bench's CSV as a Markdown table: for each case and program,
# the medians over the rounds of the CPU per movement (program and X server)
# and of the latency from the pointer to the screen, in µs, and the pixels
# Pennalo's window reported damaged; rounds where a program did not take the
# figure (-1) are left out. Targets: Pennalo's CPU at most the lowest of the
# floor's, xpaint's and mtpaint's, its latency at most mtpaint's and at most
# 1.3 times xpaint's; with "floor" after the CSV, its CPU and its latency at
# most the floor's (the Windows program beside its floor).
#   bench/window/movement_table.sh CSV [floor]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/report_common.sh
csv=$1
targets=${2:-peers}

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
    -v x="${cpu[xpaint]:-nan}" -v m="${cpu[mtpaint]:-nan}" -v ml="${latency[mtpaint]:-nan}" \
    -v xl="${latency[xpaint]:-nan}" -v fl="${latency[floor]:-nan}" -v base="$c" -v targets="$targets" '
    function num(v) { return v == v + 0 }
    BEGIN {
      if (targets == "floor") {
        out = ""
        if (num(f) && num(c) && c > f) out = sprintf("CPU %.2fx the floor", c / f)
        if (base != "baseline" && num(fl) && num(l) && l > fl) out = out (out == "" ? "" : ", ") sprintf("latency %.2fx the floor", l / fl)
        print out == "" ? "met" : "**missed**: " out
        exit
      }
      low = ""; if (num(f)) low = f; if (num(x) && (low == "" || x < low)) low = x; if (num(m) && (low == "" || m < low)) low = m
      out = ""
      if (low != "" && num(c) && c > low) out = out sprintf("CPU %.2fx the lowest peer", c / low)
      if (base != "baseline" && num(ml) && num(l) && l > ml) out = out (out == "" ? "" : ", ") sprintf("latency %.2fx mtpaint", l / ml)
      if (base != "baseline" && num(xl) && num(l) && l > 1.3 * xl) out = out (out == "" ? "" : ", ") sprintf("latency %.2fx xpaint", l / xl)
      print out == "" ? "met" : "**missed**: " out
    }')
  echo "$row $(fmt "$(of pennalo "$c" pixels)") | $verdict |"
done

# The same rounds as ratios taken within each round, where the programs ran
# minutes apart at most: the medians over the rounds of Pennalo's CPU and
# latency over each other program's.
others=$(echo "$programs" | grep -vx pennalo || true)
echo
echo "Pennalo over each program, round by round (medians of the rounds' ratios), CPU / latency:"
echo
header="| case |"
rule="|---|"
for p in $others; do header="$header pennalo / $p |"; rule="$rule---:|"; done
echo "$header"
echo "$rule"
for c in $cases; do
  [ "$c" = baseline ] && continue
  row="| $c |"
  for p in $others; do
    pair() {
      awk -F, -v p="$p" -v c="$c" -v k="$1" 'NR > 1 && $2 == c && $5 >= 0 && ($1 == "pennalo" || $1 == p) {
          v[$1, $3] = (k == "cpu") ? $5 + $6 : $7; r[$3] = 1 }
        END { for (i in r) if (("pennalo", i) in v && (p, i) in v && v[p, i] > 0) print v["pennalo", i] / v[p, i] }' "$csv" | median
    }
    row="$row $(awk -v a="$(pair cpu)" -v b="$(pair latency)" 'BEGIN { printf(a == a + 0 && b == b + 0 ? "%.2fx / %.2fx" : "-", a, b) }') |"
  done
  echo "$row"
done
