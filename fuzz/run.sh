#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang in build-fuzz/ and runs each of them, side by
# side, for a bounded time (60 s unless given) from a copy of the kept corpus.
# Fails on any finding: a crash, a sanitizer report, a broken invariant, a
# timeout or too much memory. Findings are kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD
fuzzers=(replay drawing region save)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPENNALO_FUZZERS=ON -DPENNALO_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings

declare -A pids
for f in "${fuzzers[@]}"; do
  mkdir -p "$work/$f"
  cp fuzz/corpus/"$f"/* "$work/$f/"
  dict=()
  [ -f "fuzz/$f.dict" ] && dict=(-dict="$root/fuzz/$f.dict")
  # The fuzzer's own folders stay in $work; only findings are kept.
  (cd "$work" && exec "$root/build-fuzz/fuzz_$f" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$f-" "$f") \
    >"$work/$f.log" 2>&1 &
  pids[$f]=$!
done

status=0
for f in "${fuzzers[@]}"; do
  if wait "${pids[$f]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$f.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$f.log")
    echo "fuzz_$f: $runs executions in ${seconds} s ($rate per second), no finding"
  else
    status=1
    echo "fuzz_$f: FINDING (see build-fuzz/findings/); its output:"
    tail -n 80 "$work/$f.log"
  fi
done
exit $status
