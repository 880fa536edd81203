#!/usr/bin/env bash
# Sets up, builds and starts the game. It plays in data/, where its files are.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build > build.log 2>&1 || { tail -40 build.log; exit 1; }
cd data
exec ../build/desktop/vorpel
