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
# The first build compiles Emscripten's system libraries into its cache; a
# user who cannot write the system's cache keeps one in the build folder.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=$dir/emscripten-cache
fi
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" > "$dir/cmake.log" 2>&1 || { cat "$dir/cmake.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
echo "The site is in $dir/site"
