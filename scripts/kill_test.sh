#!/usr/bin/env bash
# Kills the runner with SIGKILL N times (default 1000) at random moments
# while it plays a game into the hall of fame, and checks after every kill
# that records.txt is exactly the old list or exactly the new one, and that
# a write that runs through leaves no copy behind. The test command does the
# same with fewer kills.
#   scripts/kill_test.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
case $kills in
  '' | *[!0-9]* | 0) echo "usage: scripts/kill_test.sh [N], N a whole number of kills above 0, not '$kills'" >&2; exit 2 ;;
esac
[ -f build/CMakeCache.txt ] || scripts/build.sh build
cmake --build build -j2 --target vorpel_tests vorpel-run
VORPEL_KILLS=$kills build/tests/vorpel_tests --gtest_filter='HallOfFameKill.*'
