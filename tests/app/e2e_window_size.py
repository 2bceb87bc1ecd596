#!/usr/bin/env python3
# e2e_window_size.py -- the real flyover window at other sizes: resized to twice the page it shows
# the page saved by F12 at twice the size, pixel for pixel; at 1000 x 600 it is letterboxed with the
# aspect kept; F11 and Alt+Enter fill the screen under a window manager and come back to 640 x 480;
# F12 never overwrites a file and reports a folder it cannot write to; the status text scales with the
# page from its top-left corner; --scale 2 opens the window at 1280 x 960, a scale that does not fit
# the screen is capped to one that does, and --fullscreen starts filling the screen.
import os
import shutil
import subprocess
import sys
import time

from e2e_support import (HEIGHT, WIDTH, Program, check, column_black, doubled, first_frame, png_pixels, poll, resize,
                         run_tests, saved_path, sky_on_top, start_window_manager, still_picture, terrain_without_albedo,
                         xvfb)

SCREEN_W, SCREEN_H = 1024, 768


def status_text_scaled(binary, terrain, work, env):
    """The error lines of a failed load, drawn over the page, scale with it from its top-left corner."""
    broken = terrain_without_albedo(terrain, work)
    program = Program(binary, broken, env)
    def text_at_top_left(shot):
        return shot is not None and any(shot[(y * WIDTH + x) * 3] < 96 for y in range(40) for x in range(200))

    poll(lambda: text_at_top_left(program.screen()), 60, "the error lines")
    page = still_picture(program)
    subprocess.run(["xdotool", "windowmove", "--sync", program.window, "0", "0"], env=env, check=True, timeout=20)
    resize(program, 2 * WIDTH, 2 * HEIGHT)
    twice = doubled(page, WIDTH, HEIGHT)
    check(poll(lambda: program.screen(2 * WIDTH, 2 * HEIGHT) == twice, 30, "the error page at twice the size"),
          "at 1280 x 960 the error lines keep their place at the top-left, twice as large")
    program.close()


def sizes_and_screenshots(binary, terrain, work):
    folder = os.path.join(work, "shots")
    os.makedirs(folder)
    for name in ("height.tga", "albedo.tga"):
        shutil.copy(os.path.join(terrain, name), folder)
    with xvfb("1600x1200x24") as (_, _, env):
        program = Program(binary, folder, env)
        first_frame(program)
        shown = still_picture(program)

        # Every name of the next seconds is taken, so the picture must go to a -2 name.
        now = int(time.time())
        taken = [time.strftime("flyover-%Y%m%d-%H%M%S.png", time.localtime(now + s)) for s in range(-1, 30)]
        for name in taken:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(b"keep")
        program.press("F12")
        path = saved_path(program, 1)
        check(os.path.dirname(path) == folder and os.path.basename(path)[:-len("-2.png")] + ".png" in taken
              and path.endswith("-2.png"), "F12 saves into the current folder, beside a taken name: " + path)
        check(all(open(os.path.join(folder, name), "rb").read() == b"keep" for name in taken),
              "F12 overwrites no file")
        saved, width, height = png_pixels(path)
        check((width, height) == (WIDTH, HEIGHT), "the picture is %d x %d" % (WIDTH, HEIGHT))
        check(saved == shown, "F12's picture is the page on screen, upright")
        check(still_picture(program) == shown, "F12 does not move the camera")

        subprocess.run(["xdotool", "windowmove", "--sync", program.window, "0", "0"], env=env, check=True, timeout=20)
        resize(program, 2 * WIDTH, 2 * HEIGHT)
        twice = doubled(saved, WIDTH, HEIGHT)
        check(poll(lambda: program.screen(2 * WIDTH, 2 * HEIGHT) == twice, 30, "the picture at twice the size"),
              "at 1280 x 960 the window shows F12's picture at twice the size, pixel for pixel")

        resize(program, 1000, 600)
        # 600 / 480 = 1.25, so the picture is 800 x 600 between bars of 100 columns.
        boxed = poll(lambda: (lambda s: s if s and column_black(s, 1000, 600, 99) and
                              not column_black(s, 1000, 600, 100) else None)(program.screen(1000, 600)),
                     30, "the letterboxed picture")
        check(all(column_black(boxed, 1000, 600, x) for x in (0, 50, 99, 900, 950, 999)),
              "at 1000 x 600 black bars fill 100 columns on each side")
        check(sky_on_top(boxed, 1000) and
              not column_black(boxed, 1000, 600, 100) and not column_black(boxed, 1000, 600, 899),
              "between them the picture keeps its aspect: 800 x 600, sky at the top")

        resize(program, WIDTH, HEIGHT)
        check(poll(lambda: program.screen() == shown, 30, "the picture back at 640 x 480"),
              "back at 640 x 480 the window shows the page as before")

        shutil.rmtree(folder)  # the program has its terrain in memory; its folder is gone
        program.press("F12")
        poll(lambda: "The picture cannot be saved: " in program.stderr(), 30, "F12's failure to be reported")
        check(program.process.poll() is None and not os.path.exists(folder),
              "F12 in a folder that cannot be written says so and goes on")
        program.close_by_key()
        program.ended_within(5)
        check(program.process.returncode == 0, "Escape still ends the program with 0")
        status_text_scaled(binary, terrain, work, env)

        program = Program(binary, terrain, env, ["--scale", "2"], size=(2 * WIDTH, 2 * HEIGHT))
        check(program.size() == (2 * WIDTH, 2 * HEIGHT), "--scale 2 opens the window at 1280 x 960")
        program.close()
        program = Program(binary, terrain, env, ["--scale", "3"], size=(2 * WIDTH, 2 * HEIGHT))
        check(program.size() == (2 * WIDTH, 2 * HEIGHT),
              "--scale 3 is capped to what fits the 1600 x 1200 screen: 1280 x 960")
        program.close()


def fullscreen(binary, terrain, work):
    with xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H)) as (_, _, env):
        manager = start_window_manager(env, work)
        try:
            program = Program(binary, terrain, env)
            first_frame(program)
            shown = still_picture(program)
            for keys in ("F11", "alt+Return"):
                program.press(keys)
                poll(lambda: program.size() == (SCREEN_W, SCREEN_H), 30, keys + " to fill the screen")
                full = poll(lambda: (lambda s: s if s and sky_on_top(s, SCREEN_W) else None)(
                    program.screen(SCREEN_W, SCREEN_H)), 30, "the fullscreen picture")
                check(not column_black(full, SCREEN_W, SCREEN_H, 0) and
                      not column_black(full, SCREEN_W, SCREEN_H, SCREEN_W - 1),
                      "%s fills the %d x %d screen with the picture" % (keys, SCREEN_W, SCREEN_H))
                program.press(keys)
                poll(lambda: program.size() == (WIDTH, HEIGHT), 30, keys + " to bring back the window")
                check(poll(lambda: program.screen() == shown, 30, "the page at 640 x 480"),
                      "%s again brings back the 640 x 480 window with the same picture" % keys)

            # Held, F11 repeats (about 25 times a second here); only the press toggles. Repeats that
            # toggled would bring the window back between the presses, whatever the count ends as.
            subprocess.run(["xdotool", "windowfocus", "--sync", program.window], env=env, check=True, timeout=20)
            program.key("keydown", "F11")
            sizes = []
            deadline = time.monotonic() + 1.5  # long enough for the server's auto-repeat
            while time.monotonic() < deadline:
                sizes.append(program.size())
                time.sleep(0.05)
            program.key("keyup", "F11")
            reached = sizes.index((SCREEN_W, SCREEN_H)) if (SCREEN_W, SCREEN_H) in sizes else len(sizes)
            check(reached < len(sizes) and (WIDTH, HEIGHT) not in sizes[reached:],
                  "F11 held down toggles once: %s" % sorted(set(sizes)))
            program.close_by_key()
            program.ended_within(5)
            check(program.process.returncode == 0, "Escape in fullscreen ends the program with 0")

            program = Program(binary, terrain, env, ["--fullscreen", "--scale", "2"], size=(SCREEN_W, SCREEN_H))
            check(poll(lambda: program.size() == (SCREEN_W, SCREEN_H), 30, "--fullscreen to fill the screen"),
                  "--fullscreen starts filling the screen")
            program.press("F11")
            check(poll(lambda: program.size() == (WIDTH, HEIGHT), 30, "F11 to bring back the window"),
                  "F11 then brings back the window at --scale 2 capped to the 1024 x 768 screen: 640 x 480")
            program.close()
        finally:
            manager.terminate()
            manager.wait()


def all_cases(binary, terrain, work):
    sizes_and_screenshots(binary, terrain, work)
    fullscreen(binary, terrain, work)


if __name__ == "__main__":
    sys.exit(run_tests(all_cases))
