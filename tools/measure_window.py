#!/usr/bin/env python3
"""Measures what the game's window costs on a machine without a graphics card.

The game runs in a real window on a virtual X display (Xvfb, drawn by Mesa's software
renderer), as a player with no hands on the mouse would leave it:
  - first frame: how long after launch the loading screen's first picture reaches the display,
    seen in the display's framebuffer file, and what the game itself logs for it;
  - ten managed businesses: the share of one core the game takes while all ten run on their own;
  - nothing moving: the same on a main screen where no business runs.
The CPU share is the game process's user and system time (all its threads, the renderer's
included) over a stretch of wall time, sampled after the window has settled into its idle pace.

Needs Xvfb. Run from anywhere:
  python3 tools/measure_window.py [--game build/release/fare-empire] [--seconds 10] [--runs 5] [--shots DIR]
"""

import argparse
import json
import mmap
import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCREEN = (720, 1280)
TICKS = os.sysconf("SC_CLK_TCK")

# All ten businesses owned and managed, and the zeppelin line researched, so every row runs.
TEN_MANAGED = {
    "OwnedGenerators": {str(i): 25 for i in range(10)},
    "HiredManagers": {str(i): True for i in range(10)},
    "ResearchedGenerators": {str(i): True for i in range(10)},
    "StoredBalance": 5.0e6,
    "LocalDataPorted": True,
    "Level": 3,
    "CurrentXP": 1800,
    "XPLevelLimit": 3000,
    "SessionCount": 2,
}

# Three businesses owned and none managed: the main screen waits for a tap and nothing moves.
NOTHING_MOVING = {
    "OwnedGenerators": {"0": 1, "1": 1, "2": 1},
    "StoredBalance": 3.0,
    "LocalDataPorted": True,
    "SessionCount": 2,
}


class Display:
    """A virtual X display whose framebuffer is a file the script can look at."""

    def __init__(self, work):
        self.fbdir = os.path.join(work, "fb")
        os.makedirs(self.fbdir)
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
             "-fbdir", self.fbdir],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()
        self._map = None

    def pixel(self, x, y):
        """The colour at a display pixel as (r, g, b), read live from the framebuffer file."""
        if self._map is None:
            with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
                self._map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
            header, = struct.unpack(">I", self._map[0:4])
            colors, = struct.unpack(">I", self._map[76:80])
            self._line, = struct.unpack(">I", self._map[48:52])
            self._offset = header + colors * 12
        at = self._offset + y * self._line + x * 4
        b, g, r = self._map[at], self._map[at + 1], self._map[at + 2]
        return r, g, b

    def close(self):
        if self._map is not None:
            self._map.close()
        self.proc.terminate()
        self.proc.wait()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def game_env(display):
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    return env


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def first_frame(game, display, work, run):
    """Milliseconds from launch to the first lit pixel of the window, and the game's own figure."""
    data = os.path.join(work, "first-%d" % run)
    os.makedirs(data)
    log = os.path.join(work, "first-%d.log" % run)
    # The window opens centred on the black root window; the loading screen is night blue.
    probes = [(SCREEN[0] // 2, SCREEN[1] // 2 + dy) for dy in (-200, 0, 200)]
    before = [display.pixel(x, y) for x, y in probes]
    with open(log, "w") as out:
        start = time.perf_counter()
        proc = subprocess.Popen([game, "--data-dir", data, "--verbose"], env=game_env(display),
                                stdout=out, stderr=subprocess.STDOUT)
        seen = None
        while time.perf_counter() - start < 20 and proc.poll() is None:
            if any(display.pixel(x, y) != b and sum(display.pixel(x, y)) > 24 for (x, y), b in zip(probes, before)):
                seen = (time.perf_counter() - start) * 1000.0
                break
            time.sleep(0.0005)
        # Let the loading screen finish, so the next run starts on a quiet display.
        time.sleep(1.5)
        stop(proc)
    with open(log) as f:
        text = f.read()
    logged = re.search(r"First frame of scene Loading drawn after (\d+) ms", text)
    renderer = re.search(r"Drawing with SDL's (\S+) renderer", text)
    return seen, int(logged.group(1)) if logged else None, renderer.group(1) if renderer else "unknown"


def prepare(game, work, name, doc):
    """A data folder holding the given player record, written through the automation driver.

    The record is set last and the driver left without a quit, which would save the session's
    own record over it."""
    data = os.path.join(work, name)
    os.makedirs(data)
    subprocess.run([game, "--headless", "--data-dir", data], input="frames 60\npause\nquit\n", text=True,
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run([game, "--headless", "--data-dir", data],
                   input="settings set playerData string %s\n" % json.dumps(doc, separators=(",", ":")),
                   text=True, check=True, stdout=subprocess.DEVNULL)
    return data


def idle_cpu(game, display, work, name, doc, settle, seconds, shots):
    """The game's share of one core, and the Xvfb server's, with the window left alone."""
    data = prepare(game, work, name, doc)
    log = os.path.join(work, name + ".log")
    with open(log, "w") as out:
        proc = subprocess.Popen([game, "--data-dir", data, "--verbose"], env=game_env(display), stdout=out,
                                stderr=subprocess.STDOUT)
        time.sleep(settle)
        game0, server0, wall0 = cpu_seconds(proc.pid), cpu_seconds(display.proc.pid), time.perf_counter()
        time.sleep(seconds)
        game1, server1, wall1 = cpu_seconds(proc.pid), cpu_seconds(display.proc.pid), time.perf_counter()
        if shots and shutil.which("import"):
            subprocess.run(["import", "-display", display.name, "-window", "root", os.path.join(shots, name + ".png")])
        stop(proc)
    wall = wall1 - wall0
    with open(log) as f:
        text = f.read()
    ran = re.search(r"Desktop game ran (\d+) frames in (\d+) s \((\d+) per second\), drew (\d+)(?: \(\d+ whole\))?", text)
    return 100.0 * (game1 - game0) / wall, 100.0 * (server1 - server0) / wall, ran.group(0) if ran else text[-400:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "fare-empire"))
    parser.add_argument("--seconds", type=float, default=10.0, help="how long each CPU sample lasts")
    parser.add_argument("--settle", type=float, default=8.0, help="how long the window runs before sampling")
    parser.add_argument("--runs", type=int, default=5, help="launches for the first-frame figure")
    parser.add_argument("--shots", metavar="DIR", help="save a picture of each idle screen in this folder")
    args = parser.parse_args()
    for tool in ("Xvfb",):
        if not shutil.which(tool):
            sys.exit("measure_window: %s is not installed" % tool)
    game = os.path.abspath(args.game)
    if not os.access(game, os.X_OK):
        sys.exit("measure_window: no game at %s (build it first: cmake --build --preset release)" % game)

    work = tempfile.mkdtemp(prefix="fe-measure-")
    display = Display(work)
    try:
        seen, logged, renderers = [], [], set()
        for run in range(args.runs):
            s, l, r = first_frame(game, display, work, run)
            renderers.add(r)
            if s is not None:
                seen.append(s)
            if l is not None:
                logged.append(l)
        if seen:
            print("first frame on the display: median %.0f ms, best %.0f ms after launch (%d runs, SDL's %s renderer)"
                  % (statistics.median(seen), min(seen), len(seen), ", ".join(sorted(renderers))))
        if logged:
            print("first frame as the game logs it: median %.0f ms, best %d ms" % (statistics.median(logged), min(logged)))
        for name, doc in (("ten-managed", TEN_MANAGED), ("nothing-moving", NOTHING_MOVING)):
            mine, server, ran = idle_cpu(game, display, work, name, doc, args.settle, args.seconds, args.shots)
            print("%s: game %.1f %% of a core, Xvfb %.1f %% (%s)" % (name, mine, server, ran))
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
