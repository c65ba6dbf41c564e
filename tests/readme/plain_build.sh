#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's build without the scripts, as it stands there: its apt-get line
# (without recommended packages, so that only the named ones and what they
# need come in) and its cmake lines, in a copy of the project. Run as root on
# a minimal Debian where nothing else was installed (the test command's
# other-release tree does, before its set-up), it proves that the packages the
# README names are enough to build both programs.
#
#   tests/readme/plain_build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/readme/readme_block.sh
run_name=plain-build keep=""
# shellcheck source=../e2e/harness.sh
source tests/e2e/harness.sh

block=$(readme_block "Without the scripts") || fail "README.md has no commands after \"Without the scripts\""
install=$(grep '^sudo apt-get install ' <<<"$block") || fail "the README's commands hold no apt-get line"
build=$(grep -v '^sudo apt-get install ' <<<"$block")
[ "$(id -u)" = 0 ] && install=${install#sudo }
install=${install/apt-get install /apt-get install -y -q --no-install-recommends }
echo "plain build: $install"
DEBIAN_FRONTEND=noninteractive bash -c "$install"

copy=$tmp/pennalo
mkdir "$copy"
tar --exclude='./build*' --exclude=./dist -cf - . | tar -C "$copy" -xf -
echo "plain build: $build"
# cmake --build runs one job at a time unless told otherwise.
(cd "$copy" && CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) bash -c "$build") || fail "the README's build failed"
for program in pennalo pennalo-replay; do
  [ -x "$copy/build/$program" ] || fail "the README's build made no build/$program"
done
echo "plain build: build/pennalo and build/pennalo-replay built with only $(wc -w <<<"${install#*--no-install-recommends }") packages named"
