#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Pennalo's releases (docs/releasing.md tells the whole way):
#
#   release.sh                 on a clean tree whose HEAD is tagged vVERSION:
#                              writes the release into dist/ (or $PENNALO_RELEASE_DIR)
#   release.sh check           VERSION, NEWS.md, debian/changelog and the
#                              addresses of debian/ agree (any tree)
#   release.sh prepare [DATE]  turns the development version "X~dev" into the
#                              release X of DATE (YYYY-MM-DD, today by default):
#                              VERSION, NEWS.md's heading, debian/changelog's
#                              entry made from NEWS.md; commit and tag vX after it
#   release.sh next X          after a release: the development version "X~dev"
#
# The release, all dated by the tagged commit, the same bytes on every run:
#   pennalo-V.tar.gz                     the sources (git archive, without debian/)
#   pennalo_V.orig.tar.gz, pennalo_V-1.debian.tar.xz, pennalo_V-1.dsc
#                                        the Debian source package (3.0 (quilt))
#   pennalo_V-1_ARCH.deb, pennalo-dbgsym_V-1_ARCH.deb
#                                        the Debian binary packages
#   pennalo-V-windows-x86_64.zip, pennalo-V-setup.exe
#                                        the Windows zip and installer (scripts/windows.sh)
#   winget/manifests/p/Pennalo/Pennalo/V/*.yaml, scoop/pennalo.json
#                                        the manifests of winget and Scoop
#   SHA256SUMS                           the checksums of all of the above
# and, beside them, the Debian build's records (.buildinfo, .changes), which
# name the machine and the time of the build and are no part of the release.
# DEB_BUILD_OPTIONS=nocheck leaves the suites out of the Debian build.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "release.sh: $*" >&2; exit 1; }

homepage=https://github.com/$(sed -n 's/^set(PENNALO_REPOSITORY \(.*\))$/\1/p' CMakeLists.txt)
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)

# The releases of NEWS.md, newest first: "VERSION DATE" a line.
news_releases() { sed -n 's/^## \([0-9][0-9.]*\) (\([0-9-]*\))$/\1 \2/p' NEWS.md; }
# The first heading of NEWS.md's releases: "Unreleased" or "VERSION (DATE)".
news_top() { sed -n 's/^## //p' NEWS.md | head -n 1; }
# news_items HEADING: the changes under the heading, one a line, joined.
news_items() {
  awk -v heading="## $1" '
    $0 == heading { inside = 1; next }
    inside && /^#/ { exit }
    inside && /^- / { if (item != "") print item; item = substr($0, 3); next }
    inside && /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
    END { if (item != "") print item }' NEWS.md | tr -d '`'
}

check() {
  local version problems=()
  version=$(cat VERSION)
  [[ "$version" =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?(~dev)?$ ]] || problems+=("VERSION holds '$version', not X.Y[.Z] or X.Y[.Z]~dev")
  local changelog distribution top
  changelog=$(dpkg-parsechangelog -S Version)
  distribution=$(dpkg-parsechangelog -S Distribution)
  top=$(news_top)
  [ "$changelog" = "$version-1" ] || problems+=("debian/changelog is at $changelog, not $version-1")
  if [[ "$version" == *~dev ]]; then
    [ "$distribution" = UNRELEASED ] || problems+=("debian/changelog's development entry is for $distribution, not UNRELEASED")
    [ "$top" = Unreleased ] || problems+=("NEWS.md opens with '## $top', not '## Unreleased', for a development version")
  else
    [ "$distribution" != UNRELEASED ] || problems+=("debian/changelog's entry for the release $version is UNRELEASED")
    local date
    date=$(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)
    [ "$top" = "$version ($date)" ] ||
      problems+=("NEWS.md opens with '## $top', not '## $version ($date)' as debian/changelog dates it")
  fi
  # Every release of NEWS.md has its Debian revision 1, and the reverse.
  local released debian
  released=$(news_releases | awk '{print $1 "-1"}' | sort)
  debian=$(sed -n 's/^pennalo (\([^)]*\)).*/\1/p' debian/changelog | grep -v '~dev' | sort)
  [ "$released" = "$debian" ] ||
    problems+=("NEWS.md's releases ($(echo $released)) are not debian/changelog's ($(echo $debian))")
  ! grep -n ';' NEWS.md >/dev/null || problems+=("NEWS.md holds a ';', which CMake's reading of it would split at")
  # debian/ names the addresses CMakeLists.txt sets.
  [ "$(sed -n 's/^Homepage: //p' debian/control)" = "$homepage" ] || problems+=("debian/control's Homepage is not $homepage")
  grep -q "^  $homepage/tags \\\\\$" debian/watch || problems+=("debian/watch does not watch $homepage/tags")
  local url
  for url in $(sed -n 's/^[A-Za-z-]*: \(https:.*\)/\1/p' debian/upstream/metadata); do
    [[ "$url" == "$homepage"* ]] || problems+=("debian/upstream/metadata names $url, outside $homepage")
  done
  if [ ${#problems[@]} -gt 0 ]; then
    printf 'release.sh check: %s\n' "${problems[@]}" >&2
    return 1
  fi
  echo "release.sh check: version $version; NEWS.md, debian/changelog and debian/'s addresses agree"
}

# changelog_entry VERSION REVISION DISTRIBUTION DATE TEXT...: a debian/changelog entry.
changelog_entry() {
  local version=$1 distribution=$2 when=$3
  shift 3
  echo "pennalo ($version) $distribution; urgency=medium"
  echo
  printf '%s\n' "$@"
  echo
  echo " -- $maintainer  $when"
  echo
}
# The changelog entries after the first.
older_entries() { awk 'seen && /^pennalo / { print_rest = 1 } /^pennalo / { seen = 1 } print_rest' debian/changelog; }

prepare() {
  local version date next items=() line
  version=$(cat VERSION)
  [[ "$version" == *~dev ]] || fail "VERSION is $version, not a development version (X~dev)"
  next=${version%~dev}
  date=${1:-$(date -u +%F)}
  [[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "the date is '$date', not YYYY-MM-DD"
  [ "$(news_top)" = Unreleased ] || fail "NEWS.md has no '## Unreleased' heading to date"
  [ -n "$(news_items Unreleased)" ] || fail "NEWS.md lists no change under '## Unreleased'"
  items+=("  * New upstream release $next:")
  while IFS= read -r line; do
    items+=("$(echo "$line" | fold -s -w 70 | sed 's/ *$//; 1s/^/    - /; 2,$s/^/      /')")
  done < <(news_items Unreleased)
  { changelog_entry "$next-1" unstable "$(date -u -R -d "$date 12:00")" "${items[@]}"; older_entries; } >debian/changelog.new
  mv debian/changelog.new debian/changelog
  sed -i "0,/^## Unreleased\$/s//## $next ($date)/" NEWS.md
  echo "$next" >VERSION
  check
  echo "release.sh: now commit (\"Release $next\") and tag it: git tag -a v$next -m \"Pennalo $next\""
}

next_version() {
  local next=${1:-} version
  [[ "$next" =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] || fail "usage: release.sh next X.Y[.Z]"
  version=$(cat VERSION)
  [[ "$version" != *~dev ]] || fail "VERSION is already a development version ($version)"
  dpkg --compare-versions "$next" gt "$version" || fail "$next does not come after $version"
  { changelog_entry "$next~dev-1" UNRELEASED "$(date -u -R)" \
      "  * Development version on the way to $next; its changes are in NEWS.md."
    cat debian/changelog; } >debian/changelog.new
  mv debian/changelog.new debian/changelog
  sed -i '0,/^## /s//## Unreleased\n\n## /' NEWS.md
  echo "$next~dev" >VERSION
  echo "release.sh: NEWS.md's '## Unreleased' takes the changes on the way to $next; check passes once it lists one"
}

case "${1:-}" in
  check) check; exit ;;
  prepare) prepare "${2:-}"; exit ;;
  next) next_version "${2:-}"; exit ;;
  "") ;;
  *) echo "usage: $0 [check | prepare [DATE] | next VERSION]" >&2; exit 2 ;;
esac

# The release of the tagged HEAD
version=$(cat VERSION)
[[ "$version" != *~dev ]] || fail "VERSION is $version, a development version: a release is made at its tag (release.sh prepare)"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "a release is made in the repository, at its tag"
[ -z "$(git status --porcelain)" ] || fail "the tree is not clean (git status): a release holds what its tag holds"
tag=v$version
[ "$(git rev-parse -q --verify "$tag^{commit}" || true)" = "$(git rev-parse HEAD)" ] ||
  fail "HEAD is not tagged $tag"
check
epoch=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH=$epoch
dist=${PENNALO_RELEASE_DIR:-dist}
mkdir -p "$dist"
dist=$(realpath "$dist")
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)
step() { echo "release: $*" >&2; }

tarball=pennalo-$version.tar.gz
debian_files=("pennalo_$version.orig.tar.gz" "pennalo_$version-1.debian.tar.xz" "pennalo_$version-1.dsc"
  "pennalo_$version-1_$arch.deb" "pennalo-dbgsym_$version-1_$arch.deb")
records=("pennalo_$version-1_$arch.buildinfo" "pennalo_$version-1_$arch.changes")
windows_files=("pennalo-$version-windows-x86_64.zip" "pennalo-$version-setup.exe")
winget=winget/manifests/p/Pennalo/Pennalo/$version
manifests=("$winget/Pennalo.Pennalo.yaml" "$winget/Pennalo.Pennalo.installer.yaml"
  "$winget/Pennalo.Pennalo.locale.en-US.yaml" "$winget/Pennalo.Pennalo.locale.it-IT.yaml" scoop/pennalo.json)
(cd "$dist" && rm -rf "$tarball" "${debian_files[@]}" "${records[@]}" "${windows_files[@]}" "$winget" scoop SHA256SUMS)

step "the source tarball $tarball"
git archive --format=tar --prefix="pennalo-$version/" "$tag" | gzip -n -9 >"$dist/$tarball"

step "the Debian packages, built from it"
PENNALO_PACKAGE_DIR=$work/debian bash scripts/package.sh --source "$dist/$tarball" >/dev/null
for f in "${debian_files[@]}" "${records[@]}"; do mv "$work/debian/$f" "$dist/"; done
cmp -s "$dist/$tarball" "$dist/pennalo_$version.orig.tar.gz" || fail "the Debian source package's tarball is not the release's"

step "the Windows zip and installer, built from it"
mkdir "$work/windows"
tar -C "$work/windows" -xzf "$dist/$tarball"
(cd "$work/windows/pennalo-$version" && bash scripts/windows.sh >/dev/null)
for f in "${windows_files[@]}"; do mv "$work/windows/pennalo-$version/dist/$f" "$dist/"; done

step "the winget and Scoop manifests"
sha256() { sha256sum "$1" | cut -d' ' -f1; }
setup_sha=$(sha256 "$dist/pennalo-$version-setup.exe")
zip_sha=$(sha256 "$dist/pennalo-$version-windows-x86_64.zip")
download=$homepage/releases/download/$tag
# The installer's entry in Settings > Apps: the key it writes under Uninstall.
product_code=$(sed -n 's/^!define UNINSTALL_KEY ".*\\Uninstall\\\([^"\\]*\)"$/\1/p' data/windows/pennalo.nsi)
[ -n "$product_code" ] || fail "data/windows/pennalo.nsi names no UNINSTALL_KEY"
release_date=$(news_releases | awk -v v="$version" '$1 == v {print $2}')
mkdir -p "$dist/$winget" "$dist/scoop"
manifest_header() {
  echo "# Made by scripts/release.sh for Pennalo $version."
  echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.1.6.0.schema.json"
  echo
  echo "PackageIdentifier: Pennalo.Pennalo"
  echo "PackageVersion: \"$version\""
}
{
  manifest_header version
  echo "DefaultLocale: en-US"
  echo "ManifestType: version"
  echo "ManifestVersion: 1.6.0"
} >"$dist/$winget/Pennalo.Pennalo.yaml"
{
  manifest_header installer
  cat <<EOF
InstallerType: nullsoft
Scope: user
InstallModes:
  - interactive
  - silent
  - silentWithProgress
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
UpgradeBehavior: install
ProductCode: $product_code
ReleaseDate: $release_date
AppsAndFeaturesEntries:
  - DisplayName: Pennalo
    Publisher: The Pennalo developers
    DisplayVersion: "$version"
    ProductCode: $product_code
Installers:
  - Architecture: x64
    InstallerUrl: $download/pennalo-$version-setup.exe
    InstallerSha256: ${setup_sha^^}
ManifestType: installer
ManifestVersion: 1.6.0
EOF
} >"$dist/$winget/Pennalo.Pennalo.installer.yaml"
{
  manifest_header defaultLocale
  cat <<EOF
PackageLocale: en-US
Publisher: The Pennalo developers
PublisherUrl: $homepage
PublisherSupportUrl: $homepage/issues
PackageName: Pennalo
PackageUrl: $homepage
License: GPL-3.0-or-later
LicenseUrl: $homepage/blob/$tag/LICENSE
ShortDescription: Draw lines, ellipses and rectangles
Description: A small drawing program with an Italian interface; it saves the picture as a 32-bit BMP file.
Moniker: pennalo
Tags:
  - drawing
  - paint
ReleaseNotesUrl: $homepage/blob/$tag/NEWS.md
ManifestType: defaultLocale
ManifestVersion: 1.6.0
EOF
} >"$dist/$winget/Pennalo.Pennalo.locale.en-US.yaml"
{
  manifest_header locale
  cat <<EOF
PackageLocale: it-IT
Publisher: The Pennalo developers
PackageName: Pennalo
License: GPL-3.0-or-later
ShortDescription: Disegna linee, ellissi e rettangoli
Description: Un piccolo programma di disegno in italiano; salva l'immagine come file BMP a 32 bit.
ManifestType: locale
ManifestVersion: 1.6.0
EOF
} >"$dist/$winget/Pennalo.Pennalo.locale.it-IT.yaml"
cat >"$dist/scoop/pennalo.json" <<EOF
{
    "version": "$version",
    "description": "Draw lines, ellipses and rectangles (a small drawing program with an Italian interface)",
    "homepage": "$homepage",
    "license": "GPL-3.0-or-later",
    "architecture": {
        "64bit": {
            "url": "$download/pennalo-$version-windows-x86_64.zip",
            "hash": "$zip_sha"
        }
    },
    "extract_dir": "pennalo-$version",
    "bin": "pennalo-replay.exe",
    "shortcuts": [
        [
            "pennalo.exe",
            "Pennalo"
        ]
    ],
    "persist": "img",
    "checkver": {
        "github": "$homepage"
    },
    "autoupdate": {
        "architecture": {
            "64bit": {
                "url": "$homepage/releases/download/v\$version/pennalo-\$version-windows-x86_64.zip"
            }
        },
        "extract_dir": "pennalo-\$version"
    }
}
EOF

(cd "$dist" && sha256sum "$tarball" "${debian_files[@]}" "${windows_files[@]}" "${manifests[@]}" >SHA256SUMS)
step "Pennalo $version in $dist:"
(cd "$dist" && sed 's/^[0-9a-f]*  /  /' SHA256SUMS) >&2
