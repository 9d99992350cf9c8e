#!/usr/bin/env python3
"""The front end as a player meets it, under a real window manager (openbox)
with real key events (xdotool), in a fresh copy of data/ with a small level set
of our own ("a_hold.dat": Pellik stands above the exit, so holding Down wins).

- Options asks for a player first; the new player's file, the options and the
  chosen level set are on disk at once; the options screen changes the speed
  (the range message included) and writes it; Up and Down walk it, Escape
  leaves it; the credits, the level choice, the demos and the save-demo
  dialog's name line leave on Escape too.
- Down held into the exit and released in the level choice: the highlighted
  row stays the player's new current level.
- A second win, then SIGKILL: the win, the player and the options are there.
- The window's close button (wmctrl -c) in the main menu, in a dialog and in
  play: exit 0, players and options saved.

Screenshots of every screen and dialog go to the artefact folder.

    as_a_player.py KARVOLT CHECK_FILES LEVELC DATA_DIR ARTEFACT_DIR
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver  # noqa: E402

KARVOLT, CHECK_FILES, LEVELC, DATA, ARTEFACTS = (os.path.abspath(a) for a in sys.argv[1:6])
d = driver.Driver(ARTEFACTS)
check = d.check
# The speed dialog's title tab (x, y, width, height): it goes with the dialog,
# while the caret blinks elsewhere.
SPEED_DIALOG_TAB = (200, 150, 200, 30)


def must(ok, what):
    """A check the steps after it can't do without."""
    return d.require(ok, what)


def hold_level(title):
    """A 60 x 24 level: Pellik above four cells of base and the exit; all else hardware."""
    rows = ["#" * 60 for _ in range(24)]
    column = "P....E"
    for r, ch in enumerate(column, start=1):
        rows[r] = "#" + ch + "#" * 58
    return "level:\ntitle: %s\nquota: 0\ngravity: off\nfreeze: off\nmap:\n%s\nend\n" % (title, "\n".join(rows))


def make_hold_set(work):
    source = os.path.join(work, "a_hold.txt")
    with open(source, "w") as f:
        f.write("format: classic\n\n" + "\n".join(hold_level("Hold down %d" % n) for n in range(1, 6)))
    made = d.run([LEVELC, source, os.path.join(work, "data", "Levels", "a_hold.dat")], capture_output=True, text=True,
                 check=False)
    must(made.returncode == 0, "the held-key level set compiles: " + made.stderr.strip())


def start(cwd):
    """The program in `cwd` with its main menu running and the keyboard given to it by the window manager."""
    game = driver.Game(d, KARVOLT, cwd, "-nosound", "-log")
    game.find_window(activate=True)
    game.in_menu()
    return game


def files(cwd):
    return d.run([CHECK_FILES, cwd], capture_output=True, text=True).stdout.splitlines()


def stat_of(lines, levelset):
    found = [l.split() for l in lines if l.startswith("stat %s " % levelset)]
    return " ".join(found[0][2:]) if found else "none"


def first_evening(cwd):
    """A new player by way of Options, the options screen, the credits, a win with Down held, a second win, SIGKILL."""
    with start(cwd) as game:
        game.shot("01_main_menu")
        game.keys("Down", "Down", "Down")
        game.keys("Return", changes=True)                # Options, with no player yet
        game.shot("02_options_asks_for_player")
        game.keys("Return", changes=True)                # Add
        game.shot("03_enter_player_name")
        game.type("Tess")
        game.keys("Return", changes=True)
        game.must_log("Adding player: Tess\n")
        game.until(lambda: os.path.exists(os.path.join(cwd, "Players", "Tess.bts")),
                   "the new player's file is written at once")
        game.shot("04_choose_player_added")
        game.keys("Escape", settle=0)                    # Tess becomes current: the options open
        game.on_screen("menu_options", must=True)
        game.until(lambda: "options player=Tess" in files(cwd), "the options name the new current player at once")
        game.shot("05_options_screen")

        game.keys("Return", changes=True)                # Change speed
        game.shot("06_speed_dialog")
        game.keys("End", "BackSpace", "BackSpace")
        game.type("0")
        game.keys("Return", changes=True)
        game.shot("07_speed_out_of_range")
        game.keys("Return", changes=True)                # the dialog again, showing 0
        game.keys("End", "BackSpace")
        game.type("70")
        game.keys("Return", settle=0)
        game.until(lambda: "player Tess speed=70" in files(cwd), "the typed speed is written at once")
        game.shot("08_options_speed_70")
        game.keys("Down", "Up")                          # Back, then Change speed again
        game.keys("Return", changes=True)
        game.shot("09_speed_dialog_again")
        with_dialog = game.pixels(*SPEED_DIALOG_TAB)
        game.keys("Escape", settle=0)                    # closes the dialog, nothing else
        game.until(lambda: game.pixels(*SPEED_DIALOG_TAB) != with_dialog, "Escape closes the dialog")
        check(game.text().count('switch to ("menu_main") success') == 0, "Escape in the dialog stays on the screen")
        game.keys("Escape", settle=0)
        game.on_screen("menu_main")

        game.keys("Down", "Return", settle=0)            # Credits (the focus stayed on Options)
        game.on_screen("menu_credits")
        game.shot("10_credits")
        game.keys("Escape", settle=0)
        game.on_screen("menu_main", 2)

        game.keys("Up", "Up", "Up", "Return", settle=0)  # Play (the focus stayed on Credits)
        game.on_screen("menu_game")
        game.until(lambda: stat_of(files(cwd), "a_hold.dat") == "states= current=0",
                   "the chosen level set is written at once")
        game.shot("11_level_choice")
        game.keys("Right", "Right", "Down", "Down")      # from the levels Play (twice: Right stops there), Replay, Save
        game.keys("Return", changes=True)
        game.shot("12_no_game_yet")
        game.keys("Return", changes=True)
        game.keys("Up", "Up")                            # Replay, Play, then the levels
        game.keys("Up")

        # Down held from the first level's start through its exit into the
        # level choice, let go only there.
        game.keys("Return", settle=0)
        game.on_screen("menu_play", must=True)
        with game.held("Down"):
            check(game.on_screen("menu_game", 2), "holding Down wins the first level")
            time.sleep(2.0)                              # a long hold: well past the key repeat's delay
            game.shot("13_back_with_down_held")
        time.sleep(0.5)
        game.shot("14_down_released")

        game.keys("Right", "Down", "Down")
        game.keys("Return", changes=True)                # Save last game
        game.shot("15_save_demo_dialog")
        game.keys("Escape", changes=True)                # the name line has the focus: cancels
        game.shot("16_save_demo_cancelled")
        game.keys("Escape", settle=0)                    # the level choice goes back, with the choice written
        game.on_screen("menu_main", 3)
        check(os.listdir(os.path.join(cwd, "Demos")) == [], "Escape in the name line saves nothing")
        game.until(lambda: stat_of(files(cwd), "a_hold.dat") == "states=2,0,0,0,0 current=1",
                   lambda: "the highlighted row stayed the new current level: " + stat_of(files(cwd), "a_hold.dat"))

        # A second win, and then the program dies before anything else happens.
        game.keys("Return", settle=0)                    # Play kept the focus
        game.on_screen("menu_game", 3)
        game.keys("Up", "Up", "Up")                      # from Save: Replay, Play, the levels
        game.keys("Return", settle=0)
        game.on_screen("menu_play", 2, must=True)
        with game.held("Down"):
            check(game.on_screen("menu_game", 4), "holding Down wins the second level")
        game.kill()
    lines = files(cwd)
    print("\n".join(lines))
    check(stat_of(lines, "a_hold.dat") == "states=2,2,0,0,0 current=2",
          "after SIGKILL both wins are on disk: " + stat_of(lines, "a_hold.dat"))
    check("player Tess speed=70" in lines and "options player=Tess" in lines, "the player and the options outlive SIGKILL")


def close_in_menus(cwd):
    """The window's close button in the main menu and in a dialog over it."""
    with start(cwd) as game:
        check("Setting curent player: Tess\n" in game.text(), "the next start finds Tess")
        game.keys("Down", "Down", "Return", settle=0)    # Demos
        game.on_screen("menu_demos")
        game.shot("17_demos")
        game.keys("Escape", settle=0)
        game.on_screen("menu_main")
        game.close_window()
        rc = game.exit_code()
        check(rc == 0, "closing the window in the main menu exits 0 (got %s)" % rc)
        check("Closing the window\n" in game.text() and "Saving players\n" in game.text()
              and "Saving options\n" in game.text(), "the close saves as Quit does")

    with start(cwd) as game:
        game.keys("Return", changes=True)                # Player: the choice is open
        game.shot("18_choose_player_one")
        game.keys("Right")
        game.keys("Return", changes=True)                # Add: a dialog over the dialog
        game.close_window()
        rc = game.exit_code()
        check(rc == 0, "closing the window over two dialogs exits 0 (got %s)" % rc)
        check("Saving options\n" in game.text(), "and saves")


def close_in_play(cwd):
    """The window's close button while a level is played: the game ends as Escape ends it, then the usual end."""
    with start(cwd) as game:
        game.keys("Down", "Return", settle=0)            # Play
        game.on_screen("menu_game")
        game.keys("Right", "Return", settle=0)           # from the levels Play, Enter: the third level
        game.on_screen("menu_play", must=True)
        time.sleep(1.0)
        game.shot("19_playing")
        game.close_window()
        rc = game.exit_code()
        log = game.text()
        check(rc == 0, "closing the window in play exits 0 (got %s)" % rc)
        check(log.count('switch to ("menu_game") success') == 2 and log.find("Closing the window\n")
              < log.rfind('switch to ("menu_game") success') < log.find("Saving players\n"),
              "the game ended back in the level choice, then the players were saved")
    lines = files(cwd)
    check(stat_of(lines, "a_hold.dat") == "states=2,2,0,0,0 current=2", "a closed game books nothing: "
          + stat_of(lines, "a_hold.dat"))
    check("player Tess speed=70" in lines and "options player=Tess" in lines, "players and options saved")


def all_evenings(d):
    d.step("the window manager")
    d.start(["openbox", "--sm-disable"], stdout=driver.subprocess.DEVNULL, stderr=driver.subprocess.DEVNULL)
    must(driver.eventually(lambda: d.run(["wmctrl", "-m"], check=False, capture_output=True).returncode == 0,
                           driver.TIMEOUT), "openbox runs")
    tmp = tempfile.mkdtemp(prefix="karvolt-player-")
    try:
        cwd = os.path.join(tmp, "data")
        driver.fresh_copy(DATA, cwd)
        make_hold_set(tmp)
        for evening in (first_evening, close_in_menus, close_in_play):
            d.step(evening.__name__)
            evening(cwd)
    finally:
        log = os.path.join(tmp, "data", "karvolt_debug.log")
        if os.path.exists(log):
            shutil.copy(log, os.path.join(ARTEFACTS, "karvolt_debug.log"))
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    driver.need("xdotool", "import", "openbox", "wmctrl", display=True)
    sys.exit(d.main(all_evenings))
