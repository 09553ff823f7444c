#!/usr/bin/env bash
# 1,000 textured sprites drawn three ways in one run under Xvfb at 1920x1080, vsync off: the
# runtime's benchmark (BM_WindowSprites in salon_bench), the same sprites in LÖVE 11 (Debian's
# `love`, bench/draw/love) one draw a sprite, and plain SDL2 with one geometry call
# (salon_draw_plain). The three take turns, ROUNDS times (default 5), and each figure is the
# median of its rounds' mean frame times, so that a busy machine slows all of them alike. Every
# program clears to black and draws the same sprites, so that all three fill the same pixels.
#
#   bench/draw-sprites.sh [BUILD] [BEFORE]
#
# BUILD is the build folder to measure (default build/). BEFORE, another build folder of the
# project (an earlier commit with this benchmark), is measured in the same rounds. Needs
# xvfb-run and love (apt-get install xvfb love); not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
BEFORE=${2:+$(realpath "$2")}
ROUNDS=${ROUNDS:-5}
if [ -z "${SALON_DRAW_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "needs xvfb-run: apt-get install xvfb" >&2; exit 2; }
    command -v love >/dev/null || { echo "needs LÖVE 11: apt-get install love" >&2; exit 2; }
    SALON_DRAW_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Mean milliseconds a frame, one figure a line.
runtime_ms() {
    SALON_DRAW_PLAN="$work/plan.txt" "$1/salon_bench" --benchmark_filter='BM_WindowSprites/1000' \
        --benchmark_min_time=3 2>/dev/null | awk '/^BM_WindowSprites/ { print $2 }'
}
love_ms() { love bench/draw/love "$work/plan.txt" 300 2>/dev/null | sed -n 's/.*mean \([0-9.]*\) ms.*/\1/p'; }
plain_ms() { "$1/salon_draw_plain" "$work/plan.txt" 300 | sed -n 's/.*mean \([0-9.]*\) ms.*/\1/p'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

load() { cut -d' ' -f1 /proc/loadavg; }
for round in $(seq "$ROUNDS"); do
    runtime_ms "$BUILD" >>"$work/runtime"  # also writes the plan the others draw
    [ -n "$BEFORE" ] && runtime_ms "$BEFORE" >>"$work/before"
    love_ms >>"$work/love"
    plain_ms "$BUILD" >>"$work/plain"
    # Each round's figures with the load beside them: on a shared machine a busy round shows.
    echo "round $round of $ROUNDS: runtime $(tail -n1 "$work/runtime")" \
        "${BEFORE:+before $(tail -n1 "$work/before") }LÖVE $(tail -n1 "$work/love")" \
        "plain $(tail -n1 "$work/plain") ms, load $(load)" >&2
done
echo "1,000 sprites at 1920x1080 under Xvfb, median of $ROUNDS rounds, ms a frame:"
echo "  runtime      $(median <"$work/runtime")"
[ -n "$BEFORE" ] && echo "  runtime before ($BEFORE)  $(median <"$work/before")"
echo "  LÖVE 11      $(median <"$work/love")"
echo "  plain SDL2   $(median <"$work/plain")"
# The programs of one round run within seconds of each other, so a round's ratio shifts less
# with the machine's load than the figures do.
ratio() { paste "$1" "$2" | awk '{ printf "%.3f\n", $1 / $2 }' | median; }
echo "runtime / LÖVE, median of the rounds' ratios: $(ratio "$work/runtime" "$work/love")"
echo "runtime / plain SDL2, median of the rounds' ratios: $(ratio "$work/runtime" "$work/plain")"
