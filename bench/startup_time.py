#!/usr/bin/env python3
"""Start-up time of the game in a window: launch to the first frame at which the home screen is
shown and takes a tap, as `lantern --startup-time` measures it, over several launches.

    bench/startup_time.py [--runs N] [--lantern PATH]

Without a display it runs each launch under Xvfb; every launch draws with Mesa's software
renderer. The launches share one fresh store, as a player's later launches do; a first launch
that makes the store is run before and not counted. Prints each launch and the medians.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = re.compile(
    r"startup: home takes taps ([\d.]+) ms \(frame (\d+)\); first frame shown ([\d.]+) ms "
    r"\(frame \d+\), home opened ([\d.]+) ms"
)


def launch(command, store):
    environment = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    result = subprocess.run(command + ["--startup-time", "--store", store], env=environment,
                            capture_output=True, text=True, timeout=120)
    found = LINE.search(result.stdout)
    if result.returncode != 0 or found is None:
        sys.exit("the launch did not reach the home screen:\n" + result.stdout + result.stderr)
    return {"home takes taps": float(found.group(1)), "frames": int(found.group(2)),
            "first frame shown": float(found.group(3)), "home opened": float(found.group(4))}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--lantern", default=os.path.join(REPO, "build/default/app/lantern"))
    arguments = parser.parse_args()
    command = [arguments.lantern]
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        if shutil.which("xvfb-run") is None:
            sys.exit("no display and no xvfb-run: install xvfb (tools/setup.sh does)")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    with tempfile.TemporaryDirectory(prefix="lantern-startup-") as folder:
        store = os.path.join(folder, "prefs.db")
        launch(command, store)
        runs = []
        for index in range(arguments.runs):
            run = launch(command, store)
            runs.append(run)
            print("launch %d: home takes taps %.1f ms (%d frames); first frame shown %.1f ms, "
                  "home opened %.1f ms" % (index + 1, run["home takes taps"], run["frames"],
                                           run["first frame shown"], run["home opened"]))
    for mark in ("first frame shown", "home opened", "home takes taps"):
        print("median %s: %.1f ms" % (mark, statistics.median(run[mark] for run in runs)))


if __name__ == "__main__":
    main()
