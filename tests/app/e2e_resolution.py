#!/usr/bin/env python3
# e2e_resolution.py -- the real flyover window drawing frames at its own resolution: with
# --resolution window a window resized to 1920 x 1080 shows the frame the snapshot tool draws at
# that size, pixel for pixel, with its edges one pixel wide; F9 goes back to the classic page scaled
# to the window, and F9 again to the window's pixels, which follow a further resize. --resolution
# WxH opens the window at that size and draws it.
import argparse
import os
import subprocess
import sys

from e2e_support import Program, check, first_frame, generate_terrain, in_work, poll, xvfb

# The viewer's start: x, y, heading (-pi in single precision) and horizon.
START_CAMERA = "200,200,-3.1415927,340"


def snapshot_page(snapshot, terrain, work, width, height):
    """The snapshot tool's page of the start view at width x height, as rows of (r, g, b) bytes."""
    path = os.path.join(work, "page-%dx%d.ppm" % (width, height))
    subprocess.run([snapshot, "--terrain", terrain, "--camera", START_CAMERA, "--size", "%dx%d" % (width, height),
                    "--out", path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        data = f.read()
    header = b"P6\n%d %d\n255\n" % (width, height)
    check(data.startswith(header), "the snapshot tool writes a %d x %d page" % (width, height))
    return data[len(header):]


def sharpest_step(pixels, width, height):
    """The largest difference of one channel between two neighbours of a row, over the middle third
    of the window (bytes width to 2 width of a row hold its middle third of columns)."""
    step = 0
    for y in range(height // 3, 2 * height // 3, 7):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        step = max(step, max(abs(row[i] - row[i + 3]) for i in range(width, 2 * width)))
    return step


def resize(program, width, height):
    subprocess.run(["xdotool", "windowsize", "--sync", program.window, str(width), str(height)], env=program.env,
                   check=True, timeout=20)


def shows(program, page, width, height, what):
    """Waits for the window, at width x height, to show `page` exactly."""
    return poll(lambda: program.screen(width, height) == page, 60, what)


def scaled_classic_page(shot, classic, width, height):
    """True when the window shows the classic page scaled to fit: black bars beside it, and each
    page pixel near the colour of the window's pixel at its centre (the scaling is filtered)."""
    scale = height / 480
    left = int(round((width - 640 * scale) / 2))
    bars = all(shot[(y * width + x) * 3:(y * width + x) * 3 + 3] == b"\x00\x00\x00"
               for y in range(0, height, 37) for x in (0, left - 1, width - left, width - 1))
    error = 0
    count = 0
    for r in range(8, 480, 16):
        for c in range(8, 640, 16):
            x = int(left + (c + 0.5) * scale)
            y = int((r + 0.5) * scale)
            for k in range(3):
                error += abs(shot[(y * width + x) * 3 + k] - classic[(r * 640 + c) * 3 + k])
                count += 1
    return bars and error / count < 12


def window_resolution(binary, snapshot, terrain, work):
    classic = snapshot_page(snapshot, terrain, work, 640, 480)
    full_hd = snapshot_page(snapshot, terrain, work, 1920, 1080)
    other = snapshot_page(snapshot, terrain, work, 1000, 700)
    hd = snapshot_page(snapshot, terrain, work, 1280, 720)
    with xvfb("2000x1200x24") as (_, _, env):
        program = Program(binary, terrain, env, ["--resolution", "window"])
        first_frame(program)
        check(shows(program, classic, 640, 480, "the classic page"),
              "--resolution window in a 640 x 480 window draws the classic page")
        subprocess.run(["xdotool", "windowmove", "--sync", program.window, "0", "0"], env=env, check=True, timeout=20)

        resize(program, 1920, 1080)
        check(shows(program, full_hd, 1920, 1080, "the frame at 1920 x 1080"),
              "resized to 1920 x 1080 the window shows the frame drawn at 1920 x 1080, pixel for pixel")
        native = sharpest_step(full_hd, 1920, 1080)

        program.press("F9")
        scaled = poll(lambda: (lambda s: s if s and scaled_classic_page(s, classic, 1920, 1080) else None)(
            program.screen(1920, 1080)), 60, "the classic page scaled to the window")
        check(scaled is not None, "F9 brings back the classic page, scaled to the window between black bars")
        blurred = sharpest_step(scaled, 1920, 1080)
        check(native > 1.5 * blurred,
              "at 1920 x 1080 an edge is one pixel wide (a step of %d between neighbours), where the scaled "
              "classic page spreads it (%d at most)" % (native, blurred))

        program.press("F9")
        check(shows(program, full_hd, 1920, 1080, "the frame at 1920 x 1080 again"),
              "F9 again draws at the window's 1920 x 1080 pixels")
        resize(program, 1000, 700)
        check(shows(program, other, 1000, 700, "the frame at 1000 x 700"),
              "the frames follow the window's next size, 1000 x 700")
        program.close("--resolution window")

        program = Program(binary, terrain, env, ["--resolution", "1280x720"], size=(1280, 720))
        check(program.size() == (1280, 720), "--resolution 1280x720 opens the window at 1280 x 720")
        check(shows(program, hd, 1280, 720, "the frame at 1280 x 720"),
              "and draws the frame of that size, pixel for pixel")
        program.close("--resolution 1280x720")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--snapshot", required=True)
    args = parser.parse_args()

    def body(work):
        terrain = os.path.join(work, "terrain")
        generate_terrain(args.generator, terrain)
        window_resolution(args.flyover, args.snapshot, terrain, work)
    return in_work("flyover-resolution-", body)


if __name__ == "__main__":
    sys.exit(main())
