#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the two commands would install on this machine, found without
# installing anything: scripts/setup.sh is run with apt told to simulate, and
# the sizes of the packages it would take are summed from apt's records.
# Run it as root on a minimal Debian (the test command's other-release tree
# does, before its set-up) for the figures docs/installing.md holds.
#
#   scripts/install-size.sh
#
# Prints one line per command: packages, megabytes to download, megabytes on
# disk (as apt counts them: 10^6 bytes).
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
for command in run test; do
  args=()
  [ "$command" = test ] && args=(--tests)
  APT_CONFIG=$work/apt.conf bash scripts/setup.sh "${args[@]}" >"$work/$command.log" 2>&1 || {
    cat "$work/$command.log" >&2
    echo "install-size.sh: scripts/setup.sh ${args[*]} failed" >&2
    exit 1
  }
  # "Inst NAME (VERSION ...)" for every package that would be installed; setup.sh
  # asks apt twice (the build dependencies, then the package's own relations),
  # and a simulation installs nothing, so the second names some again.
  sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' "$work/$command.log" | sort -u >"$work/$command.list"
  count=$(wc -l <"$work/$command.list")
  sizes=(0 0)
  if [ "$count" -gt 0 ]; then
    read -r -a sizes < <(xargs apt-cache show --no-all-versions <"$work/$command.list" |
      awk '/^Package: /{n++} /^Size: /{d+=$2} /^Installed-Size: /{i+=$2} END{print d, i * 1024, n}')
    [ "${sizes[2]}" = "$count" ] || { echo "install-size.sh: apt knows ${sizes[2]} of $count packages" >&2; exit 1; }
  fi
  printf '%s, the %s command: %d packages, %d MB to download, %d MB on disk\n' "$release" "$command" "$count" \
    $(((sizes[0] + 500000) / 1000000)) $(((sizes[1] + 500000) / 1000000))
done
