#!/usr/bin/env bash
# Makes sure the Debian packages the game builds and tests with are installed
# (or only those named: scripts/setup.sh PACKAGE...): installs the missing
# ones when run as root, otherwise names the one apt line needed. Clang builds the sanitizer build (its sanitizer runtimes and
# libFuzzer are in libclang-rt-dev, for scripts/fuzz.sh), the validators check the
# installed desktop entry and metainfo, dpkg-dev lets cpack find the Debian
# package's dependencies. The window's screenshots are deflated by zlib; its
# tests quit it on an X display that Xvfb provides.
set -euo pipefail

packages=(g++ clang libclang-rt-dev cmake make pkg-config libsdl2-dev zlib1g-dev libpng-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
  desktop-file-utils appstream dpkg-dev xvfb)
# The web page: Debian's Emscripten builds it (node-acorn is its JavaScript
# parser) and its tests play it in Chromium, driven from Node.
packages+=(emscripten node-acorn chromium nodejs)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Some packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
