#!/usr/bin/python3
"""tlftool build-level from the command line, with pictures the test paints.

    build_level_cli.py CASE --tool PATH/tlftool
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image

CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def picture(path, size, fill=(0, 0, 0, 0), boxes=()):
    image = Image.new("RGBA", size, fill)
    for (box, colour) in boxes:
        image.paste(colour, box)
    image.save(path)
    return path


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


@case
def builds_a_level_that_verifies(tool, work):
    back = picture(f"{work}/back.png", (100, 40), (20, 20, 60, 255))
    front = picture(f"{work}/front.png", (100, 40), boxes=[((70, 10, 75, 20), (0, 255, 0, 255))])
    clip = picture(f"{work}/clip.png", (100, 40), boxes=[((0, 30, 100, 40), (255, 255, 255, 255))])
    with open(f"{work}/spawns.txt", "w") as f:
        f.write("# enemies\nWasp 40 12\nBeetle 80 20  # on the ledge\n")
    out = f"{work}/Level.tlf"
    result = run(tool, "build-level", out, "--back", back, "--front", front, "--collision", clip,
                 "--spawns", f"{work}/spawns.txt", "--chunk", "32")
    check(result.returncode == 0, f"build-level failed: {result.stderr}")
    check(run(tool, "verify", out).returncode == 0, "the archive verifies")
    listing = run(tool, "list", out).stdout
    # 100 x 40 in 32-pixel chunks: 4 columns, 2 rows; the front layer only where it is drawn.
    for name in ("AMapInfo", "BSpawnInfo", "LB000000", "LB003001", "LC003001", "LF002000"):
        check(name in listing, f"{name} in the archive:\n{listing}")
    check("LF000000" not in listing, f"clear front chunks are left out:\n{listing}")
    check("LF002000  (rgba 5x10)" in listing, f"front chunks are trimmed to what they draw:\n{listing}")


@case
def refuses_pictures_of_different_sizes(tool, work):
    back = picture(f"{work}/back.png", (64, 64))
    clip = picture(f"{work}/clip.png", (64, 60))
    result = run(tool, "build-level", f"{work}/Level.tlf", "--back", back, "--collision", clip)
    check(result.returncode == 1, f"exit code {result.returncode}")
    check("the pictures differ in size: back 64 x 64, collision 64 x 60" in result.stderr, result.stderr)
    check(not os.path.exists(f"{work}/Level.tlf"), "nothing is written")


@case
def refuses_bad_spawn_lists_and_arguments(tool, work):
    back = picture(f"{work}/back.png", (64, 64))
    with open(f"{work}/spawns.txt", "w") as f:
        f.write("Wasp 40\n")
    result = run(tool, "build-level", f"{work}/L.tlf", "--back", back, "--collision", back, "--spawns",
                 f"{work}/spawns.txt")
    check(result.returncode == 1 and "spawn list line 1" in result.stderr, result.stderr)
    result = run(tool, "build-level", f"{work}/L.tlf", "--back", back)
    check(result.returncode == 2 and "--collision" in result.stderr, result.stderr)
    result = run(tool, "build-level", f"{work}/L.tlf", "--back", back, "--collision", back, "--chunk", "0")
    check(result.returncode == 2, result.stderr)
    result = run(tool, "build-level", f"{work}/L.tlf", "--back", f"{work}/missing.png", "--collision", back)
    check(result.returncode == 1 and "cannot read the picture" in result.stderr, result.stderr)
    check(run(tool, "build-level", "--help").returncode == 0, "--help works")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--tool", required=True)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zx-level-") as work:
        try:
            CASES[options.case](options.tool, work)
        except AssertionError as failure:
            print(f"FAIL {options.case}: {failure}", file=sys.stderr)
            return 1
    print(f"PASS {options.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
