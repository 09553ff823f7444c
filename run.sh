#!/usr/bin/env bash
# Sets up, builds and starts the game in a window; arguments go on to build/salon.
# With --web: builds the web game and serves it (arguments go on to web/serve.py, for example
# --bind 0.0.0.0 so that a phone on the same network can open it).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
    shift
    bash tools/web-setup.sh
    exec python3 web/serve.py "$@"
fi
bash tools/setup.sh
exec ./build/salon "$@"
