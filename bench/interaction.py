#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each action of a pupil or a teacher on the real window, from the press to the frame that
shows its result, on screens of 1024 x 768, 1920 x 1080 and 3840 x 2160.

  bench/interaction.py [--sizes WxH,...] [--repeat N] [--no-callgrind] [--no-memory]
                       [--smoke] [--probe PATH]

Every screen is an Xvfb of its own with a window manager (openbox) and a session bus.
bench/probe/interaction.cpp presses the keys and clicks through XTest, as a keyboard and a
mouse would, and times each action: total, from the press to its last frame on the display;
the window manager's and the X server's share, while the program waited for them (the round
trip of a new window size above all); the program's own work, the rest, and the part of it on
the main thread (the others are Qt's raster thread pool and its X event reader); and press to
frame as the X server has it, from the DAMAGE extension's report of the last change to the
window. Before anything is measured one key is pressed that neither window uses (Qt loads the
keyboard's compose table at the first), so the figures are the steady state's; the first F11
in and out are given apart. The figures are medians of --repeat runs of each action (each
zoom step up as far as the screen holds and back, --repeat times). Under callgrind (one more
run of each probe, two of each action) every action's instructions are counted too, and the
start-up's to the settled first frame, against the floor: a bare Qt window with one text box,
shown the same way (at its size, or full screen), which takes F11 from the size of our largest
zoom step, as ours does, and the sizes of our zoom steps. Then, at the largest screen, resident
memory and the heap after the first and after 200 F11 cycles, 2000 zoom steps and 1000 F2
presses, and the heap halfway too.

Targets: every action's own work within one 60 Hz frame (16.7 ms); against the floor's same
action in the same run: a steady F11 in at most 1.25 x its own work and 1.3 x its press to
frame, and at most 20 M instructions; F11 out at most 1.6 x in both; every zoom step's own
work at most 2 x the floor's step from the same size; start-up instructions at most 1.10 x
the floor's in the window at 100 % and 1.9 x in full screen (1.6 x if it can be); resident
memory after all the cycles within 1 MiB of that after the first, and the heap not growing
with them: from the middle to the last cycle (in the first cycles Qt's painter starts threads
for large pictures, up to one a core, each with a little heap). Each target is a line of its
own that ends in "ok" or "OVER".

--smoke runs one short pass at 1024 x 768 without callgrind and with two cycles of each: it
shows that everything runs, and its figures mean nothing.
"""

import argparse
import glob
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import servers
from servers import fail

FRAME_MS = 1000 / 60
STARTUP_TARGET = {"window": 1.10, "full screen": 1.9}
# Where the full-screen start-up would rather be.
STARTUP_FULL_SCREEN_GOAL = 1.6
# Against the floor's same action in the same run, from the steady state.
F11_IN_TARGET = {"own": 1.25, "frame": 1.3}
F11_OUT_TARGET = {"own": 1.6, "frame": 1.6}
F11_IN_INSTRUCTIONS_M = 20
ZOOM_STEP_TARGET = 2.0
MEMORY_TARGET_KIB = 1024
# Less than a block a cycle: what a heap that does not grow shows, give or take an allocation.
HEAP_GROWTH_TARGET_B = 8
TIMEOUT_S = 60


class Screen(servers.Session):
    """An X server of the given size with a window manager and a session bus."""

    def __init__(self, size, environment):
        super().__init__("xcb", environment, size, TIMEOUT_S)
        # The window manager has started once it runs its --startup command, which comes
        # after it has taken over the windows there and handles new ones.
        self.folder = tempfile.mkdtemp(prefix="interaction-wm-")
        started = os.path.join(self.folder, "openbox-started")
        try:
            wm = subprocess.Popen(["openbox", "--sm-disable", "--startup",
                                   f"touch '{started}'"], env=self.env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            fail("cannot run openbox: install openbox")
        self.servers.append(wm)
        deadline = time.monotonic() + TIMEOUT_S
        while not os.path.exists(started):
            if time.monotonic() > deadline or wm.poll() is not None:
                fail("openbox did not start")
            time.sleep(0.05)

    def close(self):
        super().close()
        shutil.rmtree(self.folder, ignore_errors=True)


def run_probe(probe, args, screen, callgrind_dir=None):
    """One run of the probe: (ms from launch to its settled first frame, its lines)."""
    command = [probe] + args
    if callgrind_dir:
        command = ["valgrind", "--tool=callgrind", "--dump-instr=no", "--dump-line=no",
                  
                   f"--callgrind-out-file={callgrind_dir}/cg.out"] + command
    launched = time.monotonic_ns()
    result = subprocess.run(command, env=screen.env, capture_output=True, text=True,
                            timeout=3600)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    lines = []
    for line in result.stdout.splitlines():
        kind, *fields = line.split()
        lines.append((kind, dict(field.split("=", 1) for field in fields)))
    startup = next(f for kind, f in lines if kind == "startup")
    return (int(startup["frame_ns"]) - launched) / 1e6, lines


def instructions(callgrind_dir):
    """{label: instructions} of the dumps the probe asked for."""
    counts = {}
    for path in glob.glob(os.path.join(callgrind_dir, "cg.out*")):
        label = total = None
        with open(path, encoding="utf-8", errors="replace") as dump:
            for line in dump:
                if line.startswith("desc: Trigger: Client Request: "):
                    label = line.removeprefix("desc: Trigger: Client Request: ").strip()
                elif line.startswith(("totals:", "summary:")):
                    total = int(line.split()[1])
        if label:
            counts.setdefault(label, []).append(total)
    return counts


def actions_of(lines):
    """{(state, name): [Timed, ...]} in the order first seen."""
    found = {}
    for kind, f in lines:
        if kind == "action":
            key = (f["state"].replace("_", " "), f["name"].replace("_", " "))
            found.setdefault(key, []).append(Timed(*(
                int(f[k]) / 1000 for k in ("total_us", "own_us", "main_us", "wait_us",
                                            "frame_us"))))
    return found


class Timed:
    """One action's figures in ms: press to the last frame as the program saw it, its own
    work, the part of that on the main thread, the wait for X and the window manager, and
    press to the last frame as the X server's DAMAGE told it (negative: not told)."""

    def __init__(self, total, own, main, wait, frame):
        self.total, self.own, self.main, self.wait, self.frame = total, own, main, wait, frame
        self.others = own - main


def median(values):
    return statistics.median(list(values))


def floor_of(state, name):
    """The floor's row that an action of ours is held against, if any: F11 against the
    floor's F11 from the same size, a zoom step against the floor's step from the same size."""
    if state == "full screen" and name in ("F11 in", "F11 out", "first F11 in", "first F11 out"):
        return ("floor", name)
    if name.startswith("zoom step") and state.endswith(" %"):
        return ("floor " + state, name)
    return None


def ratio_checks(timed, counted):
    """(what, ours, floor's, unit, ratio or None, limit, kind) for each target against the
    floor: kind "ratio" compares ratio with limit, "cap" the figure itself."""
    checks = []

    def ratio(key, field, limit, what):
        ours, floors = timed.get(key), timed.get(floor_of(*key))
        if not ours or not floors:
            return
        mine = median(getattr(r, field) for r in ours)
        theirs = median(getattr(r, field) for r in floors)
        if mine < 0 or theirs <= 0:
            return
        checks.append((what, mine, theirs, "ms", mine / theirs, limit, "ratio"))

    for name, limit in (("F11 in", F11_IN_TARGET), ("F11 out", F11_OUT_TARGET)):
        key = ("full screen", name)
        ratio(key, "own", limit["own"], f"{name}, own work")
        ratio(key, "frame", limit["frame"], f"{name}, press to frame (DAMAGE)")
    if counted.get(("full screen", "F11 in")):
        instr = median(counted[("full screen", "F11 in")])
        floors = counted.get(("floor", "F11 in"))
        checks.append(("F11 in, instructions", instr / 1e6,
                       median(floors) / 1e6 if floors else float("nan"), "M", None,
                       F11_IN_INSTRUCTIONS_M, "cap"))
    for key in timed:
        if key[1].startswith("zoom step") and floor_of(*key) in timed:
            ratio(key, "own", ZOOM_STEP_TARGET, f"{key[1]} from {key[0]}, own work")
    return checks


def bench_size(size, options, environment):
    probe = options.probe
    print(f"== {size}: the window, then the same actions at the largest zoom step that fits,"
          " then in full screen")
    screen = Screen(size, environment)
    try:
        startups = {"window": [], "full screen": []}
        floors = {"window": [], "full screen": []}
        _, lines = run_probe(probe, ["app", "--repeat", str(options.repeat)]
                             + (["--smoke"] if options.smoke else []), screen)
        timed = actions_of(lines)
        for _ in range(1 if options.smoke else 5):
            startups["window"].append(run_probe(probe, ["app", "--repeat", "0"], screen)[0])
            floors["window"].append(run_probe(probe, ["floor", "--repeat", "0"], screen)[0])
            if not options.smoke:
                startups["full screen"].append(
                    run_probe(probe, ["app", "--full-screen", "--repeat", "0"], screen)[0])
                floors["full screen"].append(
                    run_probe(probe, ["floor", "--full-screen", "--repeat", "0"], screen)[0])
        _, lines = run_probe(probe, ["floor", "--repeat", str(options.repeat)], screen)
        timed.update(actions_of(lines))

        counted = {}
        startup_instr = {}
        if not options.no_callgrind:
            # Twice each, so that a steady F11 and zoom step are counted beside the first.
            for mode, args in (("window", ["app", "--repeat", "2"]),
                               ("full screen", ["app", "--full-screen", "--repeat", "1"]),
                               ("floor window", ["floor", "--repeat", "2"]),
                               ("floor full screen", ["floor", "--full-screen", "--repeat", "0"])):
                with tempfile.TemporaryDirectory(prefix="interaction-cg-") as folder:
                    _, lines = run_probe(probe, args, screen, callgrind_dir=folder)
                    counts = instructions(folder)
                startup_instr[mode] = counts.pop("startup")[0]
                for kind, f in lines:
                    if kind != "action":
                        continue
                    name = f["name"].replace("_", " ")
                    key = (f["state"].replace("_", " "), name)
                    counted.setdefault(key, []).extend(counts.get("action " + f["index"], []))

        print(f"  start-up to the settled first frame: {'':>6}   program     floor   ratio")
        for mode in ("window", "full screen"):
            if not startups[mode]:
                continue
            line = (f"    {mode:<12} wall, median of {len(startups[mode])}"
                    f" {median(startups[mode]):8.1f} ms {median(floors[mode]):6.1f} ms"
                    f" {median(startups[mode]) / median(floors[mode]):6.2f} x")
            print(line)
            if mode in startup_instr:
                ratio = startup_instr[mode] / startup_instr["floor " + mode]
                verdict = "ok" if ratio <= STARTUP_TARGET[mode] else "OVER"
                goal = (f"; {STARTUP_FULL_SCREEN_GOAL:.2f} x if it can be:"
                        f" {'ok' if ratio <= STARTUP_FULL_SCREEN_GOAL else 'not yet'}"
                        if mode == "full screen" else "")
                print(f"    {mode:<12} instructions      {startup_instr[mode] / 1e6:8.1f} M "
                      f" {startup_instr['floor ' + mode] / 1e6:6.1f} M  {ratio:6.2f} x"
                      f"  target {STARTUP_TARGET[mode]:.2f} x: {verdict}{goal}")
        print(f"  actions (median of {options.repeat}, after one key pressed; \"first\" is the"
              " first F11 in and out): total = own + waiting for the window manager and X;"
              " own = main thread + Qt's other threads (its raster pool, its X event reader);"
              " frame = press to the last change to the window as the X server's DAMAGE tells"
              " it; budget: own work within one frame, 16.7 ms")
        print(f"    {'where':<12} {'action':<14} {'total ms':>9} {'own ms':>8} {'main ms':>8}"
              f" {'others ms':>9} {'WM/X ms':>8} {'frame ms':>8} {'instr M':>8}  budget")
        worst = 0
        for (state, name), runs in timed.items():
            own = median(r.own for r in runs)
            worst = max(worst, own) if not state.startswith("floor") else worst
            instr = counted.get((state, name))
            frame = median(r.frame for r in runs)
            print(f"    {state:<12} {name:<14} {median(r.total for r in runs):9.2f} {own:8.2f}"
                  f" {median(r.main for r in runs):8.2f} {median(r.others for r in runs):9.2f}"
                  f" {median(r.wait for r in runs):8.2f}"
                  + (f" {frame:8.2f}" if frame >= 0 else f" {'-':>8}")
                  + (f" {median(instr) / 1e6:8.2f}" if instr else f" {'-':>8}") +
                  f"  {'ok' if own <= FRAME_MS else 'OVER'}")
        print(f"  slowest action's own work: {worst:.2f} ms of {FRAME_MS:.1f}")
        checks = ratio_checks(timed, counted)
        if checks:
            print("  against the floor in this run (medians):")
        for what, mine, theirs, unit, ratio, limit, kind in checks:
            if kind == "ratio":
                print(f"    {what:<44} {mine:8.2f} {unit} {theirs:8.2f} {unit} {ratio:6.2f} x"
                      f"  target {limit:.2f} x: {'ok' if ratio <= limit else 'OVER'}")
            else:
                print(f"    {what:<44} {mine:8.2f} {unit} {theirs:8.2f} {unit} {'':8}"
                      f"  target {limit:.0f} {unit}: {'ok' if mine <= limit else 'OVER'}")

        if not options.no_memory and (options.smoke or size == options.sizes[-1]):
            _, lines = run_probe(probe, ["app", "--memory"] + (["--smoke"] if options.smoke
                                                               else []), screen)
            print("  memory: resident (VmRSS) after the first cycle and after all, target within"
                  " 1 MiB; heap in use after the first, the middle and the last cycle, target not"
                  f" growing in the second half (at most {HEAP_GROWTH_TARGET_B} B a cycle)")
            for kind, f in lines:
                if kind != "memory":
                    continue
                cycles, half = int(f["cycles"]), int(f["half"])
                rss = int(f["last_rss_kib"]) - int(f["first_rss_kib"])
                heap = [int(f[k]) for k in ("first_heap", "half_heap", "last_heap")]
                growth = (heap[2] - heap[1]) / (cycles - half) if cycles > half else 0
                verdict = ("ok" if rss <= MEMORY_TARGET_KIB and growth <= HEAP_GROWTH_TARGET_B
                           else "OVER")
                print(f"    {cycles:5} x {f['name'].replace('_', ' '):<10}"
                      f" resident {int(f['first_rss_kib']) / 1024:7.1f} -> "
                      f"{int(f['last_rss_kib']) / 1024:7.1f} MiB ({rss:+6d} KiB)"
                      f"  heap {heap[0] / 1024:7.1f} -> {heap[1] / 1024:7.1f} ->"
                      f" {heap[2] / 1024:7.1f} KiB ({growth:+.1f} B a cycle in the second half)"
                      f"  {verdict}")
    finally:
        screen.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_probe = os.path.join(here, "..", "build", "bench", "bench", "interaction-probe")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sizes", default="1024x768,1920x1080,3840x2160")
    parser.add_argument("--repeat", type=int, default=5, help="runs of each action (default 5)")
    parser.add_argument("--no-callgrind", action="store_true", help="no instruction counts")
    parser.add_argument("--no-memory", action="store_true", help="no memory cycles")
    parser.add_argument("--smoke", action="store_true", help="a short pass that only shows it runs")
    parser.add_argument("--probe", default=default_probe)
    options = parser.parse_args()
    options.probe = os.path.abspath(options.probe)
    if options.smoke:
        options.sizes, options.repeat, options.no_callgrind = "1024x768", 1, True
    options.sizes = options.sizes.split(",")
    if not all(re.fullmatch(r"\d+x\d+", s) for s in options.sizes) or options.repeat < 1:
        parser.error("--sizes takes WxH,... and --repeat at least 1")
    if not os.access(options.probe, os.X_OK):
        fail(f"no {options.probe}: build the interaction-probe target first")
    if not options.no_callgrind and not shutil.which("valgrind"):
        fail("cannot run valgrind: install valgrind, or give --no-callgrind")

    runtime = tempfile.mkdtemp(prefix="interaction-bench-")
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                "QT_MAX_CACHED_GLYPH_SIZE")}
    environment["XDG_RUNTIME_DIR"] = runtime
    # openbox keeps its settings and session under HOME: a fresh one for the run.
    environment["HOME"] = runtime
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        print(f"interaction on Xvfb with openbox; {os.cpu_count()} CPUs")
        for size in options.sizes:
            bench_size(size, options, environment)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()
