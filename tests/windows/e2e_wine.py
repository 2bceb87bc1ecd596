#!/usr/bin/env python3
# e2e_wine.py -- flyover.exe under wine in a virtual X server of its own: the window and its client
# area, the first frame, flying, the horizon, Escape, and a failed load; then the program's thread
# flows on the Win32 window, each in a process of its own. wine runs in a prefix of the test's
# own, whose server is stopped at the end.
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from e2e_support import (HEIGHT, WIDTH, Failure, Program, black_share, check, dark_rows,  # noqa: E402
                         first_frame_up_and_page_up, generate_terrain, in_xvfb, is_white, poll, sky_on_top,
                         terrain_without_albedo, white_share, xvfb)

WHITE = b"\xff\xff\xff"


def visible_windows(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Visualization$"], env=env,
                           capture_output=True, text=True)
    return found.stdout.split()


class WineProgram(Program):
    """flyover.exe started through wine-run. wine draws the frame and the caption itself, inside
    the X window, so the client area is the X window less the border on each side and the caption."""

    def __init__(self, wine_run, prefix, exe, directory, env):
        # Only this test's programs use this X server, so the title finds the window, once the
        # window of a program before, which may linger a moment after it ended, is gone.
        poll(lambda: not visible_windows(env), 20, "the window of the program before to go")
        super().__init__(wine_run, directory, env, args=(prefix, exe))
        # wine maps the X window inside ShowWindow, before the first paint has reached it, and for
        # that moment the X server shows the window's unset background (black, now and then on a
        # fresh prefix); the class has no background brush, so that nothing is ever erased. What
        # a person sees first is then the first picture wine has drawn.
        if black_share(self.first_picture) > 0.99:
            self.first_picture = poll(lambda: (lambda s: s if s and black_share(s) <= 0.99 else None)(self.screen()),
                                      10, "wine's first paint of the window")

    def _find_window(self):
        if self.process.poll() is not None:
            raise Failure("flyover.exe ended with %d before its window appeared: %s" %
                          (self.process.returncode, self.stderr()))
        ids = visible_windows(self.env)
        return ids[0] if ids else None

    def whole_window(self):
        """The X window with wine's frame, as (width, height, rgb bytes), or None."""
        try:
            info = subprocess.run(["xwininfo", "-id", self.window], env=self.env, capture_output=True, text=True,
                                  timeout=20)
            shot = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.env,
                                  capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            info = shot = None  # import waits for a click when the window has gone: say why
        if self.process.poll() is not None:
            raise Failure("flyover.exe ended with %d while its window was read: %s" %
                          (self.process.returncode, self.stderr()))
        if info is None:
            return None
        sizes = dict(line.strip().split(": ", 1) for line in info.stdout.splitlines() if ": " in line)
        if info.returncode != 0 or shot.returncode != 0 or "Width" not in sizes:
            return None
        width, height = int(sizes["Width"]), int(sizes["Height"])
        return (width, height, shot.stdout) if len(shot.stdout) == width * height * 3 else None

    def screen(self, width=WIDTH, height=HEIGHT):
        """The client area of `width` x `height`, cut out of the whole window."""
        whole = self.whole_window()
        if whole is None:
            return None
        outer_width, outer_height, pixels = whole
        border = (outer_width - width) // 2
        top = outer_height - height - border
        if border < 0 or top < 0:
            return None
        return b"".join(pixels[((top + y) * outer_width + border) * 3:((top + y) * outer_width + border + width) * 3]
                        for y in range(height))

    def close_by_key(self, keys="Escape"):
        # Sent to the window: keys from the keyboard device without a window reach wine unreliably.
        # The release goes with no delay, so it is queued before the press has closed the window:
        # a press left without its release would reach the next program, which would close too.
        subprocess.run(["xdotool", "key", "--delay", "0", "--window", self.window, keys], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def white_run(pixels, width, start, step, count):
    """How many pixels in a row are pure white, from `start` on by `step`."""
    return sum(1 for n in range(count) if pixels[(start + n * step) * 3:(start + n * step) * 3 + 3] == WHITE)


def fly(program):
    first_frame_up_and_page_up(program)
    check(program.process.poll() is None, "the program still runs before Escape")
    program.close_by_key()
    seconds = program.ended_within(5)
    print("Escape ended the process in %.2f s" % seconds)
    check(seconds < 2.0, "Escape ends the process within 2 s")
    check(program.process.returncode == 0, "Escape ends the process with exit code 0")


def two_lines(pixels):
    """Text at the top-left taller than one line. The system font's lines touch, so they are told
    apart by their height rather than by a gap."""
    rows = dark_rows(pixels, 420, 60)
    return bool(rows) and rows[0] < 4 and rows[-1] - rows[0] >= 20


def failed_load(program):
    def error_shown():
        s = program.screen()
        return s if s and two_lines(s) else None

    poll(error_shown, 60, "the error lines")
    time.sleep(1.0)  # it must stay so
    # A capture that fails under load says nothing of the window: take one that succeeds.
    later = poll(program.screen, 20, "a picture of the window a second later")
    check(two_lines(later), "the error lines stay at the top-left")
    below = [is_white(later, x, y) for y in range(80, HEIGHT, 9) for x in range(0, WIDTH, 9)]
    check(all(below), "the rest of the window stays white")

    # The white page fills the client area exactly: a row below the text and a column are white
    # for 640 and 480 pixels, and the pixels just beyond are wine's frame.
    width, height, pixels = program.whole_window()
    border = (width - WIDTH) // 2
    top = height - HEIGHT - border
    row = (top + HEIGHT // 2) * width
    check(white_run(pixels, width, row + border, 1, WIDTH) == WIDTH and
          white_run(pixels, width, row + border - 1, 1, 1) == 0 and
          white_run(pixels, width, row + border + WIDTH, 1, 1) == 0, "the client area is 640 pixels wide")
    column = border + WIDTH // 2
    check(white_run(pixels, width, top * width + column, width, HEIGHT) == HEIGHT and
          white_run(pixels, width, (top - 1) * width + column, width, 1) == 0 and
          white_run(pixels, width, (top + HEIGHT) * width + column, width, 1) == 0,
          "the client area is 480 pixels high")

    check(program.process.poll() is None, "the program waits for Escape")
    program.close_by_key()
    program.ended_within(5)
    check(program.process.returncode == 0, "Escape after a failed load exits with 0")


def flows(wine_run, prefix, exe, env):
    """Each test of the flow test program alone, as each runs the program once."""
    listing = subprocess.run([wine_run, prefix, exe, "--gtest_list_tests"], env=env, capture_output=True,
                             text=True, timeout=120, check=True)
    names, suite = [], ""
    for line in listing.stdout.replace("\r", "").splitlines():
        if line and not line.startswith(" ") and line.endswith("."):
            suite = line
        elif line.startswith("  "):
            names.append(suite + line.split()[0])
    check(len(names) > 0, "the flow tests are listed")
    for name in names:
        run = subprocess.run([wine_run, prefix, exe, "--gtest_filter=" + name], env=env, capture_output=True,
                             text=True, timeout=300)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
        check(run.returncode == 0, "the flow " + name + " passes on the Win32 window")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="flyover.exe")
    parser.add_argument("--generator", required=True, help="the Linux flyover-gen")
    parser.add_argument("--flows", required=True, help="app_flow_win32_tests.exe")
    parser.add_argument("--prefix", required=True, help="the wine prefix of this test")
    parser.add_argument("--screenshot", help="also save the flying window, frame and all, as this PNG")
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        print("no %s: build it with `make windows` first" % args.exe)
        return 77  # skipped
    for name in ("exe", "flows", "generator", "prefix"):
        setattr(args, name, os.path.abspath(getattr(args, name)))  # the programs run in other folders
    wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run")

    def scenario(work, env):
        terrain = os.path.join(work, "terrain")
        generate_terrain(args.generator, terrain)
        # The prefix is made (or its server started) before any clock runs.
        subprocess.run([wine_run, args.prefix, "cmd", "/c", "exit"], env=env, check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        program = WineProgram(wine_run, args.prefix, args.exe, terrain, env)
        if args.screenshot:
            poll(lambda: (lambda s: s and white_share(s) < 0.5 and sky_on_top(s))(program.screen()), 120,
                 "a frame to take")
            time.sleep(1.0)
            subprocess.run(["import", "-window", program.window, args.screenshot], env=env, check=True)
        fly(program)

        broken = terrain_without_albedo(terrain, work)
        apart(lambda fresh_env: failed_load(WineProgram(wine_run, args.prefix, args.exe, broken, fresh_env)))
        apart(lambda fresh_env: flows(wine_run, args.prefix, args.flows, fresh_env))

    def apart(run):
        """run(env) under a new wine server on an X server of its own. The Escape that closed a
        program can outlive it in wine's input state and close the next program, or stop its load
        (seen on a loaded two-core machine); the server's helper processes keep the display that
        it was started on, so each server gets a display of its own."""
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)
        with xvfb() as (_, _, fresh_env):
            run(fresh_env)

    try:
        return in_xvfb("flyover-wine-e2e-", scenario)
    finally:
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)


if __name__ == "__main__":
    sys.exit(main())
