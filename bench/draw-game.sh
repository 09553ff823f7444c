#!/usr/bin/env bash
# The shipped game's frame while combing, in a window under Xvfb (default 2732x2048, SIZE=WxH):
# a QA script starts play with a character, takes the comb and strokes the hair for 600 frames
# (SCREEN=photo: poses the character on the photo screen and times 600 frames of it);
# salon_present_times, loaded into the game, measures the time from one frame's end to the next
# (a present, or the flush before the window copies what changed to the screen), leaving out the
# start. The game runs its script frames back to back, so that is the whole frame: updates,
# drawing and showing it (without waiting for the screen's refresh, see below). Each build runs ROUNDS times (default 3), in turn; each figure is the
# median of its rounds' mean frame times, and with two builds the median of the rounds' ratios
# follows.
#
#   bench/draw-game.sh [BUILD] [BEFORE]
#
# BUILD is the build folder to measure (default build/); BEFORE, another build folder of the
# project (an earlier commit with salon_present_times), is measured in the same rounds. Needs
# xvfb-run (apt-get install xvfb); not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
BEFORE=${2:+$(realpath "$2")}
ROUNDS=${ROUNDS:-3}
SIZE=${SIZE:-2732x2048}
. bench/under-xvfb.sh
export SDL_AUDIODRIVER=dummy
# Xvfb paces presents at an emulated 60 Hz refresh when vsync is on, which hides every frame
# shorter than 16.7 ms; the frame is measured without it (VSYNC=1 measures with it).
export SDL_RENDER_VSYNC=${VSYNC:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${SCREEN:-comb}" = photo ]; then
    # The photo screen instead: its backdrop and animation, 600 frames after the pose settles.
    {
        echo "frames 60"
        echo "click Left_1"
        echo "frames 60"
        echo "click Photo"
        echo "frames 660"
    } >"$work/comb.qa"
    SKIP=184
    WHAT="on the photo screen"
else
    {
        echo "frames 60"
        echo "click Left_1"
        echo "frames 60"
        echo "invoke Mananger.SelectionInstrument 4"
        echo "frames 2"
        echo "down -1 1.5"
        for _ in $(seq 10); do
            echo "drag -1 1.5 1 0 30"
            echo "drag 1 0 -1 1.5 30"
        done
        echo "up"
    } >"$work/comb.qa"
    # Presents before the strokes: 60 + 2 + 60 + 2 + 1 frames.
    SKIP=130
    WHAT="while combing"
fi

frame_ms() {
    SALON_PRESENT_SKIP=$SKIP SALON_PRESENT_OUT="$work/times" \
        LD_PRELOAD="$1/libsalon_present_times.so" "$1/salon" --scene Scenes_0 --size "$SIZE" \
        --seed 1 --camera none --script "$work/comb.qa" >/dev/null 2>&1
    awk '{ print $4 }' "$work/times"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

load() { cut -d' ' -f1 /proc/loadavg; }
for round in $(seq "$ROUNDS"); do
    frame_ms "$BUILD" >>"$work/now"
    [ -n "$BEFORE" ] && frame_ms "$BEFORE" >>"$work/before"
    # Each round's figures with the load beside them: on a shared machine a busy round shows.
    echo "round $round of $ROUNDS: $(tail -n1 "$work/now")${BEFORE:+ before $(tail -n1 "$work/before")}" \
        "ms, load $(load)" >&2
done
echo "The game's frame $WHAT at $SIZE in a window under Xvfb, median of $ROUNDS rounds:"
echo "  $BUILD  $(median <"$work/now") ms"
if [ -n "$BEFORE" ]; then
    echo "  $BEFORE  $(median <"$work/before") ms"
    # The two builds of a round run within seconds of each other, so a round's ratio shifts less
    # with the machine's load than the figures do.
    echo "before / now, median of the rounds' ratios:" \
        "$(paste "$work/before" "$work/now" | awk '{ printf "%.3f\n", $1 / $2 }' | median)"
fi
exit 0
