#!/usr/bin/env bash
# Installs the Debian 12 packages that the build and the tests need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config
          qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2
          clang libclang-rt-14-dev
          xvfb openbox pulseaudio pulseaudio-utils x11-utils xdotool)  # the desktop set
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
