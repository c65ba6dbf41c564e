#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the paint programs that the window benchmarks run beside Pennalo,
# from Debian's packages, as a new user would get them. Safe to run again: it
# installs only what is missing. The programs are benchmark peers only; the
# build, the tests and the program itself never need them, so debian/control,
# which lists what Pennalo needs, does not name them.
#   bench/window/peers.sh [PACKAGE...]     (default: mtpaint xpaint)
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -eq 0 ] && packages=(mtpaint xpaint)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing the benchmark peers: ${missing[*]}" >&2
$sudo apt-get update -q -o DPkg::Lock::Timeout=300 >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "${missing[@]}" >&2
