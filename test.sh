#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once as the game is built
# (GCC, with the benchmarks), once more built by Clang under AddressSanitizer
# and UndefinedBehaviorSanitizer. Both builds treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

echo "== build"
scripts/build.sh build -DVORPEL_WERROR=ON -DVORPEL_WITH_BENCH=ON
echo "== tests"
(cd build && ctest --output-on-failure -j "$(nproc)")

echo "== build with sanitizers"
scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DVORPEL_WERROR=ON -DVORPEL_SANITIZE=ON -DVORPEL_WITH_SDL=OFF \
  -DVORPEL_WITH_BENCH=OFF
echo "== tests with sanitizers"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")

echo "== the web page in Chromium"
scripts/test-web.sh
