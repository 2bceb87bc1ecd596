#!/usr/bin/env python3
# resources_present.py VERSION PROGRAM.exe...: every program carries the project's icon at 16 to 256
# pixels, its manifest and a version resource with its own name and the project's version, as
# objdump lists the resource types and windres reads the resources back.
import re
import subprocess
import sys

# Resource types: 3 icon, 14 group icon, 16 version, 24 manifest.
TYPES = {3, 14, 16, 24}
ICON_SIDES = [256, 128, 64, 48, 32, 24, 16]  # a group icon entry writes 256 as 0
MANIFEST_PARTS = ["PerMonitorV2", "<dpiAware xmlns=\"\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\"\">true/pm",
                  ">UTF-8</activeCodePage>", "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\""]


def check(condition, what):
    if not condition:
        print("FAILED: " + what, file=sys.stderr)
        sys.exit(1)
    print("ok: " + what)


def main():
    version, programs = sys.argv[1], sys.argv[2:]
    for exe in programs:
        name = re.sub(r"\.exe$", "", exe.rsplit("/", 1)[-1])
        listing = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True,
                                 check=True).stdout
        directory = listing.split("The .rsrc Resource Directory section:", 1)
        types = {int(t, 16) for t in re.findall(r"^[0-9a-f]{3}   Entry: ID: 0x([0-9a-f]+),", directory[-1], re.M)}
        check(len(directory) == 2 and types == TYPES,
              "%s: objdump -p shows icons, a group icon, a version and a manifest: %s" % (name, sorted(types)))

        rc = subprocess.run(["x86_64-w64-mingw32-windres", "-i", exe, "-O", "rc"], capture_output=True, text=True,
                            check=True).stdout
        sides = [ord(bytes(s, "ascii").decode("unicode_escape")) or 256
                 for s in re.findall(r'^\s*"(\\[0-7]{3})\1\\000\\000", 1, 32,', rc, re.M)]
        check(sides == ICON_SIDES, "%s: the icon comes at %s pixels" % (name, sides))
        for key, value in (("FileVersion", version), ("ProductVersion", version), ("OriginalFilename", name + ".exe")):
            check('VALUE "%s", "%s"' % (key, value) in rc, "%s: its version resource says %s %s" % (name, key, value))
        manifest = rc.split("1 24 /* RT_MANIFEST */", 1)[-1]
        for part in MANIFEST_PARTS:
            check(part in manifest, "%s: its manifest holds %s" % (name, part.replace('""', '"')))


if __name__ == "__main__":
    main()
