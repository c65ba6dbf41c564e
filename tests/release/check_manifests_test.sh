#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manifests' check must refuse manifests broken in the ways a publisher
# would be turned away for: copies of a release's manifests, each broken once,
# beside the release's zip and installer.
#
#   check_manifests_test.sh DIST VERSION PRODUCT_CODE
set -euo pipefail
dist=$(realpath "$1")
version=$2
product_code=$3
check=$(dirname "$(realpath "$0")")/check_manifests.py
work=$(mktemp -d "${TMPDIR:-/tmp}/pennalo-manifests.XXXXXX")
trap 'rm -rf "$work"' EXIT
winget=winget/manifests/p/Pennalo/Pennalo/$version
failures=0

# name | change, in the copy | what the check must say
cases=(
  "installer hash of another file|sed -i 's/^\(    InstallerSha256: \).*/\1$(printf '0%.0s' {1..64})/' $winget/Pennalo.Pennalo.installer.yaml|InstallerSha256 is not"
  "machine scope|sed -i 's/^Scope: user/Scope: machine/' $winget/Pennalo.Pennalo.installer.yaml|Scope 'machine'"
  "no silent switch|sed -i '/^  Silent: /d' $winget/Pennalo.Pennalo.installer.yaml|InstallerSwitches Silent"
  "another product code|sed -i 's/^ProductCode: .*/ProductCode: Other/' $winget/Pennalo.Pennalo.installer.yaml|ProductCode 'Other'"
  "an installer of another version|sed -i 's#/v$version/#/v0.9/#' $winget/Pennalo.Pennalo.installer.yaml|InstallerUrl"
  "default locale without licence|sed -i '/^License: /d' $winget/Pennalo.Pennalo.locale.en-US.yaml|no License"
  "wrong manifest version|sed -i 's/^ManifestVersion: 1.6.0/ManifestVersion: 1.0/' $winget/Pennalo.Pennalo.yaml|ManifestVersion"
  "version as a number|sed -i 's/^PackageVersion: .*/PackageVersion: 1.10/' $winget/Pennalo.Pennalo.yaml|PackageVersion 1.1,"
  "scoop hash of another file|sed -i 's/\"hash\": \"[0-9a-f]*\"/\"hash\": \"$(printf 'a%.0s' {1..64})\"/' scoop/pennalo.json|hash is not"
  "scoop extract_dir not the zip's folder|sed -i 's/\"extract_dir\": \"pennalo-$version\"/\"extract_dir\": \"pennalo\"/' scoop/pennalo.json|extract_dir 'pennalo'"
  "scoop pictures lost on update|sed -i '/\"persist\"/d' scoop/pennalo.json|img folder"
  "scoop bin not in the zip|sed -i 's/\"bin\": \"pennalo-replay.exe\"/\"bin\": \"replay.exe\"/' scoop/pennalo.json|replay.exe is not in the zip"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name change expected <<<"$entry"
  rm -rf "$work/dist"
  mkdir -p "$work/dist"
  cp -r "$dist/winget" "$dist/scoop" "$dist/pennalo-$version-setup.exe" "$dist/pennalo-$version-windows-x86_64.zip" "$work/dist/"
  (cd "$work/dist" && eval "$change")
  if output=$(python3 "$check" "$work/dist" "$version" "$product_code" 2>&1); then
    echo "FAIL: $name: the check passes" >&2
    failures=$((failures + 1))
  elif [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $name: the check says '$output', not '$expected'" >&2
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ] || exit 1
echo "release: the manifests' check refuses ${#cases[@]} broken manifests, each for its fault"
