#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what the kept corpus reaches: builds the fuzz targets' plain drivers
# with clang's source-based coverage in build-coverage/, runs each target once
# over its corpus and its past findings, and prints llvm-cov's table of
# drawing/ and io/ (the Windows file aside: it is not built here). Fails when
# the branch coverage of those files falls below the figure given (percent,
# the kept figure unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
floor=${1:-94.6}
targets=(replay drawing region save)
build=build-coverage

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DPENNALO_COVERAGE=ON -DPENNALO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for t in "${targets[@]}"; do
  LLVM_PROFILE_FILE="$PWD/$profiles/$t.profraw" "$build/cover_$t" fuzz/corpus/"$t" fuzz/regressions/"$t" 2>/dev/null
  objects+=(-object "$build/cover_$t")
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"

sources=()
for f in drawing/*.cpp drawing/*.h io/*.cpp io/*.h; do
  [ "$f" = io/FileReplace_win.cpp ] || sources+=("$f")
done
report=$(llvm-cov report "${objects[@]:1:1}" "${objects[@]:2}" -instr-profile="$profiles/all.profdata" \
  -show-region-summary=false -show-instantiation-summary=false "${sources[@]}")
echo "$report"
total=$(echo "$report" | awk '$1 == "TOTAL" { print $(NF) }' | tr -d '%')
echo "branch coverage of drawing/ and io/: $total % (floor $floor %)"
awk -v t="$total" -v f="$floor" 'BEGIN { exit !(t + 0 >= f + 0) }'
