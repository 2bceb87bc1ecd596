#!/usr/bin/env python3
# e2e_wine.py -- flyover.exe under wine in virtual X servers of its own. Without a window manager,
# wine drawing the window's frame itself: the window and its client area, the first frame, flying,
# the horizon, Alt then Up flying (Alt does not open the system menu), Escape, and a failed load
# closed by Alt+F4; the program's thread flows on the Win32 window, each in a process of its own.
# Under openbox, the window manager framing wine's windows: a command-line mistake without a
# console, in a message box; resizing and maximising scale the picture; F11 and Alt+Enter fill the
# screen and come back; F12 writes the page on screen as a PNG; Ctrl+1 keeps a place in the local
# application data folder, W and the wheel fly, 1 flies back to the page kept; a minimised window
# draws nothing; --resolution window draws the frames the snapshot tool draws at the window's
# size (at --camera, not at the folder's last view), F1 and F3 show their text, larger on a larger
# page, and F9 goes to the classic page and back; a drag and the captured pointer look; the next
# start resumes the last view; --fullscreen and --scale 2, folders named in Greek and with an
# accent; --default with only the local application data folder. wine runs in a prefix of the
# test's own, whose server is stopped at the end.
import argparse
import glob
import math
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from e2e_support import (HEIGHT, WIDTH, Failure, Program, black_share, check, column_black, dark_rows,  # noqa: E402
                         doubled, first_frame, first_frame_up_and_page_up, generate_terrain, hold, in_xvfb, is_white,
                         kept_place, png_pixels, poll, resize, saved_path, sky_on_top, start_window_manager,
                         still_picture, terrain_without_albedo, white_share, xvfb)

WHITE = b"\xff\xff\xff"
SCREEN_W, SCREEN_H = 1600, 1200  # room for a window of 1280 x 960 and its frame


def visible_windows(env, name="^Visualization$"):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                           capture_output=True, text=True)
    return found.stdout.split()


def set_managed(wine_run, prefix, managed, env):
    """Whether wine hands its windows to the window manager (read by each program as it starts).
    The prefix's server starts here, if it is not running, with its helpers on env's display."""
    subprocess.run([wine_run, prefix, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/t", "REG_SZ",
                    "/d", "Y" if managed else "N", "/f"], env=env, check=True, timeout=300, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


class WineProgram(Program):
    """flyover.exe started through wine-run. Unmanaged, wine draws the frame and the caption itself,
    inside the X window, so the client area is the X window less the border on each side and the
    caption; managed, the X window is the client area and the window manager frames it."""

    def __init__(self, wine_run, prefix, exe, directory, env, args=(), size=(WIDTH, HEIGHT), managed=False):
        self.managed = managed
        # Only this test's programs use this X server, so the title finds the window, once the
        # window of a program before, which may linger a moment after it ended, is gone.
        poll(lambda: not visible_windows(env), 20, "the window of the program before to go")
        super().__init__(wine_run, directory, env, args=(prefix, exe, *args), size=size)
        # wine maps the X window inside ShowWindow, before the first paint has reached it, and for
        # that moment the X server shows the window's unset background (black, now and then on a
        # fresh prefix); the class has no background brush, so that nothing is ever erased. What
        # a person sees first is then the first picture wine has drawn.
        if black_share(self.first_picture) > 0.99:
            self.first_picture = poll(lambda: (lambda s: s if s and black_share(s) <= 0.99 else None)(
                self.screen(*size)), 10, "wine's first paint of the window")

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
        """The client area of `width` x `height`: the X window itself, or cut out of wine's frame."""
        if self.managed:
            return super().screen(width, height)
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

    def screen_now(self):
        """The client area at its size now."""
        return self.screen(*self.size())

    def cpu_seconds(self):
        """The processor time the program has used so far (wine runs it as a process of its own)."""
        pid = subprocess.run(["xdotool", "getwindowpid", self.window], env=self.env, capture_output=True, text=True,
                             check=True, timeout=20).stdout.strip()
        with open("/proc/%s/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime

    def end_with_escape(self, what):
        self.close_by_key()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            # On a loaded machine, now and then, a program still runs 5 s after the Escape sent to
            # its focused window (in four runs of some thirty); a second Escape ended it each time.
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env, timeout=20,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.close_by_key()
        self.ended_within(5)
        check(self.process.returncode == 0, what + ": Escape ends it with 0")


def white_run(pixels, width, start, step, count):
    """How many pixels in a row are pure white, from `start` on by `step`."""
    return sum(1 for n in range(count) if pixels[(start + n * step) * 3:(start + n * step) * 3 + 3] == WHITE)


def fly(program):
    first_frame_up_and_page_up(program)

    # Alt alone, then Up: the key flies rather than opening the system menu, which would also keep
    # the next Escape for itself.
    before = poll(program.screen, 10, "a screenshot")
    program.press("alt")
    subprocess.run(["xdotool", "keydown", "Up"], env=program.env, check=True, timeout=20)
    time.sleep(1.0)
    subprocess.run(["xdotool", "keyup", "Up"], env=program.env, check=True, timeout=20)
    check(poll(lambda: (lambda s: s if s and s != before else None)(program.screen()), 30, "Up to fly after Alt"),
          "after Alt alone, Up still flies")

    check(program.process.poll() is None, "the program still runs before Escape")
    program.close_by_key()
    seconds = program.ended_within(5)
    print("Escape ended the process in %.2f s" % seconds)
    check(seconds < 2.0, "Escape ends the process within 2 s, no menu in the way")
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

    check(program.process.poll() is None, "the program waits to be closed")
    program.press("alt+F4")  # the window system's own close, which the Alt keys leave alone
    program.ended_within(5)
    check(program.process.returncode == 0, "Alt+F4 after a failed load closes the window, exit code 0")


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


def answer_in_a_box(wine_run, prefix, exe, env):
    """Started from the desktop, with no console and no standard streams, a mistake in the command
    line is shown in a message box, and the exit code is still 2."""
    started = subprocess.Popen([wine_run, prefix, "start", "/wait", "/unix", exe, "--no-such-option"], env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    box = poll(lambda: (visible_windows(env, "^flyover$") or [None])[0], 60, "the message box")
    check(started.poll() is None, "flyover.exe --no-such-option without a console waits in a message box")
    subprocess.run(["xdotool", "windowfocus", "--sync", box], env=env, check=True, timeout=20)
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True, timeout=20)
    started.wait(timeout=30)
    check(started.returncode == 2, "closing the box ends it with exit code 2 (%d)" % started.returncode)


def fitted(width, height):
    """Where the page lies in a client area of width x height, as the window fits it."""
    if width * HEIGHT <= height * WIDTH:
        fitted_height = width * HEIGHT // WIDTH
        top = (height - fitted_height) // 2
        return 0, top, width, top + fitted_height
    fitted_width = height * WIDTH // HEIGHT
    left = (width - fitted_width) // 2
    return left, 0, left + fitted_width, height


def scaled_picture(program, what, size=None):
    """The client area at its size now (once it is `size`, when given), once the picture fills the
    part of it that the page fits, with black bars on the rest; (width, height, left, right)."""
    def look():
        width, height = program.size()
        if size is not None and (width, height) != size:
            return None  # the window manager is still at work
        shot = program.screen(width, height)
        left, top, right, bottom = fitted(width, height)
        if shot is None or not sky_on_top(shot[top * width * 3:], width):
            return None
        bars = all(column_black(shot, width, height, x) for x in (left - 1, right) if 0 <= x < width)
        picture = not column_black(shot, width, height, left) and not column_black(shot, width, height, right - 1)
        return (width, height, left, right) if bars and picture else None
    return poll(look, 30, what)


def window_sizes(wine_run, prefix, exe, terrain, work, env):
    folder = os.path.join(work, "café")  # an accent, in a folder F12 can write into
    shutil.copytree(terrain, folder)
    program = WineProgram(wine_run, prefix, exe, folder, env, managed=True)
    first_frame(program)
    check(program.stderr() == "", "flyover.exe flies over the folder café")
    shown = still_picture(program)

    program.press("F12")
    name = saved_path(program, 1).rsplit("\\", 1)[-1]
    saved, width, height = png_pixels(os.path.join(folder, name))
    check((width, height) == (WIDTH, HEIGHT) and saved == shown, "F12 writes the page on screen as " + name)
    places_in_a_session(program, prefix, folder, shown)

    resize(program, 2 * WIDTH, 2 * HEIGHT)
    check(poll(lambda: program.screen(2 * WIDTH, 2 * HEIGHT) == doubled(shown, WIDTH, HEIGHT), 30,
               "the picture at twice the size"), "at 1280 x 960 each page pixel is a 2 x 2 block")
    resize(program, 1000, 600)
    check(scaled_picture(program, "the picture at 1000 x 600", (1000, 600)) == (1000, 600, 100, 900),
          "at 1000 x 600 the picture keeps its aspect between bars of 100 columns")
    resize(program, WIDTH, HEIGHT)
    poll(lambda: program.screen() == shown, 30, "the page back at 640 x 480")

    subprocess.run(["wmctrl", "-i", "-r", program.window, "-b", "add,maximized_vert,maximized_horz"], env=env,
                   check=True, timeout=20)
    width, height, left, right = scaled_picture(program, "the maximised picture")
    check(width > WIDTH and height > HEIGHT, "maximised, the window scales the picture to %d x %d" % (width, height))
    subprocess.run(["wmctrl", "-i", "-r", program.window, "-b", "remove,maximized_vert,maximized_horz"], env=env,
                   check=True, timeout=20)
    check(poll(lambda: program.screen() == shown, 30, "the page back at 640 x 480"),
          "restored, the window shows the page at 640 x 480 again")

    for keys in ("F11", "alt+Return"):
        program.press(keys)
        full = scaled_picture(program, keys + " to fill the screen", (SCREEN_W, SCREEN_H))
        check(full == (SCREEN_W, SCREEN_H, 0, SCREEN_W),
              "%s fills the %d x %d screen with the picture" % (keys, SCREEN_W, SCREEN_H))
        program.press(keys)
        check(poll(lambda: program.size() == (WIDTH, HEIGHT) and program.screen() == shown, 30,
                   keys + " to bring back the window"), keys + " again brings back the 640 x 480 window")

    # Turning, it draws frame after frame; minimised, none, though the key is still down.
    subprocess.run(["xdotool", "windowfocus", "--sync", program.window], env=env, check=True, timeout=20)
    subprocess.run(["xdotool", "keydown", "Left"], env=env, check=True, timeout=20)
    time.sleep(0.3)
    busy = program.cpu_seconds()
    time.sleep(1.0)
    busy = program.cpu_seconds() - busy
    subprocess.run(["xdotool", "windowminimize", "--sync", program.window], env=env, check=True, timeout=20)
    time.sleep(0.5)  # a frame under way may still finish
    idle = program.cpu_seconds()
    time.sleep(1.0)
    idle = program.cpu_seconds() - idle
    subprocess.run(["xdotool", "keyup", "Left"], env=env, check=True, timeout=20)
    check(idle <= 0.05 < busy, "minimised, it uses %.2f s of processor time a second (%.2f s turning)" % (idle, busy))
    subprocess.run(["wmctrl", "-i", "-a", program.window], env=env, check=True, timeout=20)
    check(poll(lambda: (lambda s: s and sky_on_top(s))(program.screen()), 30, "the window shown again"),
          "shown again, it shows the frame")
    program.end_with_escape("the window of many sizes")


# The classic start, which a run over a folder flown before would not begin at without it.
CLASSIC_START = "200,200,-3.1415927,340"
MAP_SIDE = 1024  # of the generated terrain


def is_classic(view):
    """Whether a view as a places file has it (x, y, heading, horizon, height) is the classic
    start, which the first frame moves into the map's own repeat of the landscape."""
    x, y, heading, horizon = (float(v) for v in CLASSIC_START.split(","))
    return view[2:] == (heading, horizon, 0.0) and (view[0] - x) % MAP_SIDE == 0 and (view[1] - y) % MAP_SIDE == 0


def places_file(prefix, folder):
    """The places file flyover.exe keeps for the terrain folder `folder` in the prefix's
    %LOCALAPPDATA%\\flyover\\ (C:\\users\\NAME\\AppData\\Local\\flyover), or None. wine names
    the folder on its drive Z:."""
    terrain_line = "terrain Z:" + folder + "\n"
    for name in glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local", "flyover", "places-*.txt")):
        with open(name, encoding="utf-8") as f:
            if terrain_line in f:
                return name
    return None


def last_view(prefix, folder):
    """The last view kept for `folder`, as kept_place gives a place, or None."""
    name = places_file(prefix, folder)
    if name is None:
        return None
    with open(name, encoding="utf-8") as f:
        lasts = [tuple(float(w) for w in line.split()[1:]) for line in f if line.startswith("last ")]
    return lasts[0] if lasts else None


def places_in_a_session(program, prefix, folder, page):
    """Over a folder flown for the first time, from the classic view, whose page is `page`: Ctrl+1
    keeps it in the folder's places file in %LOCALAPPDATA%\\flyover\\; W flies forward, and after
    four wheel notches down S flies back at half the speed; 1 flies back to `page`. The flight
    stays within the tiles' cell it began in: a crossed cell has its tiles gathered from another
    spot, and so a slightly different far page."""
    in_file = lambda: places_file(prefix, folder)  # noqa: E731
    start = kept_place(program, 1, in_file)
    check(is_classic(start), "Ctrl+1 keeps the classic view %s in %%LOCALAPPDATA%%\\flyover\\%s"
          % (start, os.path.basename(in_file())))
    hold(program, "w", 0.5)
    ahead = kept_place(program, 2, in_file)
    # The wheel turns in the window under the pointer, as wine has it from X. The pointer then goes
    # back where it was: left over the window, on a loaded machine, F11 later now and then had the
    # window marked fullscreen by openbox while it kept its 640 x 480.
    was = subprocess.run(["xdotool", "getmouselocation"], env=program.env, capture_output=True, text=True,
                         check=True, timeout=20).stdout.split()[:2]
    subprocess.run(["xdotool", "mousemove", "--window", program.window, str(WIDTH // 2), str(HEIGHT // 2)],
                   env=program.env, check=True, timeout=20)
    subprocess.run(["xdotool", "click", "--repeat", "4", "--delay", "20", "5"], env=program.env, check=True,
                   timeout=20)
    subprocess.run(["xdotool", "mousemove", *(w.split(":")[1] for w in was)], env=program.env, check=True, timeout=20)
    hold(program, "s", 0.5)
    back = kept_place(program, 3, in_file)
    forward = math.hypot(ahead[0] - start[0], ahead[1] - start[1])
    backward = math.hypot(back[0] - ahead[0], back[1] - ahead[1])
    check(forward > 40 and ahead[2:] == start[2:], "W flies forward: %.0f map units in half a second" % forward)
    check(0.35 < backward / forward < 0.65 and math.hypot(back[0] - start[0], back[1] - start[1]) < forward,
          "four wheel notches down halve the speed: S flies back %.0f map units in half a second" % backward)
    program.press("1")
    check(poll(lambda: program.screen() == page, 20, "the flight back to place 1"),
          "1 flies back to the very page Ctrl+1 kept")


def text_rows(shot, plain, width):
    """The rows that text over the picture `plain` takes in `shot`, as (first, last + 1)."""
    stride = width * 3
    rows = [y for y in range(len(plain) // stride)
            if shot[y * stride:(y + 1) * stride] != plain[y * stride:(y + 1) * stride]]
    return (rows[0], rows[-1] + 1) if rows else (0, 0)


def overlay_height(program, key, plain, size, lines):
    """`key` shows its text of `lines` lines over the picture `plain` (of `size`) from the top-left
    corner, and again hides it; the rows its text takes."""
    program.press(key)
    shot = poll(lambda: (lambda s: s if s and s != plain else None)(program.screen(*size)), 10, key + "'s text")
    top, bottom = text_rows(shot, plain, size[0])
    check(top == 0 and shot[:3] != plain[:3] and bottom >= 12 * lines,
          "%s shows its text over the picture from the top-left corner, %d rows of it" % (key, bottom))
    program.press(key)
    check(poll(lambda: program.screen(*size) == plain, 10, key + " to hide its text"), key + " again hides it")
    return bottom


def snapshot_page(snapshot, terrain, work, width, height):
    """The Linux snapshot tool's page of the classic start at width x height, as rows of (r, g, b)
    bytes: the two builds draw the same pixels."""
    path = os.path.join(work, "page-%dx%d.ppm" % (width, height))
    subprocess.run([snapshot, "--terrain", terrain, "--camera", CLASSIC_START, "--size",
                    "%dx%d" % (width, height), "--out", path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()[len(b"P6\n%d %d\n255\n" % (width, height)):]


def changes(program, action, what):
    """The picture changes after `action`, which does not move the camera by a key."""
    before = poll(program.screen_now, 10, "a screenshot")
    action()
    check(poll(lambda: (lambda s: s if s and s != before else None)(program.screen_now()), 30, what), what)


def resolution_and_pointer(wine_run, prefix, exe, snapshot, terrain, work, env):
    """Over the folder the first run flew (which left its last view elsewhere), from the classic
    start; its last view is where a drag and the captured pointer looked."""
    elsewhere = last_view(prefix, terrain)
    check(elsewhere is not None and not is_classic(elsewhere), "the folder flown before has its last view kept")
    program = WineProgram(wine_run, prefix, exe, terrain, env, args=("--resolution", "window", "--camera", CLASSIC_START),
                          managed=True)
    first_frame(program)
    classic = snapshot_page(snapshot, terrain, work, WIDTH, HEIGHT)
    check(poll(lambda: program.screen() == classic, 30, "the classic page"),
          "--resolution window in a 640 x 480 window draws the classic page, at --camera rather than the last view")
    classic_text = overlay_height(program, "F1", classic, (WIDTH, HEIGHT), 11)
    overlay_height(program, "F3", classic, (WIDTH, HEIGHT), 5)
    resize(program, 1000, 700)
    large = snapshot_page(snapshot, terrain, work, 1000, 700)
    check(poll(lambda: program.screen(1000, 700) == large, 30, "the frame at 1000 x 700"),
          "resized to 1000 x 700 it shows the frame drawn at 1000 x 700, pixel for pixel")
    large_text = overlay_height(program, "F1", large, (1000, 700), 11)
    check(1.3 < large_text / classic_text < 1.6, "on the 700 rows high page F1's text takes %d rows, in proportion "
          "to the %d it takes on the classic page" % (large_text, classic_text))
    program.press("F9")
    check(scaled_picture(program, "the classic page scaled", (1000, 700)) == (1000, 700, 33, 966),
          "F9 brings back the classic page, scaled to the window between bars")
    program.press("F9")
    poll(lambda: program.screen(1000, 700) == snapshot_page(snapshot, terrain, work, 1000, 700), 30,
         "the frame at 1000 x 700 again")

    x, y = [int(v) for v in subprocess.run(["xdotool", "getwindowgeometry", program.window], env=env,
                                           capture_output=True, text=True, check=True)
            .stdout.split("Position: ")[1].split(" ")[0].split(",")]

    def drag():
        subprocess.run(["xdotool", "mousemove", str(x + 500), str(y + 350), "mousedown", "1"], env=env, check=True)
        for _ in range(10):
            subprocess.run(["xdotool", "mousemove_relative", "--", "10", "0"], env=env, check=True)
        subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)
    changes(program, drag, "a drag with the left button looks around")

    def captured_look():
        program.press("m")
        for _ in range(10):
            subprocess.run(["xdotool", "mousemove_relative", "--", "-15", "0"], env=env, check=True)
    changes(program, captured_look, "after M, the mouse's own motion looks around")
    subprocess.run(["xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1)], env=env, check=True)
    at = subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True, text=True).stdout
    px, py = (int(part.split(":")[1]) for part in at.split()[:2])
    check(x <= px < x + 1000 and y <= py < y + 700, "the captured pointer stays in the window (%d, %d)" % (px, py))
    program.close_by_key()
    time.sleep(0.5)
    check(program.process.poll() is None, "the first Escape lets the pointer go and keeps the window")
    program.end_with_escape("the window at its own resolution")


def resumes_last_view(wine_run, prefix, exe, terrain, env):
    """Started over the folder again, without --camera, it begins where the run before ended."""
    last = last_view(prefix, terrain)
    program = WineProgram(wine_run, prefix, exe, terrain, env, managed=True)
    first_frame(program)
    check(kept_place(program, 1, lambda: places_file(prefix, terrain)) == last,
          "the next start over the folder begins at its last view, %s" % (last,))
    program.end_with_escape("the next start")


def scale_and_greek_folder(wine_run, prefix, exe, terrain, work, env):
    greek = "Ωμέγα"
    shutil.copytree(terrain, os.path.join(work, greek))
    program = WineProgram(wine_run, prefix, exe, work, env, args=("--fullscreen", "--scale", "2", greek),
                          size=(SCREEN_W, SCREEN_H), managed=True)
    check(poll(lambda: program.size() == (SCREEN_W, SCREEN_H), 30, "--fullscreen to fill the screen"),
          "--fullscreen starts filling the screen")
    program.press("F11")
    check(poll(lambda: program.size() == (2 * WIDTH, 2 * HEIGHT), 30, "F11 to bring back the window"),
          "F11 then brings back the window at --scale 2: a client area of 1280 x 960")
    poll(lambda: (lambda s: s and white_share(s) < 0.5 and sky_on_top(s, 2 * WIDTH))(
        program.screen(2 * WIDTH, 2 * HEIGHT)), 60, "a frame over " + greek)
    check(program.stderr() == "", "flyover.exe flies over the folder " + greek)
    program.end_with_escape("--scale 2")


def default_terrain(wine_run, prefix, exe, work, env):
    """With neither HOME nor XDG_DATA_HOME, the default terrain goes to the local application data
    folder Windows names: in the prefix, C:\\users\\NAME\\AppData\\Local\\flyover\\default."""
    for made in glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local", "flyover")):
        shutil.rmtree(made)  # made by a run before: the first run makes it
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    bare = {k: v for k, v in env.items() if k not in ("HOME", "XDG_DATA_HOME")}
    program = WineProgram(wine_run, prefix, exe, empty, bare, args=("--default",), managed=True)
    first_frame(program, limit=180)
    made = glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Local", "flyover", "default", "*"))
    check(sorted(os.path.basename(f) for f in made) == ["albedo.tga", "height.tga"],
          "--default made its terrain in %LOCALAPPDATA%\\flyover\\default and flies over it")
    check(os.listdir(empty) == [], "nothing is written in the working folder")
    program.end_with_escape("--default")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="flyover.exe")
    parser.add_argument("--generator", required=True, help="the Linux flyover-gen")
    parser.add_argument("--snapshot", required=True, help="the Linux flyover-snapshot")
    parser.add_argument("--flows", required=True, help="app_flow_win32_tests.exe")
    parser.add_argument("--prefix", required=True, help="the wine prefix of this test")
    parser.add_argument("--screenshot", help="also save the flying window, frame and all, as this PNG")
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        print("no %s: build it with `make windows` first" % args.exe)
        return 77  # skipped
    for name in ("exe", "flows", "generator", "snapshot", "prefix"):
        setattr(args, name, os.path.abspath(getattr(args, name)))  # the programs run in other folders
    wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run")

    def scenario(work, env):
        terrain = os.path.join(work, "terrain")
        generate_terrain(args.generator, terrain)
        # The prefix is made (or its server started) before any clock runs.
        set_managed(wine_run, args.prefix, False, env)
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
        apart(lambda fresh_env: managed(work, terrain, fresh_env), window_manager=work)

    def managed(work, terrain, env):
        answer_in_a_box(wine_run, args.prefix, args.exe, env)  # before any key has reached openbox
        window_sizes(wine_run, args.prefix, args.exe, terrain, work, env)
        resolution_and_pointer(wine_run, args.prefix, args.exe, args.snapshot, terrain, work, env)
        resumes_last_view(wine_run, args.prefix, args.exe, terrain, env)
        scale_and_greek_folder(wine_run, args.prefix, args.exe, terrain, work, env)
        default_terrain(wine_run, args.prefix, args.exe, work, env)

    def apart(run, window_manager=None):
        """run(env) under a new wine server on an X server of its own. The Escape that closed a
        program can outlive it in wine's input state and close the next program, or stop its load
        (seen on a loaded two-core machine); the server's helper processes keep the display that
        it was started on, so each server gets a display of its own. With `window_manager`, a work
        folder, openbox manages the display and wine hands it its windows."""
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)
        with xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H) if window_manager else "1024x768x24") as (_, _, fresh_env):
            manager = start_window_manager(fresh_env, window_manager) if window_manager else None
            set_managed(wine_run, args.prefix, window_manager is not None, fresh_env)
            try:
                run(fresh_env)
            finally:
                if manager is not None:
                    manager.terminate()
                    manager.wait()

    try:
        return in_xvfb("flyover-wine-e2e-", scenario)
    finally:
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)


if __name__ == "__main__":
    sys.exit(main())
