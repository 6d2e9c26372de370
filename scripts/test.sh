#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the offscreen suite,
# then the desktop set on a private display, window manager and sound sink
# (scripts/desktop-session.sh), which fails when any of them cannot start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" -LE "manual|desktop"
bash scripts/desktop-session.sh ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -L desktop
