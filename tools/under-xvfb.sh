#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1600x1200 by default, XVFB_SCREEN=WxHxD):
# Xvfb picks a free display itself and says which, so that runs at the same time on one machine
# never race for a display number or end on another's server. The command's exit status is
# this script's.
#
#   tools/under-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "needs Xvfb: apt-get install xvfb" >&2; exit 2; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1600x1200x24}" -nolisten tcp -nolisten unix 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo" || { echo "Xvfb did not start" >&2; exit 2; }
DISPLAY=":$display" "$@"
