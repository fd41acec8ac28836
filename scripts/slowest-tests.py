#!/usr/bin/python3
"""Prints the slowest tests of the last CTest runs, slowest first, from each
build directory's Testing/Temporary/LastTest.log (where CTest notes every test's
time, passed or not).

    slowest-tests.py [--count N] BUILD_DIR...
"""
import argparse
import os
import re
import sys

START = re.compile(r"^\d+/\d+ Test: (\S+)$")
TIME = re.compile(r"^Test time =\s*([0-9.]+) sec$")


def test_times(log_path):
    """(seconds, name) of every test in one CTest log."""
    times, current = [], None
    with open(log_path, errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            started = START.match(line)
            if started:
                current = started.group(1)
                continue
            took = TIME.match(line)
            if took and current:
                times.append((float(took.group(1)), current))
                current = None
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("builds", nargs="+")
    options = parser.parse_args()
    rows = []
    for build in options.builds:
        log = os.path.join(build, "Testing", "Temporary", "LastTest.log")
        if os.path.exists(log):
            label = os.path.basename(os.path.normpath(build))
            rows += [(seconds, f"{label}: {name}") for seconds, name in test_times(log)]
    if not rows:
        print("No CTest timings found.")
        return 0
    rows.sort(reverse=True)
    print(f"Slowest {min(options.count, len(rows))} of {len(rows)} tests:")
    for seconds, name in rows[:options.count]:
        print(f"  {seconds:8.2f} s  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
