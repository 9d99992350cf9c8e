#!/usr/bin/env python3
"""The game as a player meets it: the real program under an X server, driven by
real key events (xdotool), in a fresh copy of data/. Screenshots of every screen
and dialog go to the artefact folder.

    front_end.py KARVOLT SAVED_STATE DATA_DIR ARTEFACT_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver  # noqa: E402

KARVOLT, SAVED_STATE, DATA, ARTEFACTS = (os.path.abspath(a) for a in sys.argv[1:5])
d = driver.Driver(ARTEFACTS)
check = d.check


def start(work, *args):
    """The program in `work`; with "-log", its main menu running and the keyboard given to it."""
    game = driver.Game(d, KARVOLT, work, *args)
    if "-log" in args:
        game.find_window()
        game.in_menu()
    return game


def shot(name):
    d.shot(name, crop="800x600+0+0")


def saved_state(folder):
    return d.run([SAVED_STATE, folder], capture_output=True, text=True).stdout


def in_order(text, lines):
    at = 0
    for line in lines:
        found = text.find(line, at)
        if found < 0:
            return check(False, "start-up line in order: %r" % line)
        at = found + len(line)
    return check(True, "%d start-up lines in order" % len(lines))


STARTUP = [
    "---------------- Startup: ", "Main: Creating main window\n", "Main: Loading resources\n",
    "Main: Initializing sprite manager\n", "Time = ", "Main: Initializing interfaces\n", "Time = ",
    "Main: Initializing sound engine\n", "Time = ", "Main: Loading other resources\n", "Time = ",
    "Main: Running menu\n", "Creating directory: Demos\n", "Creating directory: Players\n",
    "Loading players\n", "Loading options\n", "Creating menu manager\n", "Creating menu Main\n",
    "Creating menu Credits\n", "Creating menu Options\n", "End of creating menus\n", "Running menu\n",
    "{KV_MenuManager::Run} Real menu run\n",
]


def first_run(work):
    """Empty folder: create a player, visit the options and the credits, quit."""
    with start(work, "-log", "-nosound") as game:
        shot("01_main_menu")
        game.keys("Return", changes=True)         # Player: the choice, empty
        shot("02_choose_player_empty")
        game.keys("Return", changes=True)         # Add has the focus without players
        game.type("  Tester One! ")
        shot("03_enter_player_name")
        game.keys("Return", changes=True)
        game.must_log("Adding player: Tester One\n")
        shot("04_choose_player_added")
        game.keys("Escape", changes=True)         # closing makes the row current
        game.keys("Down", "Down", "Down", "Return")
        game.on_screen("menu_options", must=True)
        game.keys("Escape")
        game.on_screen("menu_main", must=True)
        game.keys("Down", "Return")
        game.on_screen("menu_credits", must=True)
        shot("05_credits")
        game.keys("Return")
        game.on_screen("menu_main", 2, must=True)
        game.keys("Up", "Up", "Up", "Up")
        game.keys("Down", "Down", "Down", "Down", "Down", "Return")
        rc = game.finish()
        log = game.text()
        check(rc == 0, "first run exits 0 (got %s)" % rc)
        in_order(log, STARTUP)
        check(log.count("{KV_MenuManager::Run} Real menu run\n") == 5,
              "one menu pass at start, for the options, the way back, the credits and the way back")
        in_order(log, ["Saving players\n", "Saving options\n", "Main: Exiting\n"])
        check("Starting music" not in log and "Setting curent player" not in log,
              "no music with -nosound, no player named on a first start")
        check(os.path.isdir(os.path.join(work, "Demos")) and os.path.isdir(os.path.join(work, "Players")),
              "Demos and Players made")
        state = saved_state(work)
        check("options loaded=1 music=1 player=Tester One\n" in state, "options saved: " + state.splitlines()[0])
        check("player Tester One.bts loaded=1 name=Tester One speed=50\n" in state, "player file saved")


def error_run(work):
    """A missing resource: the error path, nothing saved, a non-zero exit."""
    kept = {name: open(os.path.join(work, name), "rb").read()
            for name in ("options.bts", "Players/Tester One.bts")}
    resources = os.path.join(work, "resources.xml")
    good = open(resources, encoding="utf-8").read()
    check('name="menu_left_top"' in good, "the credits background is a resource")
    with open(resources, "w", encoding="utf-8") as f:
        f.write(good.replace('name="menu_left_top"', 'name="menu_left_top_moved"'))
    with start(work, "-nosound") as game:    # no -log: the error still switches the log on
        rc = game.finish()                    # a hang fails here, at the guard
    with open(resources, "w", encoding="utf-8") as f:
        f.write(good)
    check(rc == 1, "error run exits 1 (got %s)" % rc)
    message = "Resource 'menu_left_top' not found"
    error_log = open(os.path.join(work, "karvolt_error.log"), encoding="utf-8").read()
    check(("Error: " + message) in error_log, "error log has the message: " + error_log.strip()[-80:])
    check(("Error: " + message) in game.stderr(), "stderr has the message")
    check("Saving players" not in game.text(), "nothing saved on the error path")
    check(all(open(os.path.join(work, n), "rb").read() == b for n, b in kept.items()), "files unchanged")


def second_run(work):
    """The saved player comes back current; deleting it removes its file."""
    with start(work, "-log", "-nosound") as game:
        check("Setting curent player: Tester One\n" in game.text(), "the options name the player")
        game.keys("Return", changes=True)         # the list has the focus with a player
        shot("06_choose_player_one")
        game.keys("Left", "Right")                # Add, Delete
        game.keys("Return", changes=True)         # pressed: the question
        shot("07_delete_question")
        game.keys("Return", changes=True)         # the first button (OK) has the focus
        game.until(lambda: not os.path.exists(os.path.join(work, "Players", "Tester One.bts")),
                   "deleting removes the file")
        shot("08_choose_player_deleted")
        game.keys("Escape", changes=True)
        game.keys("Down")
        game.keys("Return", changes=True)         # Play without a player: the choice comes first
        shot("09_play_asks_for_player")
        game.keys("Escape", changes=True)
        game.keys("Up", "Down", "Down", "Down", "Down", "Down", "Return")
        rc = game.finish()
        check('switch to ("menu_game")' not in game.text(), "no player, no level screen")
        check(rc == 0, "second run exits 0 (got %s)" % rc)
        state = saved_state(work)
        check("options loaded=1 music=1 player=Tester One\n" in state, "an empty table keeps the stored name")
        check("player " not in state, "no player file left")


def third_run(work):
    """Rows come sorted, move one at a time, and a delete highlights the row above."""
    with start(work, "-log", "-nosound") as game:
        game.keys("Return", changes=True)         # no players: Add has the focus
        for name in ("Cid", "Ann", "Bob"):
            game.keys("Return", changes=True)
            game.type(name)
            game.keys("Return", changes=True)
            game.must_log("Adding player: %s\n" % name)
        game.keys("Up", "Up", "Down")             # the list, then Ann, then Bob again
        shot("10_choose_player_three")
        game.keys("Left", "Right")                # Add, Delete
        game.keys("Return", changes=True)         # pressed: the question
        game.keys("Return", changes=True)         # OK: Bob goes, Ann above it is highlighted
        shot("11_choose_player_after_delete")
        game.keys("Escape", changes=True)         # closing makes Ann current
        game.keys("Down", "Down", "Down", "Down", "Down", "Return")
        rc = game.finish()
        check(rc == 0, "third run exits 0 (got %s)" % rc)
        state = saved_state(work)
        check("options loaded=1 music=1 player=Ann\n" in state, "the row above the deleted one was current: "
              + state.splitlines()[0])
        players = [line.split()[1] for line in state.splitlines() if line.startswith("player ")]
        check(players == ["Ann.bts", "Cid.bts"], "Ann and Cid kept: %s" % players)


def fourth_run(work):
    """The stored player comes back highlighted; the title bar's X takes the highlighted row too."""
    with start(work, "-log", "-nosound") as game:
        check("Setting curent player: Ann\n" in game.text(), "the options name Ann")
        game.keys("Return", changes=True)         # Ann highlighted
        game.keys("Down")                         # then Cid
        game.click(374, 109)                      # the choice's title bar X
        shot("12_closed_by_its_x")
        game.keys("Down", "Down", "Down", "Down", "Down", "Return")
        rc = game.finish()
        check(rc == 0, "fourth run exits 0 (got %s)" % rc)
        state = saved_state(work)
        check("options loaded=1 music=1 player=Cid\n" in state, "closing by the X takes the highlighted row: "
              + state.splitlines()[0])


def all_runs(d):
    with tempfile.TemporaryDirectory(prefix="karvolt-e2e-") as tmp:
        work = os.path.join(tmp, "data")
        driver.fresh_copy(DATA, work)
        d.step("first run: a player, the options, the credits")
        first_run(work)
        if d.failures:
            return
        d.step("a run with a resource missing")
        error_run(work)
        d.step("second run: the player comes back, then goes")
        second_run(work)
        d.step("third run: three players, one deleted")
        third_run(work)
        d.step("fourth run: the title bar's X")
        fourth_run(work)


if __name__ == "__main__":
    driver.need("xdotool", "import", display=True)
    sys.exit(d.main(all_runs))
