#!/usr/bin/env python3
# e2e_flight.py -- the real flyover flown the new ways, one case per run: the flying keys (W, A, S, D
# by their place, Q and E raising the view over a ridge), the pointer (a drag turns, a captured
# pointer looks, the wheel doubles and halves the distance flown), standing still and minimised
# (no frame, no processor time), the overlays (F1, F3), and places (Ctrl+1 then 1, the last view).
# Where the camera went is read from the places file that Ctrl+1 to Ctrl+9 write.
import argparse
import glob
import math
import os
import subprocess
import sys
import time

from e2e_support import (Program, check, cpu_seconds, dark_rows, first_frame, generate_terrain, hold, in_work,
                         kept_place, poll, sky_on_top, start_window_manager, still_picture, white_share, xvfb)
from x_damage import DamageWatch

START = (5500.0, 5500.0, 0.0, 340)  # looking along +x


def camera_option(view):
    return "--camera=%r,%r,%r,%d" % view


def places_file(env):
    files = glob.glob(os.path.join(env["XDG_STATE_HOME"], "flyover", "places-*.txt"))
    return files[0] if files else None


def kept(program, place):
    """Ctrl+`place`, then the view it kept."""
    return kept_place(program, place, lambda: places_file(program.env))


MAP_SIDE = 1024  # of the generated terrain, which repeats


def flown(a, b):
    """How far from `a` to `b`, the short way across the map's repeat."""
    def across(d):
        return (d + MAP_SIDE / 2) % MAP_SIDE - MAP_SIDE / 2
    return math.hypot(across(b[0] - a[0]), across(b[1] - a[1]))


def start(binary, terrain, env, *args):
    program = Program(binary, terrain, env, [camera_option(START), *args])
    first_frame(program)
    program.press("Home")  # a key that does nothing: focus, so held keys go to the window
    return program


def flying_keys(binary, terrain, work, env):
    program = start(binary, terrain, env)
    at = kept(program, 1)
    check(at[:4] == START, "--camera starts where it says: %s" % (at[:4],))
    # Each key a moment, then where it led: W forward (+x), A left (-y), S back, D right.
    for key, axis, sign in (("w", 0, 1), ("a", 1, -1), ("s", 0, -1), ("d", 1, 1)):
        hold(program, key, 0.5)
        now = kept(program, 2)
        moved = (now[0] - at[0], now[1] - at[1])
        check(sign * moved[axis] > 40 and abs(moved[1 - axis]) < 1,
              "%s moves the camera %+.0f along %s" % (key.upper(), moved[axis], "xy"[axis]))
        at = now
    hold(program, "e", 0.5)
    up = kept(program, 3)
    hold(program, "q", 0.3)
    down = kept(program, 4)
    check(up[4] > 150 + 20 and down[4] < up[4], "E sets a height above the ground (%.0f) and Q lowers it (%.0f)"
          % (up[4], down[4]))
    program.close("the flying keys")


def write_ridge(folder):
    """A plain of height 20, green, crossed by a red ridge of height 250 at x = 600 to 680."""
    os.makedirs(folder)
    side = 1024
    heights = bytes(250 if 600 <= x < 680 else 20 for x in range(side)) * side
    colours = b"".join(b"\x28\x28\xc8" if 600 <= x < 680 else b"\x28\xa0\x28" for x in range(side)) * side
    for name, kind, depth, pixels in (("height.tga", 3, 8, heights), ("albedo.tga", 2, 24, colours)):
        header = bytes([0, 0, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, depth, 0])
        with open(os.path.join(folder, name), "wb") as f:
            f.write(header + pixels)


def red_above_horizon(shot):
    """Ridge pixels above the horizon row (row 340 from the bottom is screen row 140)."""
    return sum(1 for i in range(0, 140 * 640 * 3, 3 * 3) if shot[i] > 150 and shot[i + 1] < 100)


def over_the_ridge(binary, work, env):
    ridge = os.path.join(work, "ridge")
    write_ridge(ridge)
    program = Program(binary, ridge, env, [camera_option((5120.0 + 420, 5500.0, 0.0, 340))])
    low = poll(lambda: (lambda s: s if s and white_share(s) < 0.5 else None)(program.screen()), 60, "the first frame")
    check(red_above_horizon(low) > 1000, "the ridge ahead stands above the horizon, a wall before the eye")
    program.press("Home")
    hold(program, "e", 2.5)
    high = still_picture(program, "the eye to settle above the ridge")
    check(red_above_horizon(high) == 0, "held, E raises the view over the ridge: it lies below the horizon")
    program.close("the ridge")


def pointer(binary, terrain, work, env):
    program = start(binary, terrain, env)
    before = kept(program, 1)
    shot = program.screen()
    subprocess.run(["xdotool", "mousemove", "--window", program.window, "300", "240", "mousedown", "1"], env=env,
                   check=True)
    for x in range(310, 401, 10):
        subprocess.run(["xdotool", "mousemove", "--window", program.window, str(x), "240"], env=env, check=True)
    subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)
    turned = kept(program, 2)
    check(abs(turned[2] - before[2] - 100 * 0.0025) < 1e-4 and turned[:2] == before[:2],
          "a drag of 100 pixels to the right turns the view by %.4f radians" % (turned[2] - before[2]))
    check(poll(lambda: (lambda s: s if s and s != shot else None)(program.screen()), 10, "the picture to turn"),
          "and the picture turns with it")

    program.press("m")
    subprocess.run(["xdotool", "mousemove_relative", "--", "-40", "0"], env=env, check=True)
    time.sleep(0.3)
    program.press("Escape")
    looked = kept(program, 3)
    check(looked[2] < turned[2] - 0.05, "M captures the pointer, which then looks without a button (%.3f)" %
          (looked[2] - turned[2]))
    check(program.process.poll() is None, "the first Escape lets the pointer go and leaves the window open")

    # The distance flown in a second at three speeds: as set, four notches faster, eight slower.
    distances = []
    for notches, button in ((0, "4"), (4, "4"), (8, "5")):
        if notches:
            subprocess.run(["xdotool", "click", "--repeat", str(notches), "--delay", "20", button], env=env, check=True)
        start_at = kept(program, 4)
        hold(program, "w", 1.0)
        distances.append(flown(start_at, kept(program, 5)))
    check(1.6 < distances[1] / distances[0] < 2.5, "four wheel notches double the distance flown in a second: "
          "%.0f then %.0f" % tuple(distances[:2]))
    check(0.35 < distances[2] / distances[0] < 0.65, "eight back halve it: %.0f" % distances[2])
    program.close("the pointer")


def standing_still(binary, terrain, work, env):
    program = start(binary, terrain, env)
    time.sleep(0.5)  # what the focus and the key asked for is drawn
    watch = DamageWatch(env["DISPLAY"], int(program.window))
    used = cpu_seconds(program.process.pid)
    changes = watch.changes(3.0)
    share = (cpu_seconds(program.process.pid) - used) / 3.0
    watch.close()
    check(not changes, "standing still for 3 s draws no frame (%d changes of the window)" % len(changes))
    check(share < 0.01, "and uses %.2f %% of a core" % (100 * share))
    program.close("standing still")


def minimised(binary, terrain, work, env):
    manager = start_window_manager(env, work)
    try:
        program = start(binary, terrain, env)
        shown = still_picture(program)
        subprocess.run(["xdotool", "windowminimize", "--sync", program.window], env=env, check=True, timeout=20)
        time.sleep(0.5)  # the focus it loses with it lets go of every key: the key below comes after
        program.key("keydown", "--window", program.window, "Up")
        time.sleep(0.3)
        used = cpu_seconds(program.process.pid)
        time.sleep(2.0)
        share = (cpu_seconds(program.process.pid) - used) / 2.0
        program.key("keyup", "--window", program.window, "Up")
        check(share < 0.01, "minimised with a key held, it draws nothing: %.2f %% of a core" % (100 * share))
        # Let go while minimised, the key has flown for the time it was held; shown again, the
        # window draws the frame of where it led.
        subprocess.run(["xdotool", "windowmap", "--sync", program.window], env=env, check=True, timeout=20)
        check(poll(lambda: (lambda s: s if s and s != shown and sky_on_top(s) else None)(program.screen()), 10,
                   "a new frame"), "shown again, it draws where the key has flown")
        program.close("minimised")
    finally:
        manager.terminate()
        manager.wait()


def overlays(binary, terrain, work, env):
    program = start(binary, terrain, env)
    plain = still_picture(program)
    for key, rows in (("F1", 10), ("F3", 5)):
        program.press(key)
        shown = poll(lambda: (lambda s: s if s and s != plain else None)(program.screen()), 10, key + "'s text")
        lines = dark_rows(shown, 300, 220)
        check(len(lines) > rows * 8, "%s shows its text at the top-left (%d rows of it)" % (key, len(lines)))
        program.press(key)
        check(poll(lambda: program.screen() == plain, 10, key + " to hide its text"), key + " again hides it")
    program.close("the overlays")


def places(binary, terrain, work, env):
    program = Program(binary, terrain, env)
    first_frame(program)
    program.press("Home")
    hold(program, "Up", 0.3)
    here = still_picture(program)
    kept(program, 1)
    hold(program, "Up", 0.5)
    hold(program, "Left", 0.3)
    check(still_picture(program) != here, "flown away from place 1")
    program.press("1")
    check(poll(lambda: program.screen() == here, 20, "the flight back to place 1"),
          "1 flies back to the very page Ctrl+1 kept")
    place = kept(program, 2)
    program.close("places")

    # The same view; not always the same page, as the tile window a frame draws depends on where
    # it was last gathered within the camera's cell.
    program = Program(binary, terrain, env)
    first_frame(program)
    check(kept(program, 3) == place, "the next start over the folder begins at the last view")
    program.close("the next start")

    with open(places_file(env), "w") as f:
        f.write("version 1\nthis is not a place\n")
    program = Program(binary, terrain, env)
    first_frame(program)
    said = [line for line in program.stderr().splitlines() if "places" in line]
    check(len(said) == 1 and places_file(env) in said[0], "a damaged places file is named in one line: " + said[0])
    program.close("a damaged places file")


CASES = {"keys": flying_keys, "pointer": pointer, "still": standing_still, "minimised": minimised,
         "overlays": overlays, "places": places}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES) + ["ridge"])
    args = parser.parse_args()

    def body(work):
        with xvfb() as (_, _, env):
            if args.case == "ridge":
                over_the_ridge(args.flyover, work, env)
                return
            terrain = os.path.join(work, "terrain")
            generate_terrain(args.generator, terrain)
            CASES[args.case](args.flyover, terrain, work, env)
    return in_work("flyover-flight-", body)


if __name__ == "__main__":
    sys.exit(main())
