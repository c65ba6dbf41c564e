#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The release stage of the test command: scripts/release.sh on a temporary
# tag, in clones, as a maintainer makes a release.
#
#   tests/release/run.sh BUILD_DIR
#
# 1. A clone of this repository with the working tree's files as they are
#    (the files git knows of, committed there), made a release by
#    `release.sh prepare` (VERSION, NEWS.md, debian/changelog), committed and
#    tagged vVERSION; the clone's release.sh then writes the release, its
#    Debian package built with the suites (DEB_BUILD_OPTIONS as given).
# 2. The Debian packages checked (tests/package/check_package.sh, with the
#    normal build BUILD_DIR for `cmake --install` and the window's close
#    helper), the manifests against their formats and the files they name
#    (tests/release/check_manifests.py, which must refuse broken copies of
#    them: check_manifests_test.sh), and SHA256SUMS against the files.
# 3. A second clone of the tag, in another folder and at another time, makes
#    the release again without the suites (nocheck): every file of SHA256SUMS,
#    and SHA256SUMS itself, must be the same byte for byte.
# Nothing is pushed or tagged in this repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
fail() { echo "release: FAIL: $*" >&2; exit 1; }
say() { echo "release: $*"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-release-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# 1. The clone, made a release
git clone -q --no-hardlinks "$source_dir" "$work/first"
(cd "$work/first" && git ls-files -z | xargs -0 rm -f)
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -C "$work/first" -xf -
cd "$work/first"
# The commits are dated by this repository's last one, so that the release
# is the same whenever the stage runs.
export GIT_AUTHOR_NAME="Pennalo release test" GIT_AUTHOR_EMAIL=release-test@invalid
export GIT_COMMITTER_NAME=$GIT_AUTHOR_NAME GIT_COMMITTER_EMAIL=$GIT_AUTHOR_EMAIL
export GIT_AUTHOR_DATE="@$(git -C "$source_dir" log -1 --format=%ct) +0000" GIT_COMMITTER_DATE
GIT_COMMITTER_DATE=$GIT_AUTHOR_DATE
git add -A
git commit -q --allow-empty -m "The working tree as the test command found it"
bash scripts/release.sh prepare "$(date -u -d "${GIT_AUTHOR_DATE% *}" +%F)" >"$work/prepare.log" 2>&1 ||
  { cat "$work/prepare.log" >&2; fail "release.sh prepare failed"; }
version=$(cat VERSION)
git commit -q -a -m "Release $version"
git tag -a "v$version" -m "Pennalo $version"
say "a temporary release $version tagged in a clone ($(git rev-parse --short HEAD))"

begin=$SECONDS
bash scripts/release.sh >"$work/first.log" 2>&1 || { tail -n 60 "$work/first.log" >&2; fail "release.sh failed"; }
say "release.sh (Debian suites included) wrote $(wc -l <dist/SHA256SUMS) files in $((SECONDS - begin)) s"

# 2. The packages, the manifests and the checksums
arch=$(dpkg --print-architecture)
bash tests/package/check_package.sh "dist/pennalo_$version-1_$arch.deb" "$build"
product_code=$(sed -n 's/^!define UNINSTALL_KEY ".*\\Uninstall\\\([^"\\]*\)"$/\1/p' data/windows/pennalo.nsi)
python3 tests/release/check_manifests.py dist "$version" "$product_code"
bash tests/release/check_manifests_test.sh dist "$version" "$product_code"
(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
say "SHA256SUMS matches the files"

# 3. Again, elsewhere and later, without the suites
git clone -q --no-hardlinks --branch "v$version" "$work/first" "$work/second" 2>/dev/null
begin=$SECONDS
(cd "$work/second" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck" bash scripts/release.sh) \
  >"$work/second.log" 2>&1 || { tail -n 60 "$work/second.log" >&2; fail "the second release.sh failed"; }
differ=()
while read -r _ name; do
  cmp -s "dist/$name" "$work/second/dist/$name" || differ+=("$name")
done <dist/SHA256SUMS
cmp -s dist/SHA256SUMS "$work/second/dist/SHA256SUMS" || differ+=(SHA256SUMS)
[ ${#differ[@]} -eq 0 ] || fail "two runs of release.sh gave different bytes for: ${differ[*]}"
say "made again in another clone without the suites ($((SECONDS - begin)) s): the same $(wc -l <dist/SHA256SUMS) files byte for byte"
say "stage took $((SECONDS - started)) s"
