#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pennalo's Debian source and binary packages with dpkg-buildpackage
# from a source tarball, and prints the binary package's path:
#
#   scripts/package.sh [--source TARBALL] [DPKG-BUILDPACKAGE OPTION...]
#
# The tarball is the upstream one of the source package (format 3.0 (quilt)):
# a release's (scripts/release.sh hands it over with --source), or, without
# --source, one made of the files git knows of as they are in the working tree
# (without git: every file but the build folders), dated by the last commit,
# so that nothing built before reaches the package. Neither holds debian/,
# which is this tree's (its Debian tarball: pennalo_V-R.debian.tar.xz).
# dist/ (or $PENNALO_PACKAGE_DIR) receives, for VERSION's version V and
# debian/changelog's revision R: pennalo_V.orig.tar.gz, pennalo_V-R.debian.tar.xz
# and pennalo_V-R.dsc (the source package), pennalo_V-R_<arch>.deb,
# pennalo-dbgsym_V-R_<arch>.deb (the debugging symbols), .buildinfo and .changes.
# DEB_BUILD_OPTIONS=nocheck leaves the suites out of the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source-tarball.sh

source_tarball=""
if [ "${1:-}" = --source ]; then
  source_tarball=$(realpath "$2")
  shift 2
fi

upstream=$(cat VERSION)
version=$(dpkg-parsechangelog -S Version)
[ "${version%-*}" = "$upstream" ] ||
  { echo "package.sh: debian/changelog is at $version, VERSION at $upstream (they must agree: $upstream-1)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
orig=$work/pennalo_$upstream.orig.tar.gz
if [ -n "$source_tarball" ]; then
  cp "$source_tarball" "$orig"
else
  working_tree_tarball "pennalo-$upstream" >"$orig"
fi
tar -C "$work" -xzf "$orig"
tree=$work/pennalo-$upstream
[ -f "$tree/VERSION" ] || { echo "package.sh: the tarball holds no pennalo-$upstream/VERSION" >&2; exit 1; }
[ ! -e "$tree/debian" ] || { echo "package.sh: the upstream tarball holds a debian/ folder" >&2; exit 1; }
copy_debian "$tree"

(cd "$tree" && dpkg-buildpackage -us -uc -J"$(nproc)" "$@") >&2 ||
  { echo "package.sh: dpkg-buildpackage failed" >&2; exit 1; }

dist=${PENNALO_PACKAGE_DIR:-dist}
mkdir -p "$dist"
rm -f "$dist"/pennalo_* "$dist"/pennalo-dbgsym_*
mv "$work"/pennalo_* "$work"/pennalo-dbgsym_* "$dist"/
echo "$dist/pennalo_${version}_$(dpkg --print-architecture).deb"
