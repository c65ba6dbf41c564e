#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need and is missing, builds, and starts
# Pennalo in the clone, with a folder img/ for its save dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
# The save dialog opens in img/ of the working folder: here, the clone's own
# (git ignores it), made on the first run.
mkdir -p img
exec build/pennalo
