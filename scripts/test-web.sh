#!/usr/bin/env bash
# Builds the web page and plays it in headless Chromium: the canvas is
# compared with the native headless runner's pictures, so the runner and the
# level tool are built too (in build/, or VORPEL_NATIVE_BUILD).
#   scripts/test-web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${VORPEL_NATIVE_BUILD:-$root/build}
"$root/scripts/setup.sh"

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$native.cmake.log" 2>&1 ||
    { cat "$native.cmake.log"; exit 1; }
fi
cmake --build "$native" -j "$(nproc)" --target vorpel-run vorpel-levels
VORPEL_NATIVE_BUILD=$native "$root/scripts/build-web.sh"

cd "$root/tests/web"
command -v npm > /dev/null || { echo "test-web.sh: npm is needed for the browser tests (it comes with Node)"; exit 1; }
npm ci --no-audit --no-fund --loglevel=error
VORPEL_NATIVE_BUILD=$native node --test --test-concurrency=1 ./*.test.mjs
