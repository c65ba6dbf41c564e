#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# `release.sh check` on this tree must pass, and on a copy of the files it
# reads, each broken in one way, must fail naming what disagrees; then
# `release.sh prepare` and `next` on a copy must give trees it passes.
#
#   check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-release-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash "$source_dir/scripts/release.sh" check >/dev/null || fail "this tree does not pass release.sh check"

files=(VERSION NEWS.md CMakeLists.txt scripts/release.sh debian/changelog debian/control debian/watch
  debian/upstream/metadata)
fresh() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  (cd "$source_dir" && tar -cf - "${files[@]}") | tar -C "$work/tree" -xf -
}

# A development tree as the cases start from: VERSION X~dev, its UNRELEASED
# entry, NEWS.md opening with "## Unreleased" and one release below.
development() {
  fresh
  cd "$work/tree"
  echo "2.0~dev" >VERSION
  {
    printf 'pennalo (2.0~dev-1) UNRELEASED; urgency=medium\n\n  * Development.\n\n'
    printf ' -- %s  Tue, 05 Jan 2027 00:00:00 +0000\n\n' "$(sed -n 's/^Maintainer: //p' debian/control)"
    printf 'pennalo (1.9-1) unstable; urgency=medium\n\n  * Release.\n\n'
    printf ' -- %s  Mon, 04 Jan 2027 12:00:00 +0000\n' "$(sed -n 's/^Maintainer: //p' debian/control)"
  } >debian/changelog
  printf '# News\n\n## Unreleased\n\n- A change, told\n  on two lines.\n\n## 1.9 (2027-01-04)\n\n- The first.\n' >NEWS.md
  cd - >/dev/null
}

# name | how the development tree is broken | what check must say
cases=(
  "version not a version|echo 2.0-beta >VERSION|VERSION holds '2.0-beta'"
  "changelog behind VERSION|echo 2.1~dev >VERSION|debian/changelog is at 2.0~dev-1, not 2.1~dev-1"
  "development entry released|sed -i '1s/UNRELEASED/unstable/' debian/changelog|not UNRELEASED"
  "NEWS.md without Unreleased|sed -i 's/^## Unreleased\$/## Later/' NEWS.md|not '## Unreleased'"
  "a release missing from the changelog|sed -i 's/^## 1.9 /## 1.8 /' NEWS.md|are not debian/changelog's"
  "a semicolon in NEWS.md|sed -i 's/told/told; again/' NEWS.md|holds a ';'"
  "another homepage|sed -i 's#^Homepage: .*#Homepage: https://example.org/p#' debian/control|Homepage is not"
  "watch file on another repository|sed -i 's#github.com/[^/]*/[^/]*/tags#github.com/other/p/tags#' debian/watch|does not watch"
  "upstream metadata elsewhere|echo 'Repository: https://example.org/p.git' >>debian/upstream/metadata|outside"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name change expected <<<"$entry"
  development
  (cd "$work/tree" && bash scripts/release.sh check >/dev/null 2>&1) || { fail "$name: the unbroken tree fails"; continue; }
  (cd "$work/tree" && eval "$change")
  if output=$(cd "$work/tree" && bash scripts/release.sh check 2>&1); then
    fail "$name: check passes"
  elif [[ "$output" != *"$expected"* ]]; then
    fail "$name: check says '$output', not '$expected'"
  fi
done

# prepare: the release of a date, its changelog entry made from NEWS.md
development
(cd "$work/tree" && bash scripts/release.sh prepare 2027-02-03 >/dev/null) || fail "prepare failed"
[ "$(cat "$work/tree/VERSION")" = 2.0 ] || fail "prepare left VERSION at $(cat "$work/tree/VERSION")"
grep -qx '## 2.0 (2027-02-03)' "$work/tree/NEWS.md" || fail "prepare did not date NEWS.md's heading"
expected_entry="pennalo (2.0-1) unstable; urgency=medium

  * New upstream release 2.0:
    - A change, told on two lines."
[ "$(head -n 4 "$work/tree/debian/changelog")" = "$expected_entry" ] ||
  fail "prepare's changelog entry is: $(head -n 4 "$work/tree/debian/changelog")"
grep -q '^pennalo (1.9-1) unstable' "$work/tree/debian/changelog" || fail "prepare lost the older entries"
grep -q '^pennalo (2.0~dev-1)' "$work/tree/debian/changelog" && fail "prepare kept the development entry"
(cd "$work/tree" && bash scripts/release.sh prepare 2027-02-03 >/dev/null 2>&1) && fail "prepare ran twice"
# a release dated otherwise than its changelog entry
cp "$work/tree/NEWS.md" "$work/news"
sed -i 's/^## 2.0 (2027-02-03)$/## 2.0 (2027-02-04)/' "$work/tree/NEWS.md"
(cd "$work/tree" && bash scripts/release.sh check >/dev/null 2>&1) && fail "check passes a release dated otherwise"
cp "$work/news" "$work/tree/NEWS.md"

# next: the following development version, which check passes once NEWS.md lists a change
(cd "$work/tree" && bash scripts/release.sh next 1.5 >/dev/null 2>&1) && fail "next accepted an older version"
(cd "$work/tree" && bash scripts/release.sh next 2.1 >/dev/null) || fail "next failed"
[ "$(cat "$work/tree/VERSION")" = "2.1~dev" ] || fail "next left VERSION at $(cat "$work/tree/VERSION")"
(cd "$work/tree" && bash scripts/release.sh check >/dev/null) || fail "check refuses the tree next made"
head -n 1 "$work/tree/debian/changelog" | grep -qx 'pennalo (2.1~dev-1) UNRELEASED; urgency=medium' ||
  fail "next's changelog entry is: $(head -n 1 "$work/tree/debian/changelog")"

[ $failures = 0 ] || exit 1
echo "release.sh check: this tree passes; ${#cases[@]} broken trees refused, each for its fault; prepare and next give trees it passes"
