#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs from Debian's packages whatever the build, the program and its tests
# need and this machine lacks. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils imagemagick
  libxtst-dev libxdamage-dev libxfixes-dev
  qt6-wayland weston
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  qt6-translations-l10n
  fonts-dejavu-core fonts-liberation fontconfig libfontconfig-dev
  dpkg-dev lintian appstream desktop-file-utils man-db
  reuse
  python3-debian
  openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
