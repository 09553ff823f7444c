#!/usr/bin/env bash
# Sets up, builds and starts the game in a window; arguments go on to build/salon.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
exec ./build/salon "$@"
