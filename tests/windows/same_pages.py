#!/usr/bin/env python3
# same_pages.py -- the Windows programs, under wine, make what the Linux ones make, byte for byte:
# the generator the same terrain files, and the snapshot tool the same pages on a few whole
# flights over that terrain, each compared after its first frame, half way and at its end; then
# the same pages from the terrain as PNG files (8- and 16-bit heights), which the Windows build
# decodes with the imaging component and the Linux one with libpng, and a PNG cut short refused;
# and the same 16-bit height.png pixels from both generators, which encode them likewise.
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# Camera (x, y, heading, horizon), step per frame (dx, dy, dheading), frames. Together they turn
# through every heading quadrant and sector limit, cross map seams, and fly low and high.
FLIGHTS = [
    ("5200,5200,-3.14159,340", "2,1,0.003", 60),
    ("5500,6100,-2.6,300", "-3,2,-0.02", 40),
    ("300,800,0.7853982,480", "5,5,0.05", 64),
    ("6001.3,5012.7,1.6,240", "0,-4,0.1", 48),
]


def snapshot(command, terrain, camera, step, frames, out):
    run = subprocess.run([*command, "--terrain", terrain, "--camera", camera, "--step", step,
                          "--frames", str(frames), "--out", out],
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError("%s failed with %d: %s" % (" ".join(command), run.returncode, run.stderr.strip()))


def png_terrains(terrain, work):
    """The terrain as PNG files: 16-bit heights (the 8-bit ones enlarged and shrunk back, so that
    they have fractions) and 8-bit ones, with the colours as 8-bit RGB; and one whose heights are
    cut short. {folder: None} for the loadable ones, {folder: the start of the error} for the last."""
    made = {}
    for name, depth, height_steps in (("png16", 16, ["-resize", "200%", "-resize", "50%"]), ("png8", 8, [])):
        folder = os.path.join(work, name)
        os.makedirs(folder)
        subprocess.run(["convert", os.path.join(terrain, "height.tga"), *height_steps, "-depth", str(depth),
                        "-define", "png:bit-depth=%d" % depth, "-define", "png:color-type=0", "-interlace", "none",
                        os.path.join(folder, "height.png")], check=True)
        subprocess.run(["convert", os.path.join(terrain, "albedo.tga"), "-depth", "8", "-define", "png:color-type=2",
                        "-interlace", "none", os.path.join(folder, "albedo.png")], check=True)
        made[folder] = None
    cut = os.path.join(work, "png-cut")
    os.makedirs(cut)
    shutil.copy(os.path.join(work, "png16", "albedo.png"), cut)
    with open(os.path.join(work, "png16", "height.png"), "rb") as whole:
        data = whole.read()
    with open(os.path.join(cut, "height.png"), "wb") as part:
        part.write(data[:len(data) // 3])
    made[cut] = "height.png: cut short"
    return made


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux-snapshot", required=True)
    parser.add_argument("--windows-snapshot", required=True, help="flyover-snapshot.exe")
    parser.add_argument("--generator", required=True, help="the Linux flyover-gen")
    parser.add_argument("--windows-generator", required=True, help="flyover-gen.exe")
    parser.add_argument("--prefix", required=True, help="the wine prefix of this test")
    args = parser.parse_args()
    if not os.path.exists(args.windows_snapshot):
        print("no %s: build it with `make windows` first" % args.windows_snapshot)
        return 77  # skipped
    wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run")

    work = tempfile.mkdtemp(prefix="flyover-same-pages-")
    try:
        terrain = os.path.join(work, "terrain")
        generated = os.path.join(work, "terrain-windows")
        size = ["--size", "1024x1024", "--seed", "1", "--out"]
        subprocess.run([args.generator, *size, terrain], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([wine_run, args.prefix, args.windows_generator, *size, generated], check=True,
                       stdout=subprocess.DEVNULL, timeout=300)
        different = []
        for name in ("height.tga", "albedo.tga"):
            same = filecmp.cmp(os.path.join(terrain, name), os.path.join(generated, name), shallow=False)
            print("%s: %s of the two generators" % ("same" if same else "DIFFERENT", name))
            if not same:
                different.append(name)
        for n, (camera, step, frames) in enumerate(FLIGHTS):
            for count in sorted({1, frames // 2, frames}):
                linux = os.path.join(work, "linux-%d-%d.ppm" % (n, count))
                windows = os.path.join(work, "windows-%d-%d.ppm" % (n, count))
                snapshot([args.linux_snapshot], terrain, camera, step, count, linux)
                snapshot([wine_run, args.prefix, args.windows_snapshot], terrain, camera, step, count, windows)
                same = filecmp.cmp(linux, windows, shallow=False)
                print("%s: flight from %s by %s, frame %d" % ("same" if same else "DIFFERENT", camera, step, count))
                if not same:
                    different.append("%s after %d frames" % (camera, count))
        fine = ["--size", "512x512", "--seed", "3", "--heights", "16", "--out"]
        subprocess.run([args.generator, *fine, os.path.join(work, "fine")], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([wine_run, args.prefix, args.windows_generator, *fine, os.path.join(work, "fine-windows")],
                       check=True, stdout=subprocess.DEVNULL, timeout=300)
        pixels = [subprocess.run(["convert", os.path.join(work, folder, "height.png"), "-depth", "16", "gray:-"],
                                 capture_output=True, check=True).stdout for folder in ("fine", "fine-windows")]
        same = pixels[0] == pixels[1] and len(pixels[0]) == 2 * 512 * 512
        print("%s: the 16-bit height.png pixels of the two generators" % ("same" if same else "DIFFERENT"))
        if not same:
            different.append("the 16-bit heights")
        camera, step, frames = FLIGHTS[1]
        for folder, refusal in png_terrains(terrain, work).items():
            linux = os.path.join(work, "linux-png.ppm")
            windows = os.path.join(work, "windows-png.ppm")
            if refusal is not None:
                run = subprocess.run([wine_run, args.prefix, args.windows_snapshot, "--terrain", folder, "--camera",
                                      camera, "--out", windows], capture_output=True, text=True, timeout=300)
                refused = run.returncode == 1 and run.stderr.startswith(refusal)
                print("%s: %s refused with exit code 1: %s" % ("ok" if refused else "WRONG", folder, run.stderr.strip()))
                if not refused:
                    different.append("the refusal of " + folder)
                continue
            snapshot([args.linux_snapshot], folder, camera, step, frames, linux)
            snapshot([wine_run, args.prefix, args.windows_snapshot], folder, camera, step, frames, windows)
            same = filecmp.cmp(linux, windows, shallow=False)
            print("%s: the flight from %s over %s" % ("same" if same else "DIFFERENT", camera, folder))
            if not same:
                different.append("the flight over " + folder)
        if different:
            print("FAILED: the two builds differ in " + ", ".join(different), file=sys.stderr)
            return 1
        return 0
    finally:
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
