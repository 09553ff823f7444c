#!/usr/bin/env bash
# The game scene's first frames in a window under Xvfb while its later atlas pages load in the
# background (default 2732x2048, SIZE=WxH; FRAMES=600): the whole frames of the frames that
# upload a page and of those that do not, each as count, mean, slowest and how many took over
# 16 ms, leaving out the first frame (the first screen). salon_present_times, loaded into the
# game, times the frames from present to present and counts the pixels uploaded from images in
# each. Presents do not wait for Xvfb's emulated 60 Hz refresh (VSYNC=1 waits), which would make
# every frame at least 16.7 ms.
#
#   bench/load-frames.sh [BUILD]
#
# BUILD is the build folder to measure (default build/). Needs xvfb-run; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
SIZE=${SIZE:-2732x2048}
FRAMES=${FRAMES:-600}
. bench/under-xvfb.sh
export SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=${VSYNC:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "frames $FRAMES" >"$work/start.qa"
SALON_PRESENT_SKIP=1 SALON_PRESENT_OUT="$work/summary" SALON_PRESENT_EACH="$work/each" \
    LD_PRELOAD="$BUILD/libsalon_present_times.so" "$BUILD/salon" --scene Scenes_0 --size "$SIZE" \
    --seed 1 --camera none --script "$work/start.qa" >/dev/null 2>&1
echo "The game scene's first $FRAMES frames at $SIZE in a window under Xvfb ($(uptime | sed 's/.*load/load/')):"
awk '{ k = $2 > 0 ? "upload" : "other"; n[k]++; sum[k] += $1; if ($1 > most[k]) most[k] = $1
       if ($1 > 16) over[k]++ }
     END { for (k in n) printf "  frames with %s: %d, mean %.2f ms, slowest %.2f ms, %d over 16 ms\n",
                             k == "upload" ? "an upload" : "no upload", n[k], sum[k] / n[k],
                             most[k], over[k] }' "$work/each"
