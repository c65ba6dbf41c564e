#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pennalo's Debian source and binary packages with dpkg-buildpackage
# from a clean copy of the sources, and prints the binary package's path:
#
#   scripts/package.sh [DPKG-BUILDPACKAGE OPTION...]
#
# dist/ (or $PENNALO_PACKAGE_DIR) receives pennalo_<version>.dsc and .tar.xz (the source package),
# pennalo_<version>_<arch>.deb, pennalo-dbgsym_<version>_<arch>.deb (the
# debugging symbols), .buildinfo and .changes. The copy holds the files git
# knows of, as they are in the working tree (without git: every file but the
# build folders), so that nothing built before reaches the package.
# DEB_BUILD_OPTIONS=nocheck leaves the suites out of the build.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/pennalo-$version
mkdir "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -C "$tree" -xf -
else
  tar --exclude='./build*' --exclude=./dist --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
fi

(cd "$tree" && dpkg-buildpackage -us -uc -J"$(nproc)" "$@") >&2 ||
  { echo "package.sh: dpkg-buildpackage failed" >&2; exit 1; }

dist=${PENNALO_PACKAGE_DIR:-dist}
mkdir -p "$dist"
rm -f "$dist"/pennalo_* "$dist"/pennalo-dbgsym_*
mv "$work"/pennalo_* "$work"/pennalo-dbgsym_* "$dist"/
echo "$dist/pennalo_${version}_$(dpkg --print-architecture).deb"
