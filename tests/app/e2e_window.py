#!/usr/bin/env python3
# e2e_window.py -- the real flyover program in a virtual X server: first frame, flying, the
# horizon, Escape, a failed load, closing during a long load, and no display or one that does not
# answer.
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 640, 480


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


def start_xvfb():
    """A virtual X server on a free display number, which it picks and reports once it accepts clients."""
    read_end, write_end = os.pipe()
    # -noreset: by default the server resets whenever its last client leaves, and refuses a client
    # that connects meanwhile; the program started right after a closed one then found no display.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        number = report.readline().strip()
    if not number:
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number


def in_xvfb(prefix, scenario):
    """Runs scenario(work, env) with a fresh folder `work` and an environment whose DISPLAY is a
    virtual X server of its own; returns the exit code, 1 if the scenario failed. Every program
    still running at the end is killed, the server stopped and the folder removed."""
    work = tempfile.mkdtemp(prefix=prefix)
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    try:
        scenario(work, env)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        for process in Program.running:
            if process.poll() is None:
                process.kill()
                process.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


class Program:
    """One run of flyover with `args` in `directory`, with its window."""

    running = []  # killed if the test fails, so no program outlives it

    def __init__(self, binary, directory, env, args=()):
        self.env = env
        # Standard error goes to a file: a pipe nobody reads could fill and stall the program.
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([binary, *args], cwd=directory, env=env, stderr=self.errors)
        Program.running.append(self.process)
        try:
            self.window = poll(self._find_window, 60, "the window to appear")
        except Failure as failure:
            raise Failure("%s; the program's threads:\n%s" % (failure, self.stacks()))
        poll(self.screen, 30, "the window to be readable")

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

    def screen(self):
        """The client area as rows of (r, g, b) bytes, or None while it cannot be read."""
        try:
            # Asked for a window that has gone, import waits for a click to pick another.
            shot = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.env,
                                  capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            shot = None
        if self.process.poll() is not None:
            raise Failure("flyover ended with %d while its window was read: %s" %
                          (self.process.returncode, self.stderr()))
        if shot is None or shot.returncode != 0 or len(shot.stdout) != WIDTH * HEIGHT * 3:
            return None
        return shot.stdout

    def key(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def close_by_key(self, keys="Escape"):
        # Press and release both through the keyboard device, to the focused window. Sent to the
        # window instead, the release finds it destroyed by the press and is lost: the key stays
        # down in the server, and the next program closes at its auto-repeat or misses its Escape.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env, check=True, timeout=20)
        subprocess.run(["xdotool", "key", keys], env=self.env, check=True, timeout=20)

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


def white_share(pixels):
    """The share of pure white among every fifth pixel."""
    sampled = range(0, len(pixels), 15)
    return sum(1 for i in sampled if pixels[i:i + 3] == b"\xff\xff\xff") / len(sampled)


def sky_on_top(pixels):
    """Sky blue along most of the top row."""
    top = [pixels[i:i + 3] for i in range(0, WIDTH * 3, 3)]
    return sum(1 for r, g, b in top if b > r and b > 128) > WIDTH // 2


def is_white(pixels, x, y):
    i = (y * WIDTH + x) * 3
    return pixels[i:i + 3] == b"\xff\xff\xff"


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


def bands(rows):
    """How many runs of consecutive rows."""
    return sum(1 for i, y in enumerate(rows) if i == 0 or rows[i - 1] != y - 1)


def fly(binary, terrain, env):
    program = Program(binary, terrain, env)
    first = poll(lambda: (lambda s: s if s and white_share(s) < 0.5 else None)(program.screen()), 120,
                 "the first frame")
    check(not all(is_white(first, x, 5) for x in range(0, WIDTH, 7)), "the first frame replaces the white page")
    check(sky_on_top(first), "the sky is at the top, not upside down")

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

    program.key("keydown", "--window", program.window, "Up")
    program.key("keydown", "--window", program.window, "alt")
    program.key("keyup", "--window", program.window, "Up")
    program.key("keyup", "--window", program.window, "alt")
    previous = [program.screen()]

    def settled():
        now = program.screen()
        same = now is not None and now == previous[0]
        previous[0] = now
        return same

    check(poll(settled, 30, "the picture to stand still after Up was released with Alt held"),
          "a key released while Alt is held does not stay held")

    program.close_by_key()
    seconds = program.ended_within(5)
    print("Escape ended the process in %.2f s" % seconds)
    check(program.process.returncode == 0, "Escape ends the process with exit code 0")


def failed_load(binary, terrain, work, env):
    broken = os.path.join(work, "no-albedo")
    os.makedirs(broken)
    shutil.copy(os.path.join(terrain, "height.tga"), broken)
    program = Program(binary, broken, env)

    def error_shown():
        s = program.screen()
        return s if s and bands(dark_rows(s, 420, 60)) >= 2 else None

    shown = poll(error_shown, 60, "the error lines")
    time.sleep(1.0)  # it must stay so
    later = program.screen()
    check(later is not None and bands(dark_rows(later, 420, 60)) >= 2, "the error lines stay at the top-left")
    below = [is_white(later, x, y) for y in range(80, HEIGHT, 9) for x in range(0, WIDTH, 9)]
    check(all(below), "the rest of the window stays white")
    check(program.process.poll() is None, "the program waits for Escape")
    program.close_by_key()
    program.ended_within(5)
    check(program.process.returncode == 0, "Escape after a failed load exits with 0")
    del shown


def write_big_terrain(directory, size):
    """A valid pair of zero pixels, written as sparse files in no time."""
    os.makedirs(directory)
    for name, image_type, depth in (("height.tga", 3, 8), ("albedo.tga", 2, 24)):
        header = bytes([0, 0, image_type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        size & 0xFF, size >> 8, size & 0xFF, size >> 8, depth, 0])
        with open(os.path.join(directory, name), "wb") as f:
            f.write(header)
            f.truncate(len(header) + size * size * depth // 8)


def close_during_load(binary, work, env):
    big = os.path.join(work, "big")
    write_big_terrain(big, 8192)
    for how in ("Escape", "Alt+F4", "SIGTERM"):
        program = Program(binary, big, env)
        shot = program.screen()
        loading = shot is not None and white_share(shot) > 0.9
        print("closing by %s while %s" % (how, "the white loading page shows" if loading else "frames may show"))
        if how == "Escape":
            program.close_by_key()
        elif how == "Alt+F4":
            program.close_by_key("alt+F4")
        else:
            program.process.send_signal(signal.SIGTERM)
        seconds = program.ended_within(5)
        print("%s during the load ended the process in %.2f s" % (how, seconds))
        check(program.process.returncode == 0, how + " during a long load ends the process with 0")


def no_display(binary, terrain):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    # Xvfb picks the lowest free number, so no server of a parallel test is ever at 65535.
    for display, reason in ((None, "is DISPLAY set?"), (":65535", "DISPLAY=:65535 cannot be reached")):
        run_env = dict(env, DISPLAY=display) if display else env
        case = "with DISPLAY=" + display if display else "without a display"
        try:
            run = subprocess.run([binary], cwd=terrain, env=run_env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(case + " flyover neither opened a window nor ended")
        check(run.returncode != 0, case + " the exit code is not 0")
        check("cannot be opened" in run.stderr and reason in run.stderr,
              case + " standard error says why: " + run.stderr.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--generator", required=True)
    args = parser.parse_args()

    def scenario(work, env):
        terrain = os.path.join(work, "terrain")
        subprocess.run([args.generator, "--size", "1024x1024", "--seed", "1", "--out", terrain], check=True,
                       stdout=subprocess.DEVNULL)
        no_display(args.flyover, terrain)
        fly(args.flyover, terrain, env)
        failed_load(args.flyover, terrain, work, env)
        close_during_load(args.flyover, work, env)

    return in_xvfb("flyover-e2e-", scenario)


if __name__ == "__main__":
    sys.exit(main())
