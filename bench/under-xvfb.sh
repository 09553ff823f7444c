# Sourced by the window benchmarks after they set SIZE (WxH): runs the calling script again,
# with the same arguments, under xvfb-run on a screen a little larger than SIZE, unless it
# already runs there.
if [ -z "${SALON_DRAW_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "needs xvfb-run: apt-get install xvfb" >&2; exit 2; }
    w=${SIZE%x*} h=${SIZE#*x}
    SALON_DRAW_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 $((w + 64))x$((h + 64))x24" "$0" "$@"
fi
