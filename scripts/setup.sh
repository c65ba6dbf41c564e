#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs from Debian's packages (Debian 12 and 13) what this machine lacks:
#
#   setup.sh           what building and running the program needs (the run
#                      command): the build dependencies of debian/control
#                      without the suites' (apt-get build-dep -P nocheck), and
#                      what the package depends on and recommends (the
#                      window's font, Qt's platforms and translations)
#   setup.sh --tests   that, the suites' build dependencies, the test
#                      command's own tools (tests/tools.list), and what the
#                      package's autopkgtest suite depends on (debian/tests/control)
#
# Safe to run again: when everything is there already, it asks apt for nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

# A release's tarball holds the upstream sources alone; its Debian packaging
# (debian/, this script's lists) is in the repository and the Debian source package.
[ -f debian/control ] || { echo "setup.sh: no debian/control here (a release tarball?): use a clone of the repository" >&2; exit 1; }
case "${1:-}" in
  "") profile=(-P nocheck) ;;
  --tests) profile=() ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# The package names in the given fields of a control file's paragraphs (those
# whose first field is $2, or all), one relation a line ("a|b" for
# alternatives), without versions, architectures or profiles; substitution
# variables and autopkgtest's "@" name no package.
relations() {
  local file=$1 first=$2
  shift 2
  awk -v first="$first" -v fields="$*" '
    BEGIN { n = split(fields, f, " "); for (i = 1; i <= n; i++) wanted[f[i]] = 1 }
    /^#/ { next }
    /^[ \t]*$/ { para = 0; field = ""; next }
    /^[^ \t]/ {
      if (!para) { para = 1; chosen = (first == "" || index($0, first) == 1) }
      name = $0; sub(/:.*/, "", name); field = name
      if (chosen && (name in wanted)) { value = $0; sub(/^[^:]*:/, "", value); print value }
      next
    }
    chosen && (field in wanted) { print }
  ' "$file" | tr ',' '\n' | sed 's/([^)]*)//g; s/\[[^]]*\]//g; s/<[^>]*>//g; s/:[a-z]*//g; s/[[:space:]]//g' |
    grep -v -e '^$' -e '^\$' -e '^@' || true
}
wanted=($(relations debian/control "Package: pennalo" Depends Recommends))
if [ ${#profile[@]} -eq 0 ]; then
  wanted+=($(sed 's/#.*//; s/[[:space:]]//g; /^$/d' tests/tools.list))
  wanted+=($(relations debian/tests/control "" Depends))
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
known() { [ -n "$(apt-cache show --no-all-versions "$1" 2>/dev/null)" ]; }

# An entry "a|b" is satisfied by any of its names that is installed.
missing=()
for entry in "${wanted[@]}"; do
  satisfied=0
  for name in ${entry//|/ }; do installed "$name" && satisfied=1; done
  [ $satisfied = 1 ] || missing+=("$entry")
done
build_deps_met() {
  installed build-essential && command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps "${profile[@]}" debian/control 2>/dev/null
}
if [ ${#missing[@]} -eq 0 ] && build_deps_met; then
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@"; }
apt_get update
if ! build_deps_met; then
  echo "Installing the build dependencies of debian/control${profile[*]:+ (${profile[*]})}"
  apt_get build-dep "${profile[@]}" ./
fi
# What the build dependencies did not bring: the first name this machine's
# Debian knows of each entry.
chosen=()
for entry in "${missing[@]}"; do
  satisfied=0
  pick=""
  for name in ${entry//|/ }; do
    installed "$name" && satisfied=1
    [ -z "$pick" ] && known "$name" && pick=$name
  done
  [ $satisfied = 1 ] && continue
  [ -n "$pick" ] || { echo "setup.sh: this Debian has no package named ${entry//|/ or }" >&2; exit 1; }
  chosen+=("$pick")
done
[ ${#chosen[@]} -eq 0 ] && exit 0
echo "Installing: ${chosen[*]}"
apt_get install "${chosen[@]}"
