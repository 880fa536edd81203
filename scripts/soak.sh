#!/usr/bin/env bash
# Plays the game headless for a long time under AddressSanitizer and
# LeakSanitizer: the attract demo and games with random keys, in turn.
#   scripts/soak.sh [FRAMES]
# FRAMES (1,000,000 by default) frames of play; the resident size is printed
# every 100,000 frames (or every tenth of a shorter run) and must stay flat:
# the run fails when it grows by more than 10 % after the first report, when
# the game fails, or when LeakSanitizer finds a leak at the end. Uses the
# sanitizer build of the tests (build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-1000000}
if ! [[ "$frames" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [FRAMES]  (FRAMES a positive whole number, not '$frames')" >&2
  exit 2
fi
every=$(( frames >= 1000000 ? 100000 : (frames >= 10 ? frames / 10 : 1) ))

scripts/setup.sh
echo "== build (build-sanitize/)"
# Configured as the test command configures it, so the two share one build.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVORPEL_WERROR=ON \
  -DVORPEL_SANITIZE=ON -DVORPEL_WITH_SDL=OFF -DVORPEL_WITH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" > build-sanitize.cmake.log 2>&1 ||
  { cat build-sanitize.cmake.log; exit 1; }
cmake --build build-sanitize -j "$(nproc)" --target vorpel-soak
echo "== soak: $frames frames"
# AddressSanitizer holds freed memory back (256 MB by default) to catch late
# uses; that alone would look like growth over a long run, so the soak keeps
# only 1 MB of it, well under a tenth of the game's resident size.
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-sanitize/fuzz/vorpel-soak --frames "$frames" --every "$every" --data data
