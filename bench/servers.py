# SPDX-License-Identifier: GPL-3.0-or-later
"""What the benchmarks start beside the program, as a desktop has them: an X server and a
session bus of their own, each waited for until it says where it listens."""

import os
import select
import subprocess
import sys
import time


def fail(message):
    sys.exit(f"{os.path.basename(sys.argv[0])}: {message}")


def read_line(fd, what, timeout):
    """One line from fd, waiting at most `timeout` seconds; '' at end of file."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            fail(f"{what} said nothing within {timeout} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            break
        data += chunk
    return data.decode()


def start(args, what, timeout):
    """Starts a helper server whose first line on stdout says where it listens."""
    try:
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        fail(f"cannot run {args[0]}: install {what}")
    line = read_line(process.stdout.fileno(), args[0], timeout).strip()
    if not line:
        fail(f"{args[0]} ended before it was ready")
    return process, line


def stop(process):
    process.terminate()
    process.wait()


class Session:
    """An X server of `size` ("WIDTHxHEIGHT"; none on another platform) and a session bus,
    with the environment that points a program at them."""

    def __init__(self, platform, environment, size, timeout):
        self.servers = []
        self.env = dict(environment, QT_QPA_PLATFORM=platform)
        if platform == "xcb":
            # -noreset: the server would otherwise reset as its last client leaves.
            xvfb, number = start(["Xvfb", "-displayfd", "1", "-screen", "0", f"{size}x24",
                                  "-nolisten", "tcp", "-noreset"], "xvfb", timeout)
            self.servers.append(xvfb)
            self.env["DISPLAY"] = ":" + number
        bus, address = start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                             "dbus-daemon", timeout)
        self.servers.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def close(self):
        for server in reversed(self.servers):
            stop(server)
