#!/usr/bin/python3
"""Frame cost: the route timedemo through the test level against the fill-rate
baseline, in one command.

    bench/frame_cost.py [--game build/game] [--fillrate build/bench/zx_fillrate]
                        [--compare OTHER_ZARVOXEL] [--rounds 5] [--quads 1]

Each round runs the baseline (zx_fillrate drawing QUADS full-view textured quads a
frame, blended; one by default: the level's back layer covers the view, its front
layer only small pieces) and the game's route timedemo, and with --compare also a
second game binary in the same game directory; the order of the runs alternates
from round to round, so a machine that gets busier or quieter weighs on all of
them alike. The game's frame time is printed as a ratio of the baseline's: a
machine-independent figure, smaller is cheaper. So is the processor time a frame
(all threads, the rasteriser's included), steadier than the wall-clock time on a
busy machine, and steadier still with --single-thread. Also printed per binary:
the time from start to the end of the boot, from the end of the demo to the
process's exit, and the peak resident memory.

Without a display it runs itself under xvfb-run with the end-to-end tests' screen.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))


def cpu_seconds(pid):
    """Processor time so far of all the process's threads."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def game_run(game_dir, binary, demo, audio, level="TestLevel"):
    """One timedemo in the level; returns (wall ms a frame, processor ms a frame, boot
    ms, quit ms, peak MB, the timedemo's report line). The processor time is counted
    from the end of the boot (the level is loaded by then) to the end of the demo."""
    workdir = tempfile.mkdtemp(prefix="zx-frame-cost-")
    try:
        for entry in os.listdir(game_dir):
            if entry not in ("zarvoxel", "screenshots"):
                os.symlink(os.path.join(game_dir, entry), os.path.join(workdir, entry))
        os.symlink(os.path.abspath(binary), os.path.join(workdir, "zarvoxel"))
        args = ["./zarvoxel", "-skipto", level] + ([] if audio else ["-blockaudio"]) + ["-timedemo", demo]
        start = time.monotonic()
        process = subprocess.Popen(args, cwd=workdir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        booted = ended = None
        report = None
        cpu = 0.0
        for line in process.stderr:
            text = line.decode(errors="replace")
            if booted is None and "[Post Process] Complete" in text:
                booted = time.monotonic()
                cpu = -cpu_seconds(process.pid)
            if text.startswith("Timedemo:"):
                ended = time.monotonic()
                cpu += cpu_seconds(process.pid)
                report = text
        _, status, usage = os.wait4(process.pid, 0)
        exited = time.monotonic()
        process.returncode = os.waitstatus_to_exitcode(status)
        found = report and re.search(r"(\d+) frames in ([0-9.]+) seconds", report)
        if process.returncode != 0 or not found or booted is None:
            raise RuntimeError(f"{binary}: the timedemo did not run through (exit {process.returncode})")
        frames, seconds = int(found.group(1)), float(found.group(2))
        return (1000.0 * seconds / frames, 1000.0 * cpu / frames, 1000.0 * (booted - start), 1000.0 * (exited - ended),
                usage.ru_maxrss / 1024.0, report.strip())
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def baseline_run(fillrate, quads, seconds):
    """Wall and processor milliseconds a frame of the fill-rate baseline."""
    out = subprocess.run([fillrate, "--quads", str(quads), "--seconds", str(seconds)], capture_output=True, text=True,
                         check=True).stdout
    found = re.search(r"([0-9.]+) frames/s, ([0-9.]+) ms of processor time", out)
    if not found:
        raise RuntimeError(f"the baseline printed no frame rate: {out!r}")
    return 1000.0 / float(found.group(1)), float(found.group(2))


def summary(values):
    median = statistics.median(values)
    spread = (max(values) - min(values)) / median * 100.0 if median else 0.0
    return f"{median:7.3f}  (min {min(values):.3f}, max {max(values):.3f}, spread {spread:.0f} %)"


def rerun_under_xvfb():
    """Without a display, runs this script again under xvfb-run with the end-to-end
    tests' screen and returns its exit code; with one, returns None."""
    if os.environ.get("DISPLAY") or os.environ.get("ZX_FRAME_COST_DISPLAY") == "own":
        return None
    env = dict(os.environ, ZX_FRAME_COST_DISPLAY="own")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable] + sys.argv
    return subprocess.run(command, env=env).returncode


def main():
    code = rerun_under_xvfb()
    if code is not None:
        return code
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(HERE, "..", "build", "game"), help="the game directory")
    parser.add_argument("--fillrate", default=os.path.join(HERE, "..", "build", "bench", "zx_fillrate"))
    parser.add_argument("--compare", help="a second zarvoxel binary, run in the same game directory")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--quads", type=int, default=1,
                        help="full-view quads a frame of the baseline (1: the area the back layer covers)")
    parser.add_argument("--seconds", type=float, default=3.0, help="length of a baseline run")
    parser.add_argument("--audio", action="store_true", help="run the game with sound (default: -blockaudio)")
    parser.add_argument("--single-thread", action="store_true",
                        help="Mesa's software rasteriser on one thread (LP_NUM_THREADS=0): the processor "
                             "figures vary least on a machine shared with other work")
    options = parser.parse_args()
    if options.single_thread:
        os.environ["LP_NUM_THREADS"] = "0"

    from run_e2e import PELLA_ROUTE, PELLA_ROUTE_END, route_demo

    demo_dir = tempfile.mkdtemp(prefix="zx-frame-cost-demo-")
    demo = os.path.join(demo_dir, "route.zxdemo")
    route_demo(demo, PELLA_ROUTE, [], PELLA_ROUTE_END)
    binaries = {"game": os.path.join(options.game, "zarvoxel")}
    if options.compare:
        binaries["compare"] = options.compare
    results = {name: {"ratio": [], "cpu": [], "boot": [], "quit": [], "rss": []} for name in binaries}
    baselines = []
    try:
        for round_index in range(options.rounds):
            order = ["baseline"] + list(binaries)
            if round_index % 2:
                order.reverse()
            line = [f"round {round_index + 1}:"]
            runs = {}
            for what in order:
                if what == "baseline":
                    runs[what] = baseline_run(options.fillrate, options.quads, options.seconds)
                else:
                    runs[what] = game_run(options.game, binaries[what], demo, options.audio)
            base, base_cpu = runs["baseline"]
            baselines.append(base)
            line.append(f"baseline {base:.3f} ms ({base_cpu:.3f} cpu)")
            for name in binaries:
                frame, cpu, boot, quit_ms, rss, _ = runs[name]
                results[name]["ratio"].append(frame / base)
                results[name]["cpu"].append(cpu / base_cpu)
                results[name]["boot"].append(boot)
                results[name]["quit"].append(quit_ms)
                results[name]["rss"].append(rss)
                line.append(f"{name} {frame:.3f} ms = x{frame / base:.3f} ({cpu:.3f} cpu = x{cpu / base_cpu:.3f}), "
                            f"boot {boot:.0f} ms, quit {quit_ms:.0f} ms, {rss:.0f} MB")
            print("  ".join(line), flush=True)
    finally:
        shutil.rmtree(demo_dir, ignore_errors=True)

    print(f"\n{options.rounds} rounds; baseline: {options.quads} blended full-view quads a frame, "
          f"ms a frame {summary(baselines)}")
    for name, binary in binaries.items():
        r = results[name]
        print(f"{name} ({binary}):")
        print(f"  frame time / baseline  {summary(r['ratio'])}")
        print(f"  processor time / base  {summary(r['cpu'])}")
        print(f"  boot ms                {summary(r['boot'])}")
        print(f"  quit ms                {summary(r['quit'])}")
        print(f"  peak resident MB       {summary(r['rss'])}")
    if options.compare:
        for key, what in (("ratio", "frame time"), ("cpu", "processor time")):
            speedup = statistics.median(results["compare"][key]) / statistics.median(results["game"][key])
            print(f"game against compare, {what}: x{speedup:.3f} faster (ratio of the median ratios)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
