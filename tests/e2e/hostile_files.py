#!/usr/bin/env python3
"""The real program against hostile and damaged files, under an X server with
sound on through SDL's dummy driver, in fresh copies of data/:

- a music folder whose playlist names a folder, a FIFO and endless devices
  before the real tracks: start-up and N in play neither crash, hang nor eat memory;
- a second copy on the same folder: refused with the message, status 1, nothing written;
- temporary files of killed saves: gone after the next start;
- a damaged player file: said on stderr and kept;
- a level set that doesn't load: no levels listed, nothing to play;
- a truncated sprite: the error path, naming the file, status 1.

    hostile_files.py KARVOLT DATA_DIR ARTEFACT_DIR
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import driver  # noqa: E402
from driver import MENU_RUNS  # noqa: E402

KARVOLT, DATA, ARTEFACTS = (os.path.abspath(a) for a in sys.argv[1:4])
# How much the program may grow while it walks the hostile playlist (a device
# read as a track grew it by hundreds of megabytes a second); the sanitizer's
# own growth fits in it too.
MAX_GROWTH_KB = 256 * 1024
# The playlist's entries that are no track, in its order.
HOSTILE_TRACKS = ["a_folder.xm", "a_fifo.xm", "random.mp3", "zeros.xm"]
d = driver.Driver(ARTEFACTS)
check = d.check


def dead_pid():
    child = subprocess.Popen(["true"])
    child.wait()
    return child.pid


def game(work, *args, sound=True):
    """One run of the program in `work`; with `sound`, through SDL's dummy driver."""
    return driver.Game(d, KARVOLT, work, *args, env={"SDL_AUDIODRIVER": "dummy"} if sound else None)


def shot(name):
    d.shot(name, crop="800x600+0+0")


def new_player_to_level_choice(g, name):
    """From the main menu: Play, which asks for a player first; add one, on to the level choice."""
    g.find_window()
    g.keys("Down")
    g.keys("Return", changes=True)     # Play: the player choice
    g.keys("Return", changes=True)     # Add
    g.type(name)
    g.keys("Return", changes=True)
    g.must_log("Adding player: %s\n" % name)
    g.keys("Escape", settle=0)
    g.on_screen("menu_game", must=True)


def snapshot(folder):
    """Every entry below folder with its size and modification time."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns)
    return seen


def hostile_music(work):
    """A playlist that begins with what is no track, then the real ones."""
    music = os.path.join(work, "music")
    os.mkdir(os.path.join(music, "a_folder.xm"))
    os.mkfifo(os.path.join(music, "a_fifo.xm"))
    os.symlink("/dev/urandom", os.path.join(music, "random.mp3"))
    os.symlink("/dev/zero", os.path.join(music, "zeros.xm"))
    os.mkfifo(os.path.join(work, "sounds", "fifo.wav"))
    with open(os.path.join(music, "default.m3u"), encoding="utf-8") as f:
        real = f.read()
    with open(os.path.join(music, "default.m3u"), "w", encoding="utf-8") as f:
        f.write("".join(name + "\n" for name in HOSTILE_TRACKS) + real)
    # One of the samples is a FIFO now.
    os.replace(os.path.join(work, "sounds", "fifo.wav"), os.path.join(work, "sounds", "eat.wav"))


def skipped(g):
    return g.text().count("Could not play track")


def music_and_leftovers_run(work):
    """Hostile tracks at start-up and on N in play; stale temporaries, a damaged profile."""
    hostile_music(work)
    os.makedirs(os.path.join(work, "Players"), exist_ok=True)
    gone = dead_pid()
    stale = [os.path.join(work, "Players", ".Tess.bts.tmp%d-0" % gone),
             os.path.join(work, ".options.bts.tmp%d-4" % gone)]
    for path in stale:
        with open(path, "wb") as f:
            f.write(b"BTS0")
    damaged = os.path.join(work, "Players", "bob.bts")
    with open(damaged, "wb") as f:
        f.write(b"BTS0 and then nothing")

    with game(work, "-log") as g:
        g.in_menu()
        check("Starting music\n" in g.text(), "music starts with sound on")
        at_menu = g.rss_kb()
        # The start walks the playlist past every entry that is no track.
        g.until(lambda: skipped(g) >= len(HOSTILE_TRACKS) or not g.alive(),
                "the start skips the %d entries that are no track" % len(HOSTILE_TRACKS))
        check(g.alive(), "start-up survives a folder, a FIFO and two devices as tracks")
        check(g.rss_kb() - at_menu < MAX_GROWTH_KB, "memory stays put in the menu (%d kB, then %d kB)"
              % (at_menu, g.rss_kb()))
        check(all(not os.path.exists(p) for p in stale), "the temporaries of killed saves are gone")
        shot("hostile_01_main_menu")
        new_player_to_level_choice(g, "Tess")
        g.keys("Right", "Right", "Return", settle=0)   # from the levels Play (Right stops there)
        g.on_screen("menu_play", must=True)
        before = skipped(g)
        g.keys(*["n"] * 7, delay=200)                 # round the whole playlist, hostile entries and all
        g.until(lambda: skipped(g) >= before + len(HOSTILE_TRACKS) or not g.alive(),
                "N goes round the playlist past its hostile entries")
        shot("hostile_02_play_after_n")
        g.keys("Escape", settle=0)                     # taken after every N
        g.on_screen("menu_game", 2)
        check(g.alive(), "N in play survives the hostile tracks")
        check(g.rss_kb() - at_menu < MAX_GROWTH_KB, "memory stays put in play (%d kB)" % g.rss_kb())
        g.kill()
        stderr = g.stderr()
    error_log = open(os.path.join(work, "karvolt_error.log"), encoding="utf-8", errors="replace").read()
    check("Could not play track" in error_log and "a_folder.xm" in error_log,
          "skipped tracks are named in the error log")
    check("Could not load sound" in error_log and "eat.wav" in error_log,
          "the sample that can't be loaded is named in the error log")
    check("Could not load ./Players/bob.bts: not a readable BTS file" in stderr,
          "the damaged profile is said on stderr")
    check(open(damaged, "rb").read() == b"BTS0 and then nothing", "the damaged profile is kept")


def second_copy_run(work):
    """Two copies on one folder: the second is refused and writes nothing."""
    with game(work, "-log") as first:
        first.in_menu()
        before = snapshot(work)
        with game(work, "-log") as second:
            rc = second.finish()
            check(rc == 1, "the second copy exits 1 (got %s)" % rc)
            check("Karvolt is already running in this folder." in second.stderr(),
                  "the second copy says why: %r" % second.stderr().strip()[-80:])
        check(snapshot(work) == before, "the second copy wrote nothing")
        check(first.alive(), "the first copy runs on")
        first.kill()

    # The lock goes with the process, however it ended.
    with game(work, "-log") as third:
        check(third.logs(MENU_RUNS), "a copy starts once the first is gone")


def broken_levelset_run(work):
    """A set that doesn't load lists no levels and offers nothing to play."""
    with open(os.path.join(work, "Levels", "a_broken.dat"), "wb") as f:
        f.write(b"\0" * 100)                 # not one whole record
    with game(work, "-log", "-nosound", sound=False) as g:
        g.in_menu()
        new_player_to_level_choice(g, "Lee")
        g.keys("Down", settle=1.0)             # the shipped classic set
        shot("hostile_03_good_set")
        g.keys("Up", settle=1.0)               # back to the broken one
        shot("hostile_04_broken_set")
        g.keys("Right", "Right", "Return", settle=0)     # from the levels Play (Right stops there)
        g.keys("Escape", settle=0)             # taken after the Return: back to the main menu
        g.on_screen("menu_main", must=True)
        check('switch to ("menu_play")' not in g.text(), "a broken set offers nothing to play")
        g.keys("Return", settle=0)             # Play kept the focus
        g.on_screen("menu_game", 2, must=True)
        shot("hostile_05_back_in_level_choice")
        g.keys("Up", "Left", "Down")           # Play kept the focus: the levels, the set list, the classic set
        g.keys("Right", "Right", "Return", settle=0)
        g.on_screen("menu_play", must=True)
        g.kill()


def damaged_image_run(work):
    """A truncated sprite sheet: the error path with the file's name, status 1."""
    sprite = os.path.join(work, "Graphics", "Objects", "base.png")
    whole = open(sprite, "rb").read()
    with open(sprite, "wb") as f:
        f.write(whole[:len(whole) // 2])
    with game(work, "-nosound", sound=False) as g:
        rc = g.finish()                        # a hang fails here, at the guard
        stderr = g.stderr()
    with open(sprite, "wb") as f:
        f.write(whole)
    check(rc == 1, "a damaged sprite exits 1 (got %s)" % rc)
    check("Error: Damaged image Graphics/Objects/base.png: truncated" in stderr,
          "the error names the file: %r" % stderr.strip()[-100:])


def all_runs(d):
    with tempfile.TemporaryDirectory(prefix="karvolt-hostile-") as tmp:
        for name, run in (("hostile music, stale temporaries, a damaged profile", music_and_leftovers_run),
                          ("a second copy on the same folder", second_copy_run),
                          ("a level set that doesn't load", broken_levelset_run),
                          ("a truncated sprite", damaged_image_run)):
            d.step(name)
            work = os.path.join(tmp, run.__name__)
            driver.fresh_copy(DATA, work)
            try:
                run(work)
            except driver.StepFailed:
                d.last_shot()                      # the next run starts afresh


if __name__ == "__main__":
    driver.need("xdotool", "import", "true", display=True)
    sys.exit(d.main(all_runs))
