#!/usr/bin/env python3
# packages_wine.py -- the Windows packages that `make package` builds: the zip holds the three
# programs, stripped, and the README, and nothing else; the installer, run silently under wine into
# a folder of the test's choosing, installs them with a Start-menu entry that flies over the default
# terrain, the installed flyover.exe runs, and its uninstaller, run silently too, leaves the prefix's
# files and registry as they were before.
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from e2e_support import Failure, check  # noqa: E402

PROGRAMS = ["flyover.exe", "flyover-gen.exe", "flyover-snapshot.exe"]
TARGET = "flyover-test"  # C:\flyover-test: NSIS takes /D= unquoted, so the name has no space
KEYS = [r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\flyover", r"HKLM\Software\flyover"]


def wine(wine_run, prefix, *args, **kwargs):
    return subprocess.run([wine_run, prefix, *args], capture_output=True, timeout=300, **kwargs)


def files_of(drive):
    """Every file and folder of the prefix's drive C, but the temporary folders the system keeps."""
    found = set()
    for root, dirs, names in os.walk(drive):
        for name in dirs + names:
            path = os.path.relpath(os.path.join(root, name), drive)
            if not re.search(r"(^|/)(temp|Temp)(/|$)", path):
                found.add(path)
    return found


def key_exists(wine_run, prefix, key):
    return wine(wine_run, prefix, "reg", "query", key).returncode == 0


def check_zip(path, version):
    top = "flyover-%s-win64/" % version
    with zipfile.ZipFile(path) as archive:
        names = sorted(n for n in archive.namelist() if not n.endswith("/"))
        check(names == sorted(top + n for n in PROGRAMS + ["README.txt"]),
              "the zip holds the three programs and the README, and nothing else: %s" % names)
        unpacked = tempfile.mkdtemp(prefix="flyover-zip-")
        try:
            archive.extractall(unpacked)
            for name in PROGRAMS:
                symbols = subprocess.run(["x86_64-w64-mingw32-nm", os.path.join(unpacked, top, name)],
                                         capture_output=True, text=True)
                check("no symbols" in symbols.stderr, name + " in the zip is stripped")
        finally:
            shutil.rmtree(unpacked)


def install_and_uninstall(wine_run, prefix, installer, version):
    wine(wine_run, prefix, "cmd", "/c", "exit", check=True)  # the prefix exists before it is looked at
    drive = os.path.join(prefix, "drive_c")
    folder = os.path.join(drive, TARGET)
    shutil.rmtree(folder, ignore_errors=True)
    for key in KEYS:
        wine(wine_run, prefix, "reg", "delete", key, "/f")  # a run stopped half way left them
    before = files_of(drive)

    installed = wine(wine_run, prefix, installer, "/S", "/D=C:\\" + TARGET)
    check(installed.returncode == 0, "the installer runs silently (exit code %d)" % installed.returncode)
    check(sorted(os.listdir(folder)) == sorted(PROGRAMS + ["README.txt", "Uninstall.exe"]),
          "it installs the programs, the README and the uninstaller into C:\\" + TARGET)
    entries = glob.glob(os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                                     "*", "Flyover.lnk"))
    check(len(entries) == 1, "it adds the Start-menu entry Flyover")
    link = open(entries[0], "rb").read()
    check(("C:\\%s\\flyover.exe" % TARGET).encode() in link and "--default".encode("utf-16-le") in link,
          "the entry starts flyover.exe --default")
    check(key_exists(wine_run, prefix, KEYS[0]), "Windows lists it among the installed programs")

    run = wine(wine_run, prefix, "C:\\%s\\flyover.exe" % TARGET, "--version", text=True)
    check(run.returncode == 0 and run.stdout.strip() == "flyover " + version,
          "the installed flyover.exe --version says: " + run.stdout.strip())

    # The uninstaller copies itself to the temporary folder and runs from there, so that it can
    # remove itself: the call returns before the work is done.
    wine(wine_run, prefix, "C:\\%s\\Uninstall.exe" % TARGET, "/S", check=True)
    deadline = time.monotonic() + 60
    while os.path.exists(folder) and time.monotonic() < deadline:
        time.sleep(0.2)
    left = files_of(drive) ^ before
    check(not left, "uninstalled, nothing is left on drive C: %s" % sorted(left))
    check(not any(key_exists(wine_run, prefix, key) for key in KEYS), "nor in the registry")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--prefix", required=True, help="the wine prefix of this test")
    args = parser.parse_args()
    config = os.path.join(args.windows_build, "CPackConfig.cmake")
    if not os.path.exists(config):
        print("no %s: configure the Windows build with `make windows` first" % config)
        return 77  # skipped
    wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run")
    out = tempfile.mkdtemp(prefix="flyover-packages-")
    try:
        subprocess.run([args.cpack, "--config", config, "-B", out], check=True, stdout=subprocess.DEVNULL,
                       timeout=300)
        check_zip(os.path.join(out, "flyover-%s-win64.zip" % args.version), args.version)
        install_and_uninstall(wine_run, os.path.abspath(args.prefix),
                              os.path.join(out, "flyover-%s-win64.exe" % args.version), args.version)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        subprocess.run([wine_run, args.prefix, "--stop"], timeout=60)
        shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
