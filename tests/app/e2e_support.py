# e2e_support.py -- what the end-to-end tests share: a private virtual X server, one run of the real
# flyover program with its window, screenshots, and bounded polls.
import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 640, 480

# A terrain of this side, loaded by a program kept to one core, takes over a second to load here
# (the loader's threads would finish it in a few tenths): long enough to act while it loads.
LONG_LOAD_SIDE = 16384


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def poll(predicate, limit, what):
    """Polls `predicate` until it returns something true or `limit` seconds pass."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def start_xvfb(screen="1024x768x24"):
    """A virtual X server on a free display number, which it picks and reports once it accepts clients."""
    read_end, write_end = os.pipe()
    # -noreset: by default the server resets whenever its last client leaves, and refuses a client
    # that connects meanwhile; the program started right after a closed one then found no display.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        number = report.readline().strip()
    if not number:
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number


def display_env(display, state):
    """The environment of a program on `display`, with SDL left to pick its X11 driver and the
    places kept in `state`, a folder of the test's own rather than the user's."""
    env = dict(os.environ, DISPLAY=display, XDG_STATE_HOME=state)
    env.pop("SDL_VIDEODRIVER", None)
    return env


@contextlib.contextmanager
def xvfb(screen="1024x768x24"):
    """A virtual X server of its own as (server, display, env); on the way out every program still
    running is killed, then the server stopped."""
    server, display = start_xvfb(screen)
    state = tempfile.mkdtemp(prefix="flyover-state-")
    try:
        yield server, display, display_env(display, state)
    finally:
        kill_running()
        stop_server(server)
        shutil.rmtree(state, ignore_errors=True)


def in_xvfb(prefix, scenario):
    """Runs scenario(work, env) with a fresh folder `work` and an environment whose DISPLAY is a
    virtual X server of its own; returns the exit code, 1 if the scenario failed."""
    def with_server(work):
        with xvfb() as (_, _, env):
            scenario(work, env)
    return in_work(prefix, with_server)


def start_window_manager(env, work):
    """openbox, once it manages windows: X has neither fullscreen nor minimising without a window
    manager."""
    ready = os.path.join(work, "openbox-ready")
    manager = subprocess.Popen(["openbox", "--startup", "touch " + ready], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    poll(lambda: os.path.exists(ready), 30, "openbox to start")
    return manager


def stop_server(server):
    if server.poll() is None:
        server.terminate()
    server.wait()


class Program:
    """One run of flyover with `args` in `directory`, with its window, first `size` large; kept to
    one core of those it may use when `one_core` is set."""

    running = []  # killed if the test fails, so no program outlives it

    def __init__(self, binary, directory, env, args=(), size=(WIDTH, HEIGHT), one_core=False):
        self.env = env
        # Standard error goes to a file: a pipe nobody reads could fill and stall the program.
        self.errors = tempfile.TemporaryFile(mode="w+")
        core = {min(os.sched_getaffinity(0))}
        self.process = subprocess.Popen([binary, *args], cwd=directory, env=env, stderr=self.errors,
                                        preexec_fn=(lambda: os.sched_setaffinity(0, core)) if one_core else None)
        Program.running.append(self.process)
        try:
            self.window = poll(self._find_window, 60, "the window to appear")
        except Failure as failure:
            raise Failure("%s; the program's threads:\n%s" % (failure, self.stacks()))
        # What a person sees first: never a black window.
        self.first_picture = poll(lambda: self.screen(*size), 30, "the window to be readable")

    def stacks(self):
        """Where a program that does not respond is, when gdb is there to say."""
        if shutil.which("gdb") is None:
            return "(no gdb)"
        trace = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt"],
                               capture_output=True, text=True, timeout=60)
        return "\n".join(line for line in trace.stdout.splitlines() if line.startswith(("#", "Thread")))

    def _find_window(self):
        if self.process.poll() is not None:
            raise Failure("flyover ended before its window appeared: " + self.stderr())
        if "The window cannot be opened" in self.stderr():
            # It waits in its error box for a click that never comes: its own words say why.
            raise Failure("flyover cannot open its window: " + self.stderr())
        # By process and mapped only: the window of the run before may linger in the server a moment.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                                "--name", "^Visualization$"], env=self.env, capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def size(self):
        """The window's client size as (width, height)."""
        shown = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], env=self.env,
                               capture_output=True, text=True, timeout=20, check=True)
        fields = dict(line.split("=", 1) for line in shown.stdout.split())
        return int(fields["WIDTH"]), int(fields["HEIGHT"])

    def screen(self, width=WIDTH, height=HEIGHT):
        """The client area as rows of (r, g, b) bytes, or None while it cannot be read at that size."""
        try:
            # Asked for a window that has gone, import waits for a click to pick another.
            shot = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.env,
                                  capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            shot = None
        if self.process.poll() is not None:
            raise Failure("flyover ended with %d while its window was read: %s" %
                          (self.process.returncode, self.stderr()))
        if shot is None or shot.returncode != 0 or len(shot.stdout) != width * height * 3:
            return None
        return shot.stdout

    def key(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def close_by_key(self, keys="Escape"):
        # Press and release both through the keyboard device, to the focused window. Sent to the
        # window instead, the release finds it destroyed by the press and is lost: the key stays
        # down in the server, and the next program closes at its auto-repeat or misses its Escape.
        self.press(keys)

    def press(self, keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env, check=True, timeout=20)
        subprocess.run(["xdotool", "key", keys], env=self.env, check=True, timeout=20)

    def close(self, what=None):
        """Escape, then the end within 5 s; with `what`, the exit code 0 is checked too."""
        self.close_by_key()
        self.ended_within(5)
        if what is not None:
            check(self.process.returncode == 0, what + ": Escape ends it with 0")

    def ended_within(self, limit):
        """Seconds until the process ended; raises if it outlives `limit`."""
        start = time.monotonic()
        try:
            self.process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("flyover still running %.1f s after it was closed" % limit)
        seconds = time.monotonic() - start
        if self.process.returncode != 0:
            print("flyover exited with %d; its standard error:\n%s" % (self.process.returncode, self.stderr()))
        return seconds


def hold(program, key, seconds):
    """`key` held down for `seconds`, in the window that has the focus. One xdotool sends both, so
    that starting a process on a loaded machine does not lengthen the hold."""
    program.key("keydown", key, "sleep", str(seconds), "keyup", key)


def kept_place(program, place, places_file):
    """Ctrl+`place`, then the view it kept as (x, y, heading, horizon, height), once the places
    file that `places_file()` names (None while there is none) has it."""
    before = places_file()
    stamp = os.stat(before).st_mtime_ns if before else 0
    program.press("ctrl+%d" % place)

    def read():
        name = places_file()
        if not name or os.stat(name).st_mtime_ns == stamp:
            return None
        for line in open(name, encoding="utf-8"):
            words = line.split()
            if words[:2] == ["place", str(place)]:
                return tuple(float(w) for w in words[2:])
        return None
    return poll(read, 20, "place %d to be kept" % place)


def cpu_seconds(pid):
    """The processor time `pid` has used so far, user and system, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def kill_running():
    for process in Program.running:
        if process.poll() is None:
            process.kill()
            process.wait()


def share(pixels, colour):
    """The share of `colour` (3 bytes) among every fifth pixel."""
    sampled = range(0, len(pixels), 15)
    return sum(1 for i in sampled if pixels[i:i + 3] == colour) / len(sampled)


def white_share(pixels):
    return share(pixels, b"\xff\xff\xff")


def black_share(pixels):
    return share(pixels, b"\x00\x00\x00")


def is_white(pixels, x, y, width=WIDTH):
    i = (y * width + x) * 3
    return pixels[i:i + 3] == b"\xff\xff\xff"


def sky_on_top(pixels, width=WIDTH):
    """True when most of the top row is sky blue."""
    top = [pixels[i:i + 3] for i in range(0, width * 3, 3)]
    return sum(1 for r, g, b in top if b > r and b > 128) > width // 2


def first_frame(program, limit=120):
    """Waits for what a person sees: the white loading page, then a frame with the sky at the top.
    Fails on any other picture on the way (a black window, say). Returns the frame."""
    def look():
        shot = program.screen()
        if shot is None:
            return None
        if white_share(shot) > 0.9:
            return None  # still the loading page
        if not sky_on_top(shot):
            raise Failure("the window shows neither the white page nor a frame with sky at the top "
                          "(%.0f %% black)" % (100 * black_share(shot)))
        return shot
    check(white_share(program.first_picture) > 0.9 or sky_on_top(program.first_picture),
          "the first picture on screen is the white page or a frame, never black")
    return poll(look, limit, "the first frame")


def still_picture(program, what="the picture to stand still"):
    """Once the picture stands still (no key is held, so every frame is the same), that picture."""
    previous = [None]

    def settled():
        now = program.screen()
        same = now is not None and now == previous[0]
        previous[0] = now
        return now if same else None

    return poll(settled, 30, what)


def png_pixels(path):
    """The picture's RGB bytes, top row first, and its size."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return rgb, width, height


def doubled(rgb, width, height):
    """Every pixel as a 2 x 2 block."""
    out = bytearray()
    for y in range(height):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        wide = b"".join(row[i:i + 3] * 2 for i in range(0, len(row), 3))
        out += wide + wide
    return bytes(out)


def saved_path(program, count):
    """The path of the `count`th picture the program reports saved."""
    def report():
        lines = [line for line in program.stderr().splitlines() if line.startswith("Picture saved as ")]
        return lines[count - 1][len("Picture saved as "):] if len(lines) >= count else None
    return poll(report, 30, "F12's picture to be saved")


def column_black(shot, width, height, x):
    return all(shot[(y * width + x) * 3:(y * width + x) * 3 + 3] == b"\x00\x00\x00" for y in range(0, height, 3))


def resize(program, width, height):
    subprocess.run(["xdotool", "windowsize", "--sync", program.window, str(width), str(height)], env=program.env,
                   check=True, timeout=20)


def dark_rows(pixels, right, bottom):
    """Rows of the top-left area that hold a dark pixel."""
    rows = []
    for y in range(bottom):
        for x in range(right):
            i = (y * WIDTH + x) * 3
            if pixels[i] < 96 and pixels[i + 1] < 96 and pixels[i + 2] < 96:
                rows.append(y)
                break
    return rows


def first_frame_up_and_page_up(program):
    """The first frame, then the picture after holding Up and after Page Up."""
    first = first_frame(program)
    check(not all(is_white(first, x, 5) for x in range(0, WIDTH, 7)), "the first frame replaces the white page")

    program.key("keydown", "--window", program.window, "Up")
    time.sleep(1.0)  # holding the key is what is being tested
    program.key("keyup", "--window", program.window, "Up")
    moved = poll(lambda: (lambda s: s if s and s != first else None)(program.screen()), 30,
                 "the picture to change after holding Up")
    check(moved != first, "holding Up for a second changes the picture")

    still = poll(program.screen, 10, "a screenshot")
    program.key("keydown", "--window", program.window, "Prior")
    time.sleep(0.5)
    program.key("keyup", "--window", program.window, "Prior")
    raised = poll(lambda: (lambda s: s if s and s != still else None)(program.screen()), 30,
                  "the picture to change after Page Up")
    check(raised != still, "Page Up moves the horizon")


def write_big_terrain(directory, size):
    """A valid pair of zero pixels, written as sparse files in no time."""
    os.makedirs(directory)
    for name, image_type, depth in (("height.tga", 3, 8), ("albedo.tga", 2, 24)):
        header = bytes([0, 0, image_type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        size & 0xFF, size >> 8, size & 0xFF, size >> 8, depth, 0])
        with open(os.path.join(directory, name), "wb") as f:
            f.write(header)
            f.truncate(len(header) + size * size * depth // 8)


def terrain_without_albedo(terrain, work):
    """A folder `no-albedo` in `work` holding only the height map of `terrain`: a load that fails."""
    broken = os.path.join(work, "no-albedo")
    os.makedirs(broken)
    shutil.copy(os.path.join(terrain, "height.tga"), broken)
    return broken


def generate_terrain(generator, directory):
    subprocess.run([generator, "--size", "1024x1024", "--seed", "1", "--out", directory], check=True,
                   stdout=subprocess.DEVNULL)


def in_work(prefix, body):
    """Runs body(work) with a fresh folder `work`; returns the exit code, 1 if it failed. Every
    program still running at the end is killed and the folder removed."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        body(work)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        kill_running()
        shutil.rmtree(work, ignore_errors=True)
    return 0


def run_tests(tests, snapshot=False):
    """The command line of the window's end-to-end tests: runs `tests(flyover, terrain, work)` on a
    generated terrain in a work folder of its own, with the snapshot tool's path as a fourth
    argument when `snapshot` is set. Returns the exit code."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--generator", required=True)
    if snapshot:
        parser.add_argument("--snapshot", required=True)
    args = parser.parse_args()

    def body(work):
        terrain = os.path.join(work, "terrain")
        generate_terrain(args.generator, terrain)
        tests(args.flyover, terrain, work, *([args.snapshot] if snapshot else []))
    return in_work("flyover-e2e-", body)
