#!/usr/bin/env bash
# Builds the web page with Debian's Emscripten into build-web/ and leaves the
# site (index.html and everything it loads) in build-web/site/.
#   scripts/build-web.sh [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-web
mkdir -p "$dir"
# Debian's Emscripten finds its JavaScript packages (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's Emscripten comes with its system libraries built, in a cache it
# never writes to: any user builds with it as it is, and EM_CACHE must stay
# unset.
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" > "$dir/cmake.log" 2>&1 || { cat "$dir/cmake.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
echo "The site is in $dir/site"
