#!/usr/bin/env python3
"""A whole evening of play, driven as a player would with real key events
(xdotool) under an X server: make a player, choose the shipped classic set and
its first level, play it to the exit, replay it, save it as a demo, replay the
demo from the demos menu, quit. Then the files the game wrote are read back.
Every screen and dialog is kept as a PNG in the artefact folder.

    play_loop.py KARVOLT CHECK_FILES DATA_DIR ARTEFACT_DIR
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver  # noqa: E402

KARVOLT, CHECK_FILES, DATA, ARTEFACTS = (os.path.abspath(a) for a in sys.argv[1:5])

# The first level of the shipped classic set ("First steps"): Pellik from
# column 2, row 2 to the exit at column 57, row 20. Each of these legs ends
# against a wall, so its key is held until the HUD's move count shows the
# leg's last step begun; holding it longer changes nothing.
TO_THE_WALLS = [("Right", 56), ("Down", 68), ("Left", 125), ("Down", 133)]
# Then two cells up, one at a time: at 5 ticks a second a step takes 3.2 s, and
# the key is let go as soon as the count shows the step begun, long before it ends.
STEP_SPEED = 5


def hold_until_moves(game, key, moves):
    with game.held(key):
        shown, last = game.hud_shows("Moves", moves)
    game.d.require(shown, "%s held until the HUD's move count reads %d (last read: %s)" % (key, moves, last))


def speed_keys(game, keys, speed):
    game.keys(*keys, settle=0)
    shown, last = game.hud_shows("Speed", speed)
    game.d.require(shown, "the speed keys set %d (the HUD's speed reads %s)" % (speed, last))


def win_first_steps(game):
    for key, moves in TO_THE_WALLS:
        hold_until_moves(game, key, moves)
        if key == "Left":
            game.shot("07_playing")
    speed_keys(game, ["4"] * 7 + ["2"] * 5, STEP_SPEED)  # 80 -> 10 -> 5
    hold_until_moves(game, "Up", 134)
    hold_until_moves(game, "Up", 135)
    speed_keys(game, ["3"] * 7 + ["1"] * 5, 80)          # the player's speed again
    with game.held("Right"):                               # into the exit
        game.on_screen("menu_game", 2, must=True)


def files(d, cwd):
    return d.run([CHECK_FILES, cwd], capture_output=True, text=True, check=False).stdout.splitlines()


def first_level_solved(lines):
    # The level list asks every level's state, so the list holds one per level.
    stat = [l.split() for l in lines if l.startswith("stat karvolt.dat ")]
    states = stat[0][2][len("states="):].split(",") if len(stat) == 1 else []
    return states[:1] == ["2"] and set(states[1:]) <= {"0"} and stat[0][3] == "current=1"


def play(d):
    work = tempfile.mkdtemp(prefix="karvolt_play_")
    cwd = os.path.join(work, "data")
    driver.fresh_copy(DATA, cwd)
    d.step("start the game")
    with driver.Game(d, KARVOLT, cwd, "-nosound", "-log") as game:
        try:
            game.find_window()
            game.in_menu()
            game.shot("01_main_menu")

            # Play without a player: the player choice comes first.
            d.step("make a player")
            game.keys("Down")
            game.keys("Return", changes=True)
            game.shot("02_choose_player")
            game.keys("Return", changes=True)  # Add
            game.shot("03_enter_player_name")
            game.type("Tess")
            game.keys("Return", changes=True)
            game.must_log("Adding player: Tess\n")
            game.shot("04_player_added")
            game.keys("Escape")
            game.on_screen("menu_game", must=True)
            game.shot("05_game_menu")

            # Nothing to replay yet.
            d.step("replay with no game yet")
            game.keys("Right", "Right", "Down")
            game.keys("Return", changes=True)
            game.shot("06_no_game_yet")
            game.keys("Return", changes=True)
            d.step("play the first level")
            game.keys("Up", "Return", settle=0)  # Play
            game.on_screen("menu_play", must=True)
            speed_keys(game, ["3", "3", "3", "2", "1"], 80)  # 50 -> 80
            win_first_steps(game)
            game.shot("08_level_solved")
            game.until(lambda: first_level_solved(files(d, cwd)), "the win is on disk at once")

            # Faster; the player's own speed stays.
            d.step("replay the last game")
            game.keys("Down", "Return", settle=0)
            game.on_screen("menu_play", 2, must=True)
            game.keys(*(["3"] * 20), settle=0.3)
            game.shot("09_replay_last_game")
            game.on_screen("menu_game", 3, must=True)

            # An empty name first, then a name, then the same name again.
            d.step("save the last game as a demo")
            game.keys("Down")
            game.keys("Return", changes=True)
            game.shot("10_save_demo")
            game.keys("Return", changes=True)
            game.shot("11_empty_demo_name")
            game.keys("Return", changes=True)
            game.type("FirstWin")
            game.keys("Return")
            game.until(lambda: os.path.exists(os.path.join(cwd, "Demos", "firstwin.kvd")), "the demo is written")
            game.keys("Return", changes=True)
            game.shot("12_save_demo_again")
            game.type("FIRSTWIN.KVD")
            game.keys("Return", changes=True)
            game.shot("13_overwrite_question")
            game.keys("Return", changes=True)

            d.step("replay the demo from the demos menu")
            game.keys("Left", "Return", settle=0)
            game.on_screen("menu_main", 1, must=True)
            game.keys("Down", "Return")
            game.on_screen("menu_demos", must=True)
            game.shot("14_demos_menu")
            game.keys("Return", settle=0)
            game.on_screen("menu_play", 3, must=True)
            game.keys(*(["3"] * 20), settle=0.3)
            game.shot("15_replay_demo_file")
            game.on_screen("menu_demos", 2, must=True)
            game.shot("16_back_in_demos")

            d.step("quit")
            game.keys("Left", "Return", settle=0)
            game.on_screen("menu_main", 2, must=True)
            game.keys("Down", "Down", "Down", "Return", settle=0)
            rc = game.exit_code()
            d.check(rc == 0, "the game quits cleanly (exit %s)" % rc)
        finally:
            if os.path.exists(game.log):
                shutil.copy(game.log, os.path.join(ARTEFACTS, "karvolt_debug.log"))

    d.step("read back the files the game wrote")
    lines = files(d, cwd)
    print("\n".join(lines))
    d.check("player Tess speed=80" in lines, "the player keeps the speed of the speed keys, not the replays'")
    d.check(first_level_solved(lines), "the first level is solved and the second is current")
    demo = [l for l in lines if l.startswith("demo firstwin.kvd ")]
    d.check(len(demo) == 1 and "player=Tess set=karvolt.dat level=0" in demo[0] and demo[0].endswith("result=1"),
            "the saved demo loads and replays to the exit")
    d.check(sorted(os.listdir(os.path.join(cwd, "Demos"))) == ["firstwin.kvd"], "one demo file, overwritten once")
    d.check("options player=Tess" in lines, "the options name the player")
    if d.failures:
        print("the game's folder is kept in " + cwd)
    else:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    driver.need("xdotool", "import", display=True)
    sys.exit(driver.Driver(ARTEFACTS).main(play))
