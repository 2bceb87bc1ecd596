#!/usr/bin/env python3
# present_intervals.py -- how evenly the real flyover window shows its frames, seen from outside:
# in a virtual X server of its own it flies forward for a while and takes the time of every change
# of the window's pixels (the X DAMAGE extension, read through ctypes), then stands still and
# reads the process's CPU time. Prints the intervals' median, 95th and 99th percentile and maximum,
# the frames a second, and the share of a core used flying and standing still.
#
#   python3 bench/present/present_intervals.py --flyover build/bin/flyover --terrain /tmp/terrain2048 \
#       [--seconds 10] [--still 5] [--screen 1024x768x24] [--no-vsync] [-- FLYOVER OPTIONS...]
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app"))
from e2e_support import Program, cpu_seconds, first_frame, xvfb  # noqa: E402
from x_damage import DamageWatch  # noqa: E402


def percentile(sorted_values, share):
    return sorted_values[min(len(sorted_values) - 1, int(share * len(sorted_values)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--terrain", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--still", type=float, default=5.0)
    parser.add_argument("--screen", default="1024x768x24")
    parser.add_argument("--no-vsync", action="store_true", help="SDL's renderer without vsync (SDL_RENDER_VSYNC=0)")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    with xvfb(args.screen) as (_, display, env):
        if args.no_vsync:
            env["SDL_RENDER_VSYNC"] = "0"
        program = Program(os.path.abspath(args.flyover), args.terrain, env, args.options)
        first_frame(program)
        watch = DamageWatch(display, int(program.window))
        program.press("Up")  # focus, so the held key below goes to the window
        program.key("keydown", "Up")
        flying = cpu_seconds(program.process.pid)
        times = watch.changes(args.seconds)
        flying = (cpu_seconds(program.process.pid) - flying) / args.seconds
        program.key("keyup", "Up")
        time.sleep(1.0)
        before = cpu_seconds(program.process.pid)
        time.sleep(args.still)
        still = (cpu_seconds(program.process.pid) - before) / args.still
        program.close()
    intervals = sorted(1000.0 * (b - a) for a, b in zip(times, times[1:]))
    if not intervals:
        print("no frames seen")
        return 1
    print("frames %d in %.1f s: %.1f a second" % (len(times), args.seconds, len(intervals) / (times[-1] - times[0])))
    print("present interval ms: median %.2f, 95th %.2f, 99th %.2f, max %.2f" %
          (percentile(intervals, 0.5), percentile(intervals, 0.95), percentile(intervals, 0.99), intervals[-1]))
    print("flying: %.0f %% of a core; standing still: %.1f %% of a core" % (100.0 * flying, 100.0 * still))
    return 0


if __name__ == "__main__":
    sys.exit(main())
