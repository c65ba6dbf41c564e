#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the two commands would install on this machine, found without
# installing anything: scripts/setup.sh (and, for the test command,
# scripts/windows.sh --setup, the Windows build's tools) is run with apt told
# to simulate, and the sizes of the packages it would take are summed from
# apt's records. Run it as root on a minimal Debian (the test command's
# other-release tree does, before its set-up) for the figures
# docs/installing.md holds.
#
#   scripts/install-size.sh
#
# Prints one line per command, and one for the Windows tools alone (part of
# the test command's): packages, megabytes to download, megabytes on disk (as
# apt counts them: 10^6 bytes).
set -euo pipefail
cd "$(dirname "$0")/.."
# setup.sh calls apt-get through sudo when not root, and sudo would not pass
# the simulation on: then it would really install.
[ "$(id -u)" = 0 ] || { echo "install-size.sh: run it as root (setup.sh would install through sudo)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-install-size.XXXXXX")
trap 'rm -rf "$work"' EXIT
apt-get update -q >/dev/null
# apt reads its main configuration from APT_CONFIG; the parts in apt.conf.d
# still apply. Nothing is installed, fetched or changed.
printf 'APT::Get::Simulate "true";\n' >"$work/apt.conf"

release="Debian $(cat /etc/debian_version)"
# simulate NAME COMMAND...: the command's log of what apt would install in $work/NAME.log
simulate() {
  local name=$1
  shift
  APT_CONFIG=$work/apt.conf "$@" >"$work/$name.log" 2>&1 || {
    cat "$work/$name.log" >&2
    echo "install-size.sh: $* failed" >&2
    exit 1
  }
}
simulate run bash scripts/setup.sh
simulate tests bash scripts/setup.sh --tests
simulate windows bash scripts/windows.sh --setup
# summary TITLE LOG...: the packages the logs would install, counted and summed.
# "Inst NAME (VERSION ...)" for every package that would be installed; a
# simulation installs nothing, so the scripts' later requests name some again.
summary() {
  local title=$1 list=$work/packages.list
  shift
  (cd "$work" && cat "$@") | sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' | sort -u >"$list"
  local count sizes=(0 0)
  count=$(wc -l <"$list")
  if [ "$count" -gt 0 ]; then
    read -r -a sizes < <(xargs apt-cache show --no-all-versions <"$list" |
      awk '/^Package: /{n++} /^Size: /{d+=$2} /^Installed-Size: /{i+=$2} END{printf "%.0f %.0f %d\n", d, i * 1024, n}')
    [ "${sizes[2]}" = "$count" ] || { echo "install-size.sh: apt knows ${sizes[2]} of $count packages" >&2; exit 1; }
  fi
  printf '%s, %s: %d packages, %d MB to download, %d MB on disk\n' "$release" "$title" "$count" \
    $(((sizes[0] + 500000) / 1000000)) $(((sizes[1] + 500000) / 1000000))
}
summary "the run command" run.log
summary "the test command" tests.log windows.log
summary "the Windows tools alone (scripts/windows.sh --setup)" windows.log
