#!/usr/bin/env python3
"""How long the game takes from its start to the main menu, under an X server.

    xvfb-run -a -s "-screen 0 1024x768x24" bench/startup_time.py [KARVOLT] [RUNS]

Each run starts the program in a fresh copy of data/ with "-log -nosound" and
stops the clock when the debug log shows the menu loop's first pass (the main
menu's first frame follows at once); then it quits with Down x5 and Enter.
Prints each run and the median, in milliseconds, and the start-up steps' own
"Time =" figures of the last run.
"""
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
import driver  # noqa: E402

KARVOLT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/src/app/karvolt"))
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5


def one_run(d, tmp, n):
    work = os.path.join(tmp, "run%d" % n)
    driver.fresh_copy(os.path.join(ROOT, "data"), work)
    started = time.perf_counter()
    with driver.Game(d, KARVOLT, work, "-log", "-nosound") as game:
        elapsed = None
        while time.perf_counter() - started < driver.TIMEOUT and game.alive():
            if driver.MENU_RUNS in game.text():
                elapsed = (time.perf_counter() - started) * 1000
                break
            time.sleep(0.002)
        if elapsed is not None:
            game.find_window()
            game.keys("Down", "Down", "Down", "Down", "Down", "Return", delay=30, settle=0)
            game.finish()
        steps = [line.strip() for line in game.text().splitlines() if line.startswith("Time =")]
    return elapsed, steps

def runs(d):
    times = []
    with tempfile.TemporaryDirectory(prefix="karvolt-startup-") as tmp:
        for n in range(RUNS):
            d.step("run %d" % n)
            elapsed, steps = one_run(d, tmp, n)
            d.require(elapsed is not None, "run %d reaches the main menu" % n)
            times.append(elapsed)
            print("run %d: %7.1f ms to the main menu" % (n, elapsed))
    print("median %.1f ms (min %.1f, max %.1f) over %d runs" % (statistics.median(times), min(times), max(times), RUNS))
    print("last run's steps (sprites, interfaces, sound, other resources): " + ", ".join(steps))


if __name__ == "__main__":
    driver.need("xdotool", display=True)
    sys.exit(driver.Driver().main(runs))
