#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once as the game is built
# (GCC, with the benchmarks), once more built by Clang under AddressSanitizer
# and UndefinedBehaviorSanitizer; in between it builds the game alone as a
# release is built. Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

# Both builds keep line tables only, all a backtrace or a sanitizer report
# needs; full debug information would double the time spent compiling.
echo "== build"
scripts/build.sh build -DVORPEL_WERROR=ON -DVORPEL_WITH_BENCH=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
echo "== tests"
(cd build && ctest --output-on-failure -j "$(nproc)")

echo "== the game built for release"
# Packagers build Release (-O3), where GCC sees more than at -O2 and warns of
# more: the game alone (no tools, no tests), warnings as errors. Its own folder,
# so that the install's build-release folder of the README keeps its settings.
scripts/build.sh build-werror-release -DCMAKE_BUILD_TYPE=Release -DVORPEL_WERROR=ON -DBUILD_TESTING=OFF \
  -DVORPEL_WITH_TOOLS=OFF

echo "== build with sanitizers"
# The sanitizers' own advice: -O1 keeps their reports exact and their
# builds quick.
scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DVORPEL_WERROR=ON -DVORPEL_SANITIZE=ON -DVORPEL_WITH_SDL=OFF \
  -DVORPEL_WITH_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG"
echo "== tests with sanitizers"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")

echo "== the web page in Chromium"
scripts/test-web.sh
