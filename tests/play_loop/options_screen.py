#!/usr/bin/env python3
"""The options screen and its game-speed dialog driven with real keys: an
out-of-range speed is told and the dialog comes again showing it; "25abc" is
taken as 25; Escape leaves the speed alone.

    options_screen.py OPTIONS_SCREEN DATA_DIR LAYOUT ARTEFACT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver  # noqa: E402

PROGRAM, DATA, LAYOUT, ARTEFACTS = (os.path.abspath(a) for a in sys.argv[1:5])


def drive(d):
    d.step("start the options screen")
    with driver.Game(d, PROGRAM, None, DATA, LAYOUT, title="Karvolt options") as game:
        game.find_window()
        # Drawn by the screen's own loop, which takes the keys from then on.
        game.until(lambda: game.picture().strip(b"\0") != b"", "the screen is drawn")

        def type_text(text):
            game.type(text, settle=0)

        def shot(name):
            game.shot(name)

        keys = game.keys
        shot("options_01_screen")
        d.step("open the speed dialog")
        keys("Return")                      # Change speed: the dialog shows 50
        shot("options_02_speed_dialog")
        d.step("type an out-of-range speed")
        keys("End", "BackSpace", "BackSpace")
        type_text("1001")
        keys("Return")
        shot("options_03_out_of_range")
        keys("Return")                      # OK: the dialog again, showing 1001
        shot("options_04_dialog_again")
        d.step("type 25abc")
        keys("End", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        type_text("25abc")
        keys("Return")
        shot("options_05_speed_25")
        d.step("leave the dialog with Escape")
        keys("Return")                      # again, then Escape: nothing changes
        keys("Escape")
        shot("options_06_after_escape")
        d.step("leave the screen by its Back button")
        game.click(560, 231)
        rc = game.finish()
        out = game.stdout()
        print(out, end="")
        d.check(rc == 0, "the screen exits 0 (got %s)" % rc)
        d.check("speed=25 label=25" in out.splitlines(), "the typed speed reaches the player and the label")


if __name__ == "__main__":
    driver.need("xdotool", "import", display=True)
    sys.exit(driver.Driver(ARTEFACTS).main(drive))
