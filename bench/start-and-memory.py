#!/usr/bin/env python3
"""Start time, memory, frame times and shipped size of built games, side by side.

Builds nothing: give it one or more build folders (each holding `salon`), the first being the
one under test, and it prints every figure for each of them from the same run:

    bench/start-and-memory.py build ../salon-before/build

  - first interactive frame of the game scene, headless (median wall time of --runs starts),
    and on one core (taskset -c 0);
  - the splash scene's first frame, headless;
  - peak resident memory over a tour of play (every character, tool, shelf page and decoration,
    the photo and Home; about 10,000 frames) headless, and in a window at each of --window-size
    (a tablet's 2732x2048 and a 1080p screen by default) under xvfb-run, each beside the floor
    of that window: salon_window_floor (bench/draw/WindowFloor.cpp, SDL2 alone opening the same
    window and renderer and presenting) in the same X server set-up, and the game's own share
    above it;
  - the slowest frames in a window of the first size while the game scene's later pages load
    in the background (builds that write whole frame times with --frame-times), and the same
    headless with every frame drawn on the software surface (--draw-frames, at --drawn-size);
  - the shipped asset size for one density tier: atlases (or the SVG sprites of a build
    without atlases), audio, the interface font and the scenes.

A build of an older commit to compare with goes in a folder of its own, for example:

    git worktree add --detach ../salon-before COMMIT
    cmake -S ../salon-before -B ../salon-before/build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ninja -C ../salon-before/build -j5 salon

Use --tour FILE to write the tour's QA script and stop (it plays in any build of the game),
--peak-steps to see after which steps of the tour with screenshots the first build's peak memory
rises (the script's line, the peak after it, the line itself), and --same-shots to check that
every screenshot of that tour is byte for byte the same in the other builds (at --shot-size).
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {
    "start": 0.3,  # s, first interactive frame of the game scene, headless
    "start_one_core": 4.0,  # times the build's own start on all cores
    "splash": 0.1,  # s
    "memory_headless": 100,  # MB
    "memory_window": 150,  # MB
    "frame_window": 16.0,  # ms, no slower frame while pages load in the background
    "assets": 15.0,  # MB
}

CHARACTERS = range(6)
TOOLS = range(21)  # shampoo .. straightener, then the ten colour thumbs
# The decorations' shelf slots on their page, in world units, and where each is dropped on the
# character (x 0): beads on page 4, hats on 5, glasses on 6.
DECOR_SLOTS_X = (-4.2, 0.0, 4.2)
DECOR_SLOT_Y = -3.3
DECOR_TARGET_Y = {4: -1.0, 5: 2.6, 6: 0.78}


def tour_script(characters=CHARACTERS):
    """The QA script of one tour: splash, menu, then a round of play with each character."""
    lines = ["# A tour of the whole game, written by bench/start-and-memory.py.",
             "frames 200",  # the splash waits 3 s of real time, then the menu
             "click PlayButton",
             "frames 60"]
    for character in characters:
        if character == 0:
            # The camera character starts through its capture screen and the shutter.
            lines += ["click Left_0", "frames 60", "click Shutter"]
        else:
            # Straight into play: no rewarded video in front of characters 2 to 5.
            lines.append(f"invoke Mananger.StartPlayGame {character}")
        lines.append("frames 60")
        for tool in TOOLS:
            lines += [f"invoke Mananger.SelectionInstrument {tool}",
                      "frames 5",
                      "down -2 2.5",
                      "drag -2 2.5 2 0.5 30",
                      "up",
                      "frames 10"]
        for page in range(1, 7):
            lines += ["press TipRight", "frames 45"]
            if page in DECOR_TARGET_Y:
                for x in DECOR_SLOTS_X:
                    lines += [f"down {x} {DECOR_SLOT_Y}",
                              f"drag {x} {DECOR_SLOT_Y} 0 {DECOR_TARGET_Y[page]} 20",
                              "up",
                              "frames 20"]
        lines += ["click Photo", "frames 150", "click Back", "frames 90"]
    return "\n".join(lines) + "\n"


def salon(build):
    path = os.path.join(build, "salon")
    if not os.access(path, os.X_OK):
        sys.exit(f"no game at {path}: build it first (ninja -C {build} salon)")
    return path


def run_child(cmd, env=None):
    """Runs cmd; returns (wall seconds, peak resident MB of the process, exit status)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    return wall, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


def headless_env():
    env = dict(os.environ)
    env.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return env


def median_wall(cmd, runs):
    walls = []
    for _ in range(runs):
        wall, _, code = run_child(cmd, headless_env())
        if code != 0:
            sys.exit(f"{' '.join(cmd)} exited with {code}")
        walls.append(wall)
    return statistics.median(walls)


def in_window(cmd, size):
    """Runs cmd in a window under xvfb-run; returns (peak MB, exit status) of cmd alone."""
    w, h = size.split("x")
    wrapped = ["xvfb-run", "-a", "-s", f"-screen 0 {w}x{h}x24",
               sys.executable, os.path.abspath(__file__), "--measure-child", "--"] + cmd
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    env["SDL_AUDIODRIVER"] = "dummy"
    out = subprocess.run(wrapped, env=env, capture_output=True, text=True)
    m = re.search(r"peak_mb=([\d.]+) status=(-?\d+)", out.stdout)
    if not m:
        return None, out.returncode
    return float(m.group(1)), int(m.group(2))


def window_floor(floor, size):
    """Peak MB of SDL2 alone with the game's window and renderer at `size`, presenting frames."""
    if not floor:
        return None
    peak, code = in_window([floor, size, "600"], size)
    return peak if code == 0 else None


def supports(game, option):
    help_text = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    return option in help_text


def frame_times_supported(game):
    return supports(game, "--frame-times")


def drawn_headless_frames(game, size, work):
    """Headless run of the game scene's first 600 frames, each drawn as in a window and pages
    decoded in the background (--draw-frames): its whole frame times, or None."""
    if not supports(game, "--draw-frames"):
        return None
    path = os.path.join(work, "drawn-frames.json")
    script = os.path.join(work, "start.qa")
    with open(script, "w") as f:
        f.write("frames 600\n")
    _, _, code = run_child([game, "--headless", "--draw-frames", "--scene", "Scenes_0", "--size",
                            size, "--script", script, "--frame-times", path], headless_env())
    if code != 0 or not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f).get("wholeFrames")


def slowest_frames(game, size, work):
    """Window run of the game scene's first 600 frames: the whole frame times while its later
    pages decode in the background, from --frame-times (None where the build lacks them)."""
    if not frame_times_supported(game):
        return None
    path = os.path.join(work, "frames.json")
    script = os.path.join(work, "start.qa")
    with open(script, "w") as f:
        f.write("frames 600\n")
    peak, code = in_window([game, "--scene", "Scenes_0", "--size", size, "--script", script,
                            "--frame-times", path], size)
    if code != 0 or not os.path.exists(path):
        return None
    with open(path) as f:
        figures = json.load(f)
    return figures.get("wholeFrames")


def source_dir(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    sys.exit(f"{build} is not a CMake build folder")


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def shipped_mb(build, tier):
    src = source_dir(build)
    atlases = os.path.join(build, "assets", "atlases", str(tier))
    if os.path.isdir(atlases):
        art = folder_bytes(atlases)
        font = folder_bytes(os.path.join(build, "assets", "fonts"))
    else:
        # Before the atlases: the SVG sprites and the system's whole CJK collection.
        art = folder_bytes(os.path.join(src, "assets", "sprites"))
        font = os.path.getsize("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
    other = sum(folder_bytes(os.path.join(src, "assets", d)) for d in ("audio", "scenes"))
    return (art + font + other) / 1e6


def drawn_tour_script(args, work):
    """The tour of the drawn runs (with screenshots, in a window): --rounds characters."""
    if args.rounds >= len(CHARACTERS):
        return os.path.join(work, "tour.qa")
    path = os.path.join(work, "tour-drawn.qa")
    with open(path, "w") as out:
        out.write(tour_script(range(1, 1 + args.rounds)))
    return path


def screenshot_tour_script(drawn_tour, work, shots=None):
    """The drawn tour with a screenshot after every step (headless runs draw only for them),
    written over a few files, or each kept under its own name in `shots`."""
    keep = shots is not None
    shots = shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    path = os.path.join(work, "tour-shots.qa")
    with open(drawn_tour) as t, open(path, "w") as out:
        for i, line in enumerate(t):
            out.write(line)
            if line.startswith(("frames", "up")):
                out.write(f"screenshot {shots}/{i if keep else i % 7:04}.png\n")
    return path


def differing_shots(builds, args, work):
    """Plays the tour with screenshots headless in each build; returns, for each build after the
    first, the names of the screenshots whose files differ from the first build's and how many
    there are."""
    folders = []
    for n, build in enumerate(builds):
        folders.append(os.path.join(work, f"shots-{n}"))
        script = screenshot_tour_script(drawn_tour_script(args, work), work, folders[-1])
        _, _, code = run_child([salon(build), "--headless", "--size", args.shot_size, "--script",
                                script], headless_env())
        if code != 0:
            sys.exit(f"{build} stopped with status {code} in the tour with screenshots")
    names = sorted(os.listdir(folders[0]))
    read = lambda folder, name: open(os.path.join(folder, name), "rb").read()
    return [([name for name in names if not os.path.exists(os.path.join(folder, name)) or
              read(folder, name) != read(folders[0], name)], len(names)) for folder in folders[1:]]


def peak_steps(game, script):
    """Plays `script` headless a line at a time through standard input; returns the lines after
    which the peak resident memory had risen by more than half a megabyte, as (line number,
    peak MB, the line and, for a screenshot, the step it follows). Linux only: it reads the
    game's /proc entries."""
    proc = subprocess.Popen([game, "--headless", "--script", "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=headless_env(), text=True)

    def read_bytes():
        with open(f"/proc/{proc.pid}/io") as f:
            return int(next(l for l in f if l.startswith("rchar:")).split()[1])

    def waits_for_a_line():
        # Blocked reading its standard input: the read system call (0) on descriptor 0.
        with open(f"/proc/{proc.pid}/syscall") as f:
            return f.read().startswith("0 0x0 ")

    def peak_mb():
        with open(f"/proc/{proc.pid}/status") as f:
            return int(next(l for l in f if l.startswith("VmHWM:")).split()[1]) / 1024.0

    rises, last, step = [], 0.0, ""
    try:
        with open(script) as lines:
            for number, line in enumerate(lines, 1):
                if not line.startswith("screenshot"):
                    step = line.strip()
                before = read_bytes()
                proc.stdin.write(line)
                proc.stdin.flush()
                # Until it has taken the line and asks for the next one.
                while proc.poll() is None and (read_bytes() < before + len(line.encode()) or
                                               not waits_for_a_line()):
                    time.sleep(0.002)
                if proc.poll() is not None:
                    sys.exit(f"{game} stopped at line {number} of {script}: {line.strip()}")
                peak = peak_mb()
                if peak > last + 0.5:
                    rises.append((number, peak, line.strip() if line.strip() == step else
                                  f"{line.strip()}, after {step}"))
                    last = peak
    finally:
        if proc.poll() is None:
            proc.stdin.close()
            proc.wait()
    return rises


def measure(build, args, work, floor):
    game = salon(build)
    tour = os.path.join(work, "tour.qa")
    f = {}
    f["start"] = median_wall([game, "--headless", "--scene", "Scenes_0", "--frames", "1"],
                             args.runs)
    f["start_one_core"] = median_wall(
        ["taskset", "-c", "0", game, "--headless", "--scene", "Scenes_0", "--frames", "1"],
        args.runs)
    f["splash"] = median_wall([game, "--headless", "--frames", "1"], args.runs)
    _, peak, code = run_child([game, "--headless", "--script", tour], headless_env())
    f["memory_headless"] = peak if code == 0 else None
    drawn_tour = drawn_tour_script(args, work)
    _, peak, code = run_child([game, "--headless", "--script",
                               screenshot_tour_script(drawn_tour, work)], headless_env())
    f["memory_headless_drawn"] = peak if code == 0 else None
    if args.window:
        for size in args.window_sizes:
            peak, code = in_window([game, "--size", size, "--script", drawn_tour], size)
            f["memory_window", size] = peak if code == 0 else None
            # Taken right after the game's, so that both see the machine alike.
            f["window_floor", size] = window_floor(floor, size)
            if f["memory_window", size] is not None and f["window_floor", size] is not None:
                f["window_share", size] = f["memory_window", size] - f["window_floor", size]
        f["frame_window"] = slowest_frames(game, args.window_sizes[0], work)
    f["frame_drawn"] = drawn_headless_frames(game, args.drawn_size, work)
    f["assets"] = shipped_mb(build, args.tier)
    return f


def show(label, unit, values, goal, goal_text):
    cells = []
    for v in values:
        cells.append("-" if v is None else (f"{v:.3f} {unit}" if unit == "s" else
                                            f"{v:.1f} {unit}"))
    print(f"{label:<52}" + "".join(f"{c:>16}" for c in cells) + f"   goal {goal_text}")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("builds", nargs="*", help="build folders; the first is the one under test")
    p.add_argument("--runs", type=int, default=5, help="starts per start figure (median)")
    p.add_argument("--no-window", dest="window", action="store_false",
                   help="skip the window figures (no xvfb-run)")
    p.add_argument("--window-size", default="2732x2048,1920x1080",
                   help="window sizes of the memory figures, comma-separated; the frame figures "
                        "take the first")
    p.add_argument("--drawn-size", default="1280x720",
                   help="screen of the drawn headless frames (software drawing is slow: small)")
    p.add_argument("--rounds", type=int, default=len(CHARACTERS),
                   help="characters played in the drawn tours (with screenshots, in a window); "
                        "each round visits every page, tool and decoration, and fewer are quicker")
    p.add_argument("--tier", type=int, default=1080, help="density tier of the size figure")
    p.add_argument("--tour", help="write the tour's QA script to this file and stop")
    p.add_argument("--peak-steps", action="store_true",
                   help="play the first build's tour with screenshots a line at a time and print "
                        "the lines after which its peak memory rose, then stop")
    p.add_argument("--same-shots", action="store_true",
                   help="play the tour with screenshots headless in every build and list the "
                        "screenshots that are not byte for byte the first build's, then stop")
    p.add_argument("--shot-size", default="1920x1080", help="screen of --same-shots")
    if sys.argv[1:2] == ["--measure-child"] and "--" in sys.argv:
        # Inside xvfb-run: the peak of the game alone, not of the X server beside it.
        _, peak, code = run_child(sys.argv[sys.argv.index("--") + 1:])
        print(f"peak_mb={peak:.1f} status={code}")
        return
    args = p.parse_args()
    args.window_sizes = [s for s in args.window_size.split(",") if s]
    if args.window and not all(re.fullmatch(r"\d+x\d+", s) for s in args.window_sizes):
        p.error(f"--window-size: give sizes as WIDTHxHEIGHT, comma-separated, not {args.window_size}")
    if args.tour:
        with open(args.tour, "w") as f:
            f.write(tour_script())
        return
    if not args.builds:
        p.error("name at least one build folder")
    if args.window and not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is missing (apt-get install xvfb), or pass --no-window")

    if args.peak_steps:
        with tempfile.TemporaryDirectory(prefix="salon-bench-") as work:
            with open(os.path.join(work, "tour.qa"), "w") as f:
                f.write(tour_script())
            script = screenshot_tour_script(drawn_tour_script(args, work), work)
            print(f"{'line':>6} {'peak MB':>9}  step of the tour with screenshots")
            for number, peak, line in peak_steps(salon(args.builds[0]), script):
                print(f"{number:>6} {peak:>9.1f}  {line}")
        return

    if args.same_shots:
        with tempfile.TemporaryDirectory(prefix="salon-bench-") as work:
            with open(os.path.join(work, "tour.qa"), "w") as f:
                f.write(tour_script())
            for build, (differing, count) in zip(args.builds[1:],
                                                 differing_shots(args.builds, args, work)):
                print(f"{build}: {count - len(differing)} of {count} screenshots at "
                      f"{args.shot_size} the same as {args.builds[0]}'s" +
                      "".join(f"\n  differs: {name}" for name in differing))
        return

    # The floor program comes with the build under test (older builds may lack it).
    floor = os.path.join(args.builds[0], "salon_window_floor")
    if args.window and not os.access(floor, os.X_OK):
        print(f"no {floor} (ninja -C {args.builds[0]} salon_window_floor): no window floor",
              file=sys.stderr)
        floor = None
    results = []
    with tempfile.TemporaryDirectory(prefix="salon-bench-") as work:
        with open(os.path.join(work, "tour.qa"), "w") as f:
            f.write(tour_script())
        for build in args.builds:
            print(f"measuring {build} ...", file=sys.stderr)
            results.append(measure(build, args, work, floor))

    names = [os.path.normpath(b) for b in args.builds]
    print(f"{'figure':<52}" + "".join(f"{n if len(n) < 16 else '..' + n[-13:]:>16}"
                                      for n in names))
    col = lambda key: [r.get(key) for r in results]
    show("first interactive frame of Scenes_0, headless", "s", col("start"), GOALS["start"],
         f"<= {GOALS['start']} s")
    show("  the same on one core (taskset -c 0)", "s", col("start_one_core"), None,
         f"<= {GOALS['start_one_core']:g}x the first ({GOALS['start_one_core'] * results[0]['start']:.3f} s)")
    show("splash's first frame, headless", "s", col("splash"), GOALS["splash"],
         f"<= {GOALS['splash']} s")
    show("peak memory, tour headless", "MB", col("memory_headless"), GOALS["memory_headless"],
         f"<= {GOALS['memory_headless']} MB")
    show("  the same drawn, a screenshot after every step", "MB", col("memory_headless_drawn"),
         GOALS["memory_headless"], f"<= {GOALS['memory_headless']} MB")
    if args.window:
        for size in args.window_sizes:
            show(f"peak memory, tour in a window at {size}", "MB", col(("memory_window", size)),
                 GOALS["memory_window"], f"<= {GOALS['memory_window']} MB")
            show("  the window's floor: SDL2 alone, same window", "MB",
                 col(("window_floor", size)), None, "(measured beside each)")
            show("  the game's own share above that floor", "MB", col(("window_share", size)),
                 None, "")
        frames = col("frame_window")
        show(f"slowest frame of the start, window at {args.window_sizes[0]}", "ms",
             [None if f is None else f["maxMs"] for f in frames], GOALS["frame_window"],
             f"<= {GOALS['frame_window']:g} ms")
        show("  frames over 16 ms of them", "", [None if f is None else f["over16Ms"]
                                                 for f in frames], None, "none")
    drawn = col("frame_drawn")
    show(f"game scene's start drawn headless at {args.drawn_size}: median", "ms",
         [None if f is None else f["p50Ms"] for f in drawn], None, "(the drawing alone)")
    show("  slowest frame after the first", "ms",
         [None if f is None else f["maxAfterFirstMs"] for f in drawn], GOALS["frame_window"],
         f"<= {GOALS['frame_window']:g} ms")
    show("  frames over 16 ms of them", "", [None if f is None else f["over16Ms"]
                                             for f in drawn], None, "none")
    show(f"shipped assets, tier {args.tier}", "MB", col("assets"), GOALS["assets"],
         f"<= {GOALS['assets']:g} MB")


if __name__ == "__main__":
    main()
