#!/usr/bin/env bash
# Builds the web page and serves it on 127.0.0.1 until stopped (Ctrl+C).
#   scripts/serve-web.sh [PORT]    (8080 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
"$root/scripts/setup.sh"
"$root/scripts/build-web.sh"
echo "Vorpel is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/site"
