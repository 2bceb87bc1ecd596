#!/usr/bin/env python3
# e2e_display_loss.py -- the real flyover program losing its display, each time in a private X
# server: the server killed, the connection killed (xdotool windowkill) and the window destroyed by
# another client (xdotool windowclose), during the flight and during a long load. The program must
# end by itself, soon, never by a signal, with one line on standard error when the display was lost.
import os
import subprocess
import sys

from e2e_support import (LONG_LOAD_SIDE, Program, check, first_frame, run_tests, white_share, write_big_terrain,
                         xvfb)

# (how, whether the display is lost for the program)
CASES = (("the server killed", True), ("xdotool windowkill", True), ("xdotool windowclose", False))


def take_away(how, program, server, env):
    if how == "the server killed":
        server.kill()
    else:
        subprocess.run(["xdotool", how.split()[1], program.window], env=env, check=True, timeout=20)


def lose(binary, directory, how, lost, during_load):
    when = "during the load" if during_load else "during the flight"
    with xvfb() as (server, display, env):
        program = Program(binary, directory, env, one_core=during_load)
        if during_load:
            shot = program.screen()
            check(shot is not None and white_share(shot) > 0.9, "the load is still running before " + how)
        else:
            first_frame(program)
        take_away(how, program, server, env)
        seconds = program.ended_within(5)
        print("%s %s: the process ended in %.2f s" % (how, when, seconds), flush=True)
        code = program.process.returncode
        check(code >= 0, "%s %s: the process ends by itself, not by signal %d" % (how, when, -code))
        lines = program.stderr().splitlines()
        if lost:
            check(code != 0, "%s %s: the exit code is not 0" % (how, when))
            check(lines == ["The display %s was lost" % display],
                  "%s %s: standard error says \"The display %s was lost\", and only that: %r" %
                  (how, when, display, lines))
        else:
            check(code == 0, "%s %s: the exit code is 0" % (how, when))
            check(lines == [], "%s %s: nothing on standard error: %r" % (how, when, lines))


def all_cases(binary, terrain, work):
    big = os.path.join(work, "big")
    write_big_terrain(big, LONG_LOAD_SIDE)
    for how, lost in CASES:
        lose(binary, terrain, how, lost, during_load=False)
        lose(binary, big, how, lost, during_load=True)


if __name__ == "__main__":
    sys.exit(run_tests(all_cases))
