#!/usr/bin/env bash
# Builds the web page with Debian's Emscripten into build-web/ and leaves the
# site (index.html and everything it loads) in build-web/site/. The page's
# icons are drawn by the native sheet tool, built first: in build/ (or
# VORPEL_NATIVE_BUILD) when that is configured, else in build-web/native/.
#   scripts/build-web.sh [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-web
mkdir -p "$dir"

native=${VORPEL_NATIVE_BUILD:-$root/build}
if [ ! -f "$native/CMakeCache.txt" ]; then
  native=$dir/native
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORPEL_WITH_SDL=OFF -DBUILD_TESTING=OFF \
    > "$dir/native.cmake.log" 2>&1 || { cat "$dir/native.cmake.log"; exit 1; }
fi
cmake --build "$native" -j "$(nproc)" --target vorpel-sheet > "$dir/native.log" 2>&1 || { cat "$dir/native.log"; exit 1; }

# Debian's Emscripten finds its JavaScript packages (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's Emscripten comes with its system libraries built, in a cache it
# never writes to: any user builds with it as it is, and EM_CACHE must stay
# unset.
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
  -DVORPEL_SHEET_TOOL="$native/tools/sheet/vorpel-sheet" "$@" > "$dir/cmake.log" 2>&1 || { cat "$dir/cmake.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
# The service worker once more, last of all: it lists every file of the site.
cmake --build "$dir" --target vorpel_web_offline > /dev/null
echo "The site is in $dir/site"
