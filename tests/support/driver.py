"""What the drivers of the real programs share (tests/play_loop, tests/e2e,
bench): the programs they need, named with their Debian package; the programs
they start, ended with everything they started on every path out; the step
they are at, named when it fails; their screenshots, kept; and `Game`, one run
of the program, driven with real keys and read back by what it shows and logs.

The drivers wait for what the program does: a line in its debug log, a file
it writes, a number or a change on its screen. A time-out (KARVOLT_E2E_TIMEOUT
seconds, a wait) is only the guard against a program that never gets there.

A driver that lacks a program fails under CI (CI=true) and under scripts/test
(KARVOLT_NO_SKIP=1); run by hand it skips with exit code 77.
"""
import atexit
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTALL_DEPS = os.path.join(ROOT, "scripts", "install-deps")
SKIP = 77
TITLE = "Karvolt: beta (build: 0.510)"
# What one wait may take before the driver calls it a fault; never a verdict.
TIMEOUT = float(os.environ.get("KARVOLT_E2E_TIMEOUT", "60"))
MENU_RUNS = "{KV_MenuManager::Run} Real menu run\n"
# A screen or a dialog takes keys from its first frame after the keys it acts on
# are up again; what comes with the key that opened it is dropped, as it would
# be for a player. So the next keys wait until the screen shows the new one, and
# then for its first frames.
FIRST_FRAMES = 0.4


def switched(menu):
    """The debug log's line for a screen that became current."""
    return 'KV_MenuManager::switch to ("%s") success\n' % menu


def title_pattern(title):
    """xdotool's pattern for exactly this window title."""
    return "^" + re.sub(r"([][.()*+?^$|\\{}])", r"\\\1", title) + "$"


def package_lines():
    """The lines of install-deps' package table, comments dropped."""
    with open(INSTALL_DEPS, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"<<'PACKAGES'\n(.*?)\nPACKAGES\n", text, re.S)
    return [line.split("#", 1)[0] for line in body.group(1).splitlines()] if body else []


def packages():
    """{program: Debian package} from the table of scripts/install-deps."""
    table = {}
    for line in package_lines():
        words = line.split()
        for program in words[1:]:
            table[program] = words[0]
    return table


def strict():
    return os.environ.get("CI") == "true" or os.environ.get("KARVOLT_NO_SKIP") == "1"


def need(*programs, display=False):
    """Ends the driver at once unless every program is on PATH (and an X server is set)."""
    table = packages()
    missing = ["%s (Debian package %s)" % (p, table.get(p, "not in the table of scripts/install-deps"))
               for p in programs if shutil.which(p) is None]
    hint = "; scripts/install-deps installs it" if missing else ""
    if display and not os.environ.get("DISPLAY"):
        missing.append("an X server (run it under xvfb-run)")
    if not missing:
        return
    if strict():
        print("FAIL needs %s%s" % (", ".join(missing), hint), flush=True)
        sys.exit(1)
    print("SKIP needs %s" % ", ".join(missing), flush=True)
    sys.exit(SKIP)


class StepFailed(Exception):
    """A check the rest of the run cannot go on without."""


def _named(args, call):
    # A program missing at the call names its package too.
    try:
        return call()
    except FileNotFoundError as e:
        if e.filename != args[0]:
            raise
        raise FileNotFoundError("%s is missing (Debian package %s)"
                                % (args[0], packages().get(os.path.basename(args[0]), "not in the table of scripts/install-deps"))) \
            from None


class Driver:
    def __init__(self, artefacts=None):
        self.artefacts = artefacts
        self.current = "start"
        self.failures = []
        self.started = []
        if artefacts:
            os.makedirs(artefacts, exist_ok=True)
        # ctest's timeout and ^C end the driver through its cleanup too.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal.signal(sig, self._on_signal)
        atexit.register(self.end_all)

    def _on_signal(self, number, _frame):
        raise SystemExit(128 + number)

    def step(self, name):
        self.current = name
        print("-- " + name, flush=True)

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append((self.current, what))
        return ok

    def require(self, ok, what):
        if not self.check(ok, what):
            raise StepFailed(what)
        return ok

    def start(self, args, **popen):
        """Starts a program in a process group of its own, ended by end() or at the driver's exit."""
        proc = _named(args, lambda: subprocess.Popen(args, start_new_session=True, **popen))
        self.started.append(proc)
        return proc

    def end(self, proc, grace=3.0):
        """Ends the program and whatever it started; returns its exit code."""
        if proc.poll() is None:
            self.signal_group(proc, signal.SIGTERM)
            try:
                proc.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                pass
        self.signal_group(proc, signal.SIGKILL)
        proc.wait()
        for stream in (proc.stdin, proc.stdout, proc.stderr):
            if stream:
                stream.close()
        if proc in self.started:
            self.started.remove(proc)
        return proc.returncode

    @staticmethod
    def signal_group(proc, sig):
        try:
            os.killpg(proc.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass

    def end_all(self):
        # A second signal must not cut the ending short.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal.signal(sig, signal.SIG_IGN)
        for proc in list(self.started):
            self.end(proc)

    def run(self, args, timeout=60, check=True, **kwargs):
        """A short program (xdotool, import, a checker) with a time limit."""
        args = [str(a) for a in args]
        return _named(args, lambda: subprocess.run(args, timeout=timeout, check=check, **kwargs))

    def shot(self, name, window="root", crop=None):
        path = os.path.join(self.artefacts, name + ".png")
        self.run(["import", "-window", window] + (["-crop", crop] if crop else []) + [path])
        print("shot " + path, flush=True)
        return path

    def last_shot(self):
        # What the screen showed when the step failed, beside the other pictures.
        if not self.artefacts or not os.environ.get("DISPLAY") or shutil.which("import") is None:
            return
        name = "failed_" + re.sub(r"[^A-Za-z0-9]+", "_", self.current).strip("_")
        try:
            self.shot(name, crop="800x600+0+0")
        except (subprocess.SubprocessError, OSError) as e:
            print("no screenshot of the failure: %s" % e, flush=True)

    def main(self, body):
        """Runs body(driver); every failure names its step; returns the exit code."""
        try:
            body(self)
        except StepFailed:
            self.last_shot()
        except SystemExit as e:  # a signal: ctest's timeout, ^C
            print("ended (exit %s) in step %r" % (e.code, self.current), flush=True)
            raise
        except Exception as e:  # a failed program, a timeout, a missing file
            traceback.print_exc()
            self.failures.append((self.current, "%s: %s" % (type(e).__name__, e)))
            self.last_shot()
        finally:
            self.end_all()
        if not self.failures:
            return 0
        print("%d check(s) failed, the first in step %r:" % (len(self.failures), self.failures[0][0]))
        for step, what in self.failures:
            print("  %s: %s" % (step, what))
        if self.artefacts:
            print("screenshots kept in " + self.artefacts)
        return 1


def log_since(path, offset=0):
    """What a log file gained after `offset` bytes; empty while it doesn't exist."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            f.seek(offset)
            return f.read()
    except FileNotFoundError:
        return ""


def log_shows(path, offset, needle, count, timeout, proc=None):
    """Whether the log gains `needle` `count` times within `timeout` seconds;
    gives up early when `proc` ends. The game's debug log is the drivers' clock:
    without the screen a driver waits for, the rest of its keys would go astray."""
    deadline = time.time() + timeout
    while True:
        if log_since(path, offset).count(needle) >= count:
            return True
        if time.time() >= deadline or (proc is not None and proc.poll() is not None):
            return log_since(path, offset).count(needle) >= count
        time.sleep(0.05)


def fresh_copy(data, into):
    """The game's data folder without what a run of the game wrote into it."""
    shutil.copytree(data, into, ignore=lambda folder, names: [
        n for n in names if os.path.samefile(folder, data) and (n in ("Players", "Demos", "options.bts", "karvolt.lock")
                                                                or n.endswith(".log"))])


def eventually(condition, timeout, every=0.05):
    deadline = time.time() + timeout
    while not condition() and time.time() < deadline:
        time.sleep(every)
    return condition()


class Game:
    """One run of one of our programs in `cwd`, under `d`: started in a process
    group of its own, its window found by its title, keys and the mouse sent to
    it, its debug log read from where this run began, and ended with whatever
    it started when the `with` block or the driver ends, however that happens.
    stdout and stderr go to files, so a talkative program never blocks on a pipe."""

    def __init__(self, d, program, cwd, *args, title=TITLE, env=None):
        """`cwd` None: the driver's own folder."""
        self.d = d
        self.cwd = cwd
        self.title = title
        self.log = os.path.join(cwd or os.getcwd(), "karvolt_debug.log")
        self.window = None
        self.environment = dict(os.environ, KARVOLT_NO_ERROR_BOX="1")
        self.environment.update(env or {})
        self.args = [str(program)] + [str(a) for a in args]
        self.restarts = 0
        self._start()

    def _start(self):
        self.start_offset = os.path.getsize(self.log) if os.path.exists(self.log) else 0
        self._out = tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace")
        self._err = tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace")
        self.proc = self.d.start(self.args, cwd=self.cwd, env=self.environment, stdout=self._out, stderr=self._err)

    def _started_again(self):
        """Starts the program again when it ended at once because the X server refused
        its connection (a busy virtual X server does, now and then): that is the test
        machine's fault, not the program's. True when it did."""
        if self.alive() or self.restarts >= 2 or "Could not open X11 display" not in self.stderr():
            return False
        print("the X server refused the program's connection (exit %s); started again" % self.proc.returncode,
              flush=True)
        self.d.end(self.proc)
        self.restarts += 1
        self._start()
        return True

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.end()
        return False

    # What the program said and logged.
    def text(self):
        """The debug log as this run wrote it."""
        return log_since(self.log, self.start_offset)

    def _read(self, stream):
        stream.flush()
        stream.seek(0)
        return stream.read()

    def stdout(self):
        return self._read(self._out)

    def stderr(self):
        return self._read(self._err)

    def logs(self, needle, count=1):
        """Whether the debug log shows `needle` `count` times before the guard ends
        (false at once when the program has ended without it)."""
        return log_shows(self.log, self.start_offset, needle, count, TIMEOUT, self.proc)

    def wait_log(self, needle, count=1, must=False):
        """Waits for the log to show `needle` (`count` times): a check, or with `must`
        one the rest can't do without."""
        shown = self.logs(needle, count)
        what = "the log shows %r%s" % (needle.strip(), " (%d times)" % count if count > 1 else "")
        return self.d.require(shown, what) if must else self.d.check(shown, what)

    def must_log(self, needle, count=1):
        return self.wait_log(needle, count, must=True)

    def on_screen(self, menu, count=1, must=False):
        """Waits for the menu manager to make `menu` current (the count-th time in this
        run), then for the screen's first frames."""
        shown = self.logs(switched(menu), count)
        if shown:
            time.sleep(FIRST_FRAMES)
        what = "%s shows%s" % (menu, " (%d)" % count if count > 1 else "")
        return self.d.require(shown, what) if must else self.d.check(shown, what)

    def in_menu(self):
        """Waits for the main menu's loop: from then on the program takes keys."""
        shown = self.logs(MENU_RUNS)
        while not shown and self._started_again():
            shown = self.logs(MENU_RUNS)
        return self.d.require(shown, "the main menu runs")

    # The program's life.
    def alive(self):
        return self.proc.poll() is None

    def exit_code(self):
        """Waits for the program to end by itself; None when it doesn't within the guard."""
        try:
            return self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return None

    def finish(self):
        """The program's exit code once it has ended by itself; ended by force and
        counted as a failure when it doesn't."""
        rc = self.exit_code()
        if rc is None:
            self.d.check(False, "the program ends by itself")
            self.end()
        return self.proc.returncode

    def kill(self):
        """SIGKILL to the program and all it started: nothing of it runs any more."""
        self.d.signal_group(self.proc, signal.SIGKILL)
        self.proc.wait()

    def end(self):
        self.d.end(self.proc)

    def rss_kb(self):
        try:
            with open("/proc/%d/status" % self.proc.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    # The window.
    def _windows(self):
        """The ids of the windows with the program's title now. A search that meets a
        window as it goes (a killed run's, say) can fail; it then finds none."""
        found = self.d.run(["xdotool", "search", "--name", title_pattern(self.title)],
                           capture_output=True, text=True, check=False, timeout=TIMEOUT)
        return found.stdout.split()

    def find_window(self, activate=False):
        """Waits for the program's window and gives it the keyboard (`activate`:
        through the window manager)."""
        ids = []

        def shown():
            ids[:] = self._windows()
            return bool(ids) or not self.alive()
        while True:
            eventually(shown, TIMEOUT, every=0.1)
            if ids or not self._started_again():
                break
        if not ids and not self.alive():
            print("the program ended (exit %s) before its window showed; its stderr:\n%s"
                  % (self.proc.returncode, self.stderr()[-2000:]), flush=True)
        self.d.require(bool(ids), "the window titled %r opens" % self.title)
        self.window = ids[0]
        self.xdotool("windowactivate" if activate else "windowfocus", "--sync", self.window)
        return self.window

    def xdotool(self, *args):
        self.d.run(["xdotool"] + [str(a) for a in args], timeout=TIMEOUT)

    def keys(self, *keys, delay=80, settle=0.5, changes=False):
        """Key presses in order. The X server queues them and the program takes them in
        turn; `settle` only lets the screen catch up for a screenshot. With `changes`
        (keys that open or close a dialog) waits until the window shows the change,
        then for the next one's first frames."""
        before = self.picture() if changes else None
        self.xdotool("key", "--delay", delay, *keys)
        if changes:
            self.until(lambda: self.picture() != before, "the window shows what %s did" % " ".join(keys))
            settle = FIRST_FRAMES
        time.sleep(settle)

    def type(self, text, delay=80, settle=0.5):
        self.xdotool("type", "--delay", delay, text)
        time.sleep(settle)

    @contextlib.contextmanager
    def held(self, key):
        """`key` down for the `with` block; let go however the block ends."""
        self.xdotool("keydown", key)
        try:
            yield
        finally:
            self.xdotool("keyup", key)

    def click(self, x, y, settle=0.5):
        """A left click at (x, y) of the window."""
        self.xdotool("mousemove", "--window", self.window, x, y, "click", "1")
        time.sleep(settle)

    def shot(self, name, crop=None):
        """The window (or, without a window manager's frame, the screen's corner the window fills)."""
        if crop:
            return self.d.shot(name, crop=crop)
        return self.d.shot(name, window=self.window or "root")

    def pixels(self, x, y, w, h):
        """The window's w x h pixels at (x, y), as raw RGB rows."""
        grab = self.d.run(["import", "-window", self.window, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                           "-depth", "8", "rgb:-"], capture_output=True, timeout=TIMEOUT)
        return grab.stdout

    def picture(self):
        """The whole window's pixels, to tell when the screen has changed."""
        return self.pixels(0, 0, 800, 600)

    def close_window(self):
        """The window's close button, pressed through the window manager."""
        self.d.run(["wmctrl", "-c", self.title], timeout=TIMEOUT)

    def until(self, condition, what, every=0.05):
        """Waits for `condition()`: a check, true once the program shows it. `what`
        may be a function, to name what was seen last."""
        shown = eventually(condition, TIMEOUT, every)
        return self.d.check(shown, what() if callable(what) else what)

    # The HUD band under the field, as the game draws it: its numbers are read
    # off the screen with the glyphs of the HUD's font.
    def hud_number(self, label):
        """The number after `label` ("Moves", "Speed") in the HUD; None while none shows."""
        if not hasattr(self, "_hud"):
            self._hud = HudFont(self.cwd)
        x, row = HUD_FIELDS[label]
        band = self.pixels(0, HUD_TOP, 800, 40)
        return self._hud.number(band, 800, x + self._hud.width(label + ": "), row)

    def hud_shows(self, label, value):
        """Waits until the HUD's `label` reads `value` twice running (a grab taken
        while the game swaps its picture can't end a wait early); gives whether it
        did and the last number read."""
        seen = [None]

        def reads():
            seen.append(self.hud_number(label))
            return seen[-2:] == [value, value]
        return eventually(reads, TIMEOUT, every=0.02), seen[-1]


# The HUD's rows in the game's 800 x 600 window: the band under the field is
# 40 pixels high, row 1 at its top, row 2 20 pixels lower; its status texts
# stand where the HUD's layout puts them, in the font "my_fnt_3_sh".
HUD_TOP = 560
HUD_FIELDS = {"Speed": (710, 0), "Moves": (260, 20)}
HUD_FONT = "my_fnt_3_sh"
HUD_COLOUR = (220, 230, 210)


class HudFont:
    """The HUD font's glyph widths and its digits as the game draws them over the
    black band (tinted with the status colour), from the resources of `data`."""

    def __init__(self, data):
        import html
        with open(os.path.join(data, "resources.xml"), encoding="utf-8") as f:
            resources = f.read()
        sprite = re.search(r'<sprite name="%s">\s*<image file="([^"]+)">(.*?)</sprite>' % HUD_FONT, resources, re.S)
        grids = [tuple(map(int, m.groups()))
                 for m in re.finditer(r'pos="(\d+),(\d+)" size="(\d+),(\d+)"', sprite.group(2))]
        font = re.search(r'<font name="%s"><bitmap [^>]*letters="([^"]*)" spacelen="(\d+)"' % HUD_FONT, resources)
        self.glyphs = dict(zip(html.unescape(font.group(1)), grids))
        self.space = int(font.group(2))
        width, rgba = png_rgba(os.path.join(data, sprite.group(1)))
        self.digits = {c: self._drawn(rgba, width, self.glyphs[c]) for c in "0123456789"}
        self.digit_width = self.glyphs["0"][2]

    @staticmethod
    def _drawn(rgba, image_width, grid):
        x0, y0, w, h = grid
        pixels = []
        for y in range(h):
            for x in range(w):
                i = ((y0 + y) * image_width + x0 + x) * 4
                r, g, b, a = rgba[i:i + 4]
                pixels += [v * k * a / (255 * 255) for v, k in zip((r, g, b), HUD_COLOUR)]
        return pixels

    def width(self, text):
        return sum(self.space if c == " " else self.glyphs[c][2] for c in text)

    def number(self, band, band_width, x, y):
        """The digits drawn from (x, y) of the band on; None when not one is."""
        h = self.glyphs["0"][3]
        digits = ""
        while x + self.digit_width <= band_width:
            cell = []
            for row in range(y, y + h):
                i = (row * band_width + x) * 3
                cell += band[i:i + 3 * self.digit_width]
            if len(cell) < len(self.digits["0"]):
                break
            # The nearest digit, when it is near: a blank or other glyph ends the number.
            distance, digit = min((sum(abs(a - b) for a, b in zip(cell, t)), d) for d, t in self.digits.items())
            if distance > 4 * len(cell):
                break
            digits += digit
            x += self.digit_width
        return int(digits) if digits else None


def png_rgba(path):
    """(width, RGBA bytes) of an 8-bit RGBA PNG without interlacing, as the game's art is saved."""
    import struct
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("%s: not an 8-bit RGBA PNG without interlacing" % path)
    raw, stride, out = zlib.decompress(b"".join(chunks)), width * 4, bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        out += line
        previous = line
    return width, bytes(out)
