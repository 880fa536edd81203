#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once as the game is built,
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

echo "== build"
scripts/build.sh build
echo "== tests"
(cd build && ctest --output-on-failure -j "$(nproc)")

echo "== build with sanitizers"
scripts/build.sh build-sanitize -DVORPEL_SANITIZE=ON -DVORPEL_WITH_SDL=OFF -DVORPEL_WITH_BENCH=OFF
echo "== tests with sanitizers"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
