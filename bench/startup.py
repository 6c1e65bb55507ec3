#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of our window against the floor: a bare Qt window of the same size with one
read-only text box showing a line of Cyrillic (bench/probe/startup.cpp).

  bench/startup.py [--pairs N] [--platform offscreen] [--shots DIR] [PROBE ...]

Each launch is measured as on a desktop: it gets an Xvfb of its own and a session bus of
its own (dbus-daemon --session), both started before the clock starts and stopped after.
The launches alternate, program then floor, for N pairs after one warm-up pair, and the
figures are medians: of the time from launch (just before posix_spawn) to the first frame
on the display, and of the peak resident memory (VmHWM) at that point; and beside them, of
each pair's ratio program / floor, which the load of the machine affects less than a
ratio of medians over the whole run.

More than one PROBE (startup-probe builds of different commits, say) are measured in the
same run, each followed by a floor launch, so that their ratios can be compared. The
floor is always the first PROBE's. --shots DIR saves the first frame of each one's window
(and of the floor) as PNG, for a check that a change keeps the pixels; it needs
imagemagick. --platform offscreen runs without a display or Xvfb: it only shows that
everything runs, and its figures mean nothing.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import servers
from servers import fail, read_line, stop

TIME_TARGET = 1.07
MEMORY_TARGET = 1.03
TIMEOUT_S = 30


class Session(servers.Session):
    """An X server and a session bus for one launch."""

    def __init__(self, platform, environment):
        super().__init__(platform, environment, "1280x1024", TIMEOUT_S)


def launch(probe, mode, session, shot=None):
    """One start-up: (ms from launch to first frame, peak resident MiB)."""
    out_read, out_write = os.pipe()
    in_read, in_write = os.pipe()
    actions = [(os.POSIX_SPAWN_DUP2, in_read, 0), (os.POSIX_SPAWN_DUP2, out_write, 1)]
    args = [probe, mode] + (["--hold"] if shot else [])
    launched = time.monotonic_ns()
    pid = os.posix_spawn(probe, args, session.env, file_actions=actions)
    os.close(out_write)
    os.close(in_read)
    try:
        line = read_line(out_read, f"{probe} {mode}", TIMEOUT_S)
        if shot and line:
            subprocess.run(["import", "-window", "root", shot], env=session.env, check=True)
    finally:
        os.close(in_write)
        os.close(out_read)
        _, status = os.waitpid(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0 or not line:
        fail(f"{probe} {mode} failed ({os.waitstatus_to_exitcode(status)})")
    fields = dict(field.split("=", 1) for field in line.split())
    return (int(fields["frame_ns"]) - launched) / 1e6, int(fields["vmhwm_kib"]) / 1024


def measure(probe, mode, platform, environment, shot=None):
    session = Session(platform, environment)
    try:
        return launch(probe, mode, session, shot)
    finally:
        session.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_probe = os.path.join(here, "..", "build", "bench", "bench", "startup-probe")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pairs", type=int, default=31, help="measured pairs (default 31)")
    parser.add_argument("--platform", choices=["xcb", "offscreen"], default="xcb")
    parser.add_argument("--shots", metavar="DIR", help="save each window's first frame here")
    parser.add_argument("probes", nargs="*", metavar="PROBE", default=[default_probe])
    options = parser.parse_args()
    if options.pairs < 1:
        parser.error("--pairs must be at least 1")
    probes = [os.path.abspath(p) for p in options.probes]
    for probe in probes:
        if not os.access(probe, os.X_OK):
            fail(f"no {probe}: build the startup-probe target first")

    # The same environment for every launch, less what would point it at another display
    # or bus; and a runtime directory, which a desktop session always has.
    runtime = tempfile.mkdtemp(prefix="startup-bench-")
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
    environment["XDG_RUNTIME_DIR"] = runtime
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        floor = probes[0]
        if options.shots:
            os.makedirs(options.shots, exist_ok=True)
            shots = [(p, "app", f"program-{i + 1}") for i, p in enumerate(probes)]
            for probe, mode, name in shots + [(floor, "floor", "floor")]:
                shot = os.path.join(options.shots, name + ".png")
                measure(probe, mode, options.platform, environment, shot)
                print(f"first frame of {probe} {mode}: {shot}")

        pairs = {probe: [] for probe in probes}
        for pair in range(options.pairs + 1):
            for probe in probes:
                app = measure(probe, "app", options.platform, environment)
                bare = measure(floor, "floor", options.platform, environment)
                if pair > 0:  # the first pair only warms the caches
                    pairs[probe].append((app, bare))
    finally:
        shutil.rmtree(runtime, ignore_errors=True)

    def median(values):
        return statistics.median(list(values))

    floors = [bare for runs in pairs.values() for _, bare in runs]
    own = "X server and session bus" if options.platform == "xcb" else "session bus"
    print(f"start-up on {options.platform}, {options.pairs} pairs (program, floor, ...), each"
          f" launch with its own {own}; {os.cpu_count()} CPUs")
    print("  medians: first frame, peak memory (VmHWM); ratios to the floor: the median of the"
          " pairs' ratios")
    print(f"  {'floor':<9} {median(f[0] for f in floors):8.2f} ms {'':>8}"
          f" {median(f[1] for f in floors):8.2f} MiB")
    for index, probe in enumerate(probes):
        runs = pairs[probe]
        label = "program" if len(probes) == 1 else f"program {index + 1}"
        print(f"  {label:<9} {median(a[0] for a, _ in runs):8.2f} ms"
              f" {median(a[0] / f[0] for a, f in runs):6.3f} x"
              f" {median(a[1] for a, _ in runs):8.2f} MiB"
              f" {median(a[1] / f[1] for a, f in runs):6.3f} x"
              + ("" if len(probes) == 1 else f"  {probe}"))
    print(f"  targets: at most {TIME_TARGET:.2f} x in time, {MEMORY_TARGET:.2f} x in memory")


if __name__ == "__main__":
    main()
