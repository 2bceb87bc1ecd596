#!/usr/bin/env python3
# present_intervals.py -- how evenly the real flyover window shows its frames, seen from outside:
# in a virtual X server of its own it flies forward for a while and takes the time of every change
# of the window's pixels (the X DAMAGE extension, read through ctypes), then stands still and
# reads the process's CPU time. Prints the intervals' median, 95th and 99th percentile and maximum,
# the frames a second, and the share of a core used standing still.
#
#   python3 bench/present/present_intervals.py --flyover build/bin/flyover --terrain /tmp/terrain2048 \
#       [--seconds 10] [--still 5] [--screen 1024x768x24] [-- FLYOVER OPTIONS...]
import argparse
import ctypes
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app"))
from e2e_support import Program, first_frame, xvfb  # noqa: E402

X_REPORT_NON_EMPTY = 3  # one event each time the window's damage goes from none to some


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class DamageWatch:
    """The times at which a window's pixels change, as seen by another client of its server."""

    def __init__(self, display, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open " + display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the server has no DAMAGE extension")
        self.notify = event_base.value
        self.handle = self.damage.XDamageCreate(self.dpy, int(window), X_REPORT_NON_EMPTY)
        self.x11.XFlush(self.dpy)

    def changes(self, seconds):
        """The monotonic times of the window's changes during the next `seconds`."""
        times = []
        fd = self.x11.XConnectionNumber(self.dpy)
        event = XEvent()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type == self.notify:
                    times.append(time.monotonic())
                    self.damage.XDamageSubtract(self.dpy, self.handle, 0, 0)
                    self.x11.XFlush(self.dpy)
            select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        return times


def percentile(sorted_values, share):
    return sorted_values[min(len(sorted_values) - 1, int(share * len(sorted_values)))]


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--terrain", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--still", type=float, default=5.0)
    parser.add_argument("--screen", default="1024x768x24")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    with xvfb(args.screen) as (_, display, env):
        program = Program(os.path.abspath(args.flyover), args.terrain, env, args.options)
        first_frame(program)
        watch = DamageWatch(display, int(program.window))
        program.press("Up")  # focus, so the held key below goes to the window
        program.key("keydown", "Up")
        times = watch.changes(args.seconds)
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
    print("standing still: %.1f %% of a core" % (100.0 * still))
    return 0


if __name__ == "__main__":
    sys.exit(main())
