#!/usr/bin/env bash
# The game scene's first frames in a window under Xvfb while its later atlas pages load in the
# background (default 2732x2048, SIZE=WxH; FRAMES=600): the whole frames that make a page's
# texture, those that only copy rows into one (a page uploaded in parts), and those that do
# neither, each as count, mean, slowest and how many took over 16 ms, leaving out the first frame
# (the first screen), then every frame over 16 ms with its number. For the frames that make a
# texture it also gives the time spent making them (mean and most in a frame) and the megapixels
# made in a frame, and the frames that decode an image file on the drawing thread (a page's
# preview read when first drawn) with the time that took. salon_present_times, loaded into the
# game, times the frames from one frame's end to the next (bench/draw/PresentTimes.cpp), counts the pixels of the textures made and of
# the rows copied in each, and times the makings and the decodings. Presents do not wait for Xvfb's emulated 60 Hz refresh (VSYNC=1 waits), which would
# make every frame at least 16.7 ms. SCREEN=photo plays on instead: a character is picked after 60
# frames and the photo taken 60 frames later, so that the photo backdrop's page arrives in play.
#
#   bench/load-frames.sh [BUILD] [BEFORE]
#
# BUILD is the build folder to measure (default build/); BEFORE, a second one (an earlier
# commit's salon), is measured in turns with it, ROUNDS times (default 1), with BUILD's
# salon_present_times. Needs xvfb-run; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
BEFORE=${2:+$(realpath "$2")}
SIZE=${SIZE:-2732x2048}
FRAMES=${FRAMES:-600}
ROUNDS=${ROUNDS:-1}
. bench/under-xvfb.sh
export SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=${VSYNC:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${SCREEN:-start}" = photo ]; then
    printf 'frames 60\nclick Left_1\nframes 60\nclick Photo\nframes %d\n' $((FRAMES - 120)) \
        >"$work/start.qa"
    WHAT="first $FRAMES frames, the photo taken after 120,"
else
    echo "frames $FRAMES" >"$work/start.qa"
    WHAT="first $FRAMES frames"
fi

measure() {  # BUILD-FOLDER
    SALON_PRESENT_SKIP=1 SALON_PRESENT_OUT="$work/summary" SALON_PRESENT_EACH="$work/each" \
        LD_PRELOAD="$BUILD/libsalon_present_times.so" "$1/salon" --scene Scenes_0 \
        --size "$SIZE" --seed 1 --camera none --script "$work/start.qa" >/dev/null 2>&1
    echo "$1: the game scene's $WHAT at $SIZE in a window" \
        "($(uptime | sed 's/.*load/load/')):"
    awk '{ k = $2 > 0 ? "made" : $3 > 0 ? "rows" : "other"; n[k]++; sum[k] += $1
           if ($1 > most[k]) most[k] = $1
           if (k == "made") { making += $4; if ($4 > mostMaking) mostMaking = $4
                              if ($2 > mostMade) mostMade = $2 }
           if ($5 > 0) { decodes++; if ($5 > mostDecoding) mostDecoding = $5
                         decoded = decoded sprintf(" %d:%.1f/%.1f", NR + 1, $5, $1) }
           if ($1 > 16) { over[k]++; slow = slow sprintf(" %d:%.1f%s", NR + 1, $1,
                                                      k == "other" ? "" : "(" k ")") } }
         END { split("made rows other", order, " ")
               name["made"] = "making a texture"; name["rows"] = "copying rows only"
               name["other"] = "no upload"
               for (i = 1; i <= 3; ++i) { k = order[i]; if (!n[k]) continue
                   printf "  frames %s: %d, mean %.2f ms, slowest %.2f ms, %d over 16 ms\n",
                          name[k], n[k], sum[k] / n[k], most[k], over[k]
                   if (k == "made")
                       printf "    making textures in them: mean %.2f ms, most %.2f ms; most" \
                              " made in a frame %.2f megapixels\n", making / n[k], mostMaking,
                              mostMade / 1e6 }
               if (decodes)
                   printf "  frames decoding an image file on the drawing thread: %d, most %.2f" \
                          " ms (frame:decoding/frame ms):%s\n", decodes, mostDecoding, decoded
               print "  over 16 ms (frame:ms):" (slow == "" ? " none" : slow) }' "$work/each"
}

for ((round = 1; round <= ROUNDS; ++round)); do
    measure "$BUILD"
    if [ -n "$BEFORE" ]; then measure "$BEFORE"; fi
done
