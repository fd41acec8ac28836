#!/usr/bin/python3
"""Busy scene: the game's frame and tick rate with a crowd on screen, against the
fill-rate baseline, in one command.

    bench/busy_scene.py [--game build/game] [--fillrate build/bench/zx_fillrate]
                        [--rounds 3] [--ticks 1800] [--quads 4]

The BusyScene level holds some sixty of the game's creatures in one view, firing
at the heroine, in front of both level layers and two background packs. Each
round replays an idle demo there under -timedemo and runs the baseline (zx_fillrate
drawing QUADS full-view textured, blended quads a frame: by default four, the
view-sized layers of the scene - the two background packs, the back and the
front layer). Printed: frames and ticks per second, the frame time as a ratio of
the baseline's, and the most enemies and projectiles alive at once.

Without a display it runs itself under xvfb-run with the end-to-end tests' screen.
"""
import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from frame_cost import baseline_run, game_run, rerun_under_xvfb, summary  # noqa: E402

GOAL_FPS = 120.0
GOAL_RATIO = 1.3


def main():
    code = rerun_under_xvfb()
    if code is not None:
        return code
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(HERE, "..", "build", "game"), help="the game directory")
    parser.add_argument("--fillrate", default=os.path.join(HERE, "..", "build", "bench", "zx_fillrate"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--ticks", type=int, default=1800, help="length of the demo (60 ticks a second)")
    parser.add_argument("--quads", type=int, default=4, help="full-view quads a frame of the baseline")
    parser.add_argument("--seconds", type=float, default=3.0, help="length of a baseline run")
    options = parser.parse_args()

    from run_e2e import route_demo

    demo_dir = tempfile.mkdtemp(prefix="zx-busy-scene-")
    demo = os.path.join(demo_dir, "idle.zxdemo")
    route_demo(demo, [], [], options.ticks)
    binary = os.path.join(options.game, "zarvoxel")
    fps, tps, ratios, enemies, projectiles = [], [], [], [], []
    try:
        for round_index in range(options.rounds):
            order = ["baseline", "game"] if round_index % 2 == 0 else ["game", "baseline"]
            runs = {}
            for what in order:
                if what == "baseline":
                    runs[what] = baseline_run(options.fillrate, options.quads, options.seconds)
                else:
                    runs[what] = game_run(options.game, binary, demo, False, level="BusyScene")
            base, _ = runs["baseline"]
            frame, _, _, _, _, report = runs["game"]
            found = re.search(r"([0-9.]+) ticks/s, ([0-9.]+) frames/s; at most (\d+) enemies and (\d+) projectiles",
                              report)
            if not found:
                raise RuntimeError(f"the timedemo's report is not understood: {report!r}")
            tps.append(float(found.group(1)))
            fps.append(float(found.group(2)))
            enemies.append(int(found.group(3)))
            projectiles.append(int(found.group(4)))
            ratios.append(frame / base)
            print(f"round {round_index + 1}: baseline {1000.0 / base:.1f} frames/s; game {fps[-1]:.1f} frames/s, "
                  f"{tps[-1]:.1f} ticks/s, frame time x{ratios[-1]:.3f} of the baseline's, "
                  f"at most {enemies[-1]} enemies and {projectiles[-1]} projectiles", flush=True)
    finally:
        shutil.rmtree(demo_dir, ignore_errors=True)

    print(f"\n{options.rounds} rounds of {options.ticks} ticks; baseline {options.quads} blended full-view quads a frame")
    print(f"  frames/s               {summary(fps)}")
    print(f"  ticks/s                {summary(tps)}")
    print(f"  frame time / baseline  {summary(ratios)}")
    print(f"  most alive: {min(enemies)} enemies, {min(projectiles)} projectiles (lowest of the rounds)")
    fps_ok = statistics.median(fps) >= GOAL_FPS
    ratio_ok = statistics.median(ratios) <= GOAL_RATIO
    print(f"goal: >= {GOAL_FPS:.0f} frames/s: {'met' if fps_ok else 'NOT met'}; "
          f"within x{GOAL_RATIO} of the baseline: {'met' if ratio_ok else 'NOT met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
