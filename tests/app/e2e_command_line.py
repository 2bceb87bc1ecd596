#!/usr/bin/env python3
# e2e_command_line.py -- the real programs' command lines: --help, --version and mistakes for all
# three; then, in a virtual X server, flyover flying over a folder named from another working
# directory, --camera starting on the very page the snapshot tool draws there, --at refused over a
# terrain without a georeference, and --default making its terrain under XDG_DATA_HOME once and
# reusing it after.
import argparse
import os
import re
import subprocess
import sys

from e2e_support import Program, check, first_frame, in_xvfb, poll, terrain_without_albedo


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=30, **kwargs)


def answers(binaries):
    """--help, --version and a mistake, the same way in every program, before any window opens."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    for binary in binaries:
        name = os.path.basename(binary)
        shown = run([binary, "--help"], env=env)
        check(shown.returncode == 0 and shown.stdout.startswith("Usage: %s " % name) and shown.stderr == "",
              name + " --help prints the usage to standard output and exits with 0")
        check("--version" in shown.stdout and "--help" in shown.stdout, name + " --help lists the options")
        version = run([binary, "--version"], env=env)
        check(version.returncode == 0 and re.fullmatch(re.escape(name) + r" \d+\.\d+\.\d+\n", version.stdout),
              name + " --version prints its version and exits with 0: " + version.stdout.strip())
        for mistake in (["--no-such-option"], ["stray", "operands"]):
            wrong = run([binary, *mistake], env=env)
            check(wrong.returncode == 2 and wrong.stdout == "" and ("Usage: %s " % name) in wrong.stderr,
                  "%s %s: a short usage on standard error, exit code 2" % (name, " ".join(mistake)))

    flyover = binaries[0]
    shown = run([flyover, "--help"], env=env).stdout
    for key in ("Up, Down", "Left, Right", "Page Up, Page Down", "Escape", "F11", "F12", "W, S", "A, D", "Q, E",
                "Shift", "M ", "F1", "F3", "Ctrl+1"):
        check(key in shown, "flyover --help tells the key " + key)


def folder_argument(binary, terrain, work, env):
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    relative = os.path.relpath(terrain, elsewhere)
    program = Program(binary, elsewhere, env, [relative])
    first_frame(program)
    check(program.stderr() == "", "flyover %s flies from another working directory" % relative)
    program.close("a folder argument")

    broken = terrain_without_albedo(terrain, work)
    program = Program(binary, elsewhere, env, [os.path.relpath(broken, elsewhere)])
    said = poll(lambda: program.stderr(), 60, "the load error")
    check(said.startswith("albedo.tga:"), "a bad folder's error names its file: " + said.strip())
    program.close("a bad folder argument")


def camera_start(binary, snapshot, terrain, work, env):
    camera = "5600.5,5300.25,-2.6,300"
    picture = os.path.join(work, "camera.png")
    made = run([snapshot, "--terrain", terrain, "--camera", camera, "--out", picture])
    check(made.returncode == 0, "the snapshot tool draws the view: " + made.stderr.strip())
    drawn = subprocess.run(["convert", picture, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    program = Program(binary, terrain, env, ["--camera", camera])
    check(first_frame(program) == drawn, "flyover --camera %s starts on the page the snapshot tool draws there" % camera)
    program.close("--camera")

    refused = run([binary, "--at", "46.5,7.5", terrain], env=env)
    check(refused.returncode == 2 and "georeference.txt" in refused.stderr,
          "--at over a terrain without a georeference says so and exits with 2: " + refused.stderr.strip())


def default_terrain(binary, work, env):
    home = os.path.join(work, "home")
    data = os.path.join(home, ".local", "share")
    folder = os.path.join(data, "flyover", "default")
    cwd = os.path.join(work, "empty")
    os.makedirs(cwd)
    files = [os.path.join(folder, name) for name in ("height.tga", "albedo.tga")]

    program = Program(binary, cwd, dict(env, XDG_DATA_HOME=data, HOME=home), ["--default"])
    first_frame(program)
    check(sorted(os.listdir(folder)) == ["albedo.tga", "height.tga"], "--default made the pair in " + folder)
    check(os.path.getsize(files[0]) == 18 + 2048 * 2048, "the default terrain is 2048 x 2048")
    program.close("the first --default")
    made = [(os.stat(f).st_ino, os.stat(f).st_mtime_ns) for f in files]

    # An empty XDG_DATA_HOME counts as unset: the same folder, by way of HOME.
    program = Program(binary, cwd, dict(env, XDG_DATA_HOME="", HOME=home), ["--default"])
    first_frame(program)
    check([(os.stat(f).st_ino, os.stat(f).st_mtime_ns) for f in files] == made,
          "the second --default reuses the pair it made")
    check(os.listdir(cwd) == [], "nothing is written in the working directory")
    program.close("the second --default")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flyover", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--snapshot", required=True)
    args = parser.parse_args()

    def scenario(work, env):
        answers([args.flyover, args.generator, args.snapshot])
        terrain = os.path.join(work, "terrain")
        subprocess.run([args.generator, "--size", "512x512", "--seed", "1", "--out", terrain], check=True,
                       stdout=subprocess.DEVNULL)
        folder_argument(args.flyover, terrain, work, env)
        camera_start(args.flyover, args.snapshot, terrain, work, env)
        default_terrain(args.flyover, work, env)

    return in_xvfb("flyover-cli-", scenario)

if __name__ == "__main__":
    sys.exit(main())
