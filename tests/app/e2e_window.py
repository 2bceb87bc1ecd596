#!/usr/bin/env python3
# e2e_window.py -- the real flyover program in a virtual X server: the white page then the first
# frame, flying, the horizon, Escape, a failed load, closing during a long load, and no display or
# one that does not answer.
import os
import signal
import subprocess
import sys
import time

from e2e_support import (HEIGHT, LONG_LOAD_SIDE, WIDTH, Failure, Program, check, dark_rows, first_frame_up_and_page_up,
                         is_white, poll, run_tests, still_picture, terrain_without_albedo, white_share,
                         write_big_terrain, xvfb)


def bands(rows):
    """How many runs of consecutive rows."""
    return sum(1 for i, y in enumerate(rows) if i == 0 or rows[i - 1] != y - 1)


def fly(binary, terrain, env):
    program = Program(binary, terrain, env)
    first_frame_up_and_page_up(program)

    program.key("keydown", "--window", program.window, "Up")
    program.key("keydown", "--window", program.window, "alt")
    program.key("keyup", "--window", program.window, "Up")
    program.key("keyup", "--window", program.window, "alt")
    check(still_picture(program, "the picture to stand still after Up was released with Alt held"),
          "a key released while Alt is held does not stay held")

    program.close_by_key()
    seconds = program.ended_within(5)
    print("Escape ended the process in %.2f s" % seconds)
    check(program.process.returncode == 0, "Escape ends the process with exit code 0")


def failed_load(binary, terrain, work, env):
    broken = terrain_without_albedo(terrain, work)
    program = Program(binary, broken, env)

    def error_shown():
        s = program.screen()
        return s if s and bands(dark_rows(s, 420, 60)) >= 2 else None

    poll(error_shown, 60, "the error lines")
    time.sleep(1.0)  # it must stay so
    later = program.screen()
    check(later is not None and bands(dark_rows(later, 420, 60)) >= 2, "the error lines stay at the top-left")
    below = [is_white(later, x, y) for y in range(80, HEIGHT, 9) for x in range(0, WIDTH, 9)]
    check(all(below), "the rest of the window stays white")
    check(program.process.poll() is None, "the program waits for Escape")
    program.close_by_key()
    program.ended_within(5)
    check(program.process.returncode == 0, "Escape after a failed load exits with 0")


def close_during_load(binary, work, env):
    big = os.path.join(work, "big")
    write_big_terrain(big, LONG_LOAD_SIDE)
    for how in ("Escape", "Alt+F4", "SIGTERM"):
        program = Program(binary, big, env, one_core=True)
        check(white_share(program.first_picture) > 0.9, "the white loading page is the first picture")
        shot = program.screen()
        check(shot is not None and white_share(shot) > 0.9, "the load is still running as %s closes" % how)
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


def all_cases(binary, terrain, work):
    with xvfb() as (_, _, env):
        no_display(binary, terrain)
        fly(binary, terrain, env)
        failed_load(binary, terrain, work, env)
        close_during_load(binary, work, env)


if __name__ == "__main__":
    sys.exit(run_tests(all_cases))
