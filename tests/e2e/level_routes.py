#!/usr/bin/python3
"""Route demos through the game's levels: each level is played from its start
to its goal by a demo, once in real time (-playdemo) and once as fast as it
goes (-timedemo). Both runs must reach the goal - the next map loads, or after
the last level the thanks scene shows - with no script error or missing file
in the trace, and stand at the same places.

    level_routes.py LEVEL --game BUILD/game --xclose PATH/zx_xclose
"""
import argparse
import sys

import run_e2e as e2e


def shots_every(period, first, end):
    return [(t, f"at{t}") for t in range(first, end, period)]


def taps(control, ticks, length=3):
    return [(t, t + length, [control]) for t in ticks]


# Each route: (segments, end tick). Segments hold controls from their first tick
# up to their end tick; the heroine can move from about tick 180, after she has
# teleported in. Every level but the last leads to the next map.
LAST_LEVEL = "Fortress"
ROUTES = {
    # Hop the step and shoot the tick, jump the pit; down from the plateau,
    # shoot the hummingbird hovering ahead, stand and shoot the flying squirrel
    # gliding down at her, walk under the ledges and jump the two small pits;
    # stand and shoot the springer as it bounds in, then jump-shoot the
    # dragonfly down from its patrol; jump the spikes (the butterfly knocks her
    # back, so again), climb the slope to the goal.
    "Meadow": ([(100, 622, ["Right"]), (700, 1060, ["Right"]), (1120, 1202, ["Right"]), (1370, 1790, ["Right"]),
                (250, 268, ["Jump"]), (383, 401, ["Jump"]), (951, 967, ["Jump"]), (990, 1007, ["Jump"]),
                (1226, 1242, ["Jump"]), (1268, 1284, ["Jump"]), (1310, 1326, ["Jump"]), (1466, 1482, ["Jump"]),
                (1527, 1543, ["Jump"])]
               + taps("Shoot", list(range(280, 520, 10)) + list(range(560, 1700, 10))), 1790),
    # Shoot the tick on the way to the ladder, climb it and shoot the unibot at
    # the foot of the shaft from its top, hopping over its bolt; under the
    # floating wall, ten wall kicks up the shaft, onto the wall, stop and shoot
    # the bat down as it swoops (hopping to meet it); a little further on, hop
    # and shoot the squirrel bomber and the terrorsprite as they come in from
    # the right, then leap onto the long ladder (clear of a wasp's sting), up it
    # and along the top ledge.
    "Skyline": ([(100, 250, ["Right"]), (330, 420, ["Up"]), (468, 484, ["Jump"]),
                 (540, 640, ["Right"]), (620, 636, ["Jump"])]
                + [(640 + 24 * k, 664 + 24 * k, ["Left" if k % 2 == 0 else "Right"]) for k in range(10)]
                + [(642 + 24 * k, 652 + 24 * k, ["Jump"]) for k in range(11)]
                + [(880, 902, ["Right"]), (930, 946, ["Jump"]), (970, 986, ["Jump"]),
                   (1000, 1030, ["Right"]), (1040, 1056, ["Jump"]), (1080, 1096, ["Jump"]),
                   (1110, 1155, ["Right"]), (1146, 1162, ["Jump"]), (1162, 1205, ["Up"]), (1205, 1360, ["Right"])]
                + taps("Shoot", list(range(180, 300, 10)) + list(range(425, 470, 10)) + list(range(500, 540, 10))
                       + list(range(890, 1000, 5)) + list(range(1030, 1110, 5))),
                1360),
    # Stop at the pit to shoot the killbot down, onto the ferry and across,
    # shoot the dusterbot and wait for the drill jumper's hops to bring it into
    # the shots, through the works door, into the mech and on it over the
    # block; climb out past it, shoot the tank on its ledge, hop up and shoot
    # the wheelbot rolling at her on the way to the far wall.
    "Foundry": ([(190, 290, ["Right"]), (390, 431, ["Right"]), (580, 630, ["Right"]), (720, 1140, ["Right"]),
                 (1100, 1103, ["Jump"]), (1140, 1155, ["Up"]), (1145, 1148, ["Jump"]), (1160, 1180, ["Right"]),
                 (1250, 1420, ["Right"]), (1262, 1278, ["Jump"])]
                + taps("Shoot", list(range(250, 390, 10)) + list(range(560, 800, 10)) + list(range(1160, 1400, 10))),
                1420),
    # Through the ice cave: shoot the earthbot, jump and shoot the first ice
    # mass down from its low roof, wait for the snapbloom to open and shoot it,
    # jump and shoot the second ice mass, then on over the ice (the axepony
    # meets her shots there); jump the pit at the end of the ice and the spikes
    # at the end of the belt, then hop from island to island across the last
    # pit without stopping.
    "Glacier": ([(100, 280, ["Right"]), (330, 395, ["Right"]), (400, 416, ["Jump"]), (440, 456, ["Jump"]),
                 (480, 510, ["Right"]), (660, 700, ["Right"]), (705, 721, ["Jump"]), (745, 761, ["Jump"]),
                 (785, 801, ["Jump"]), (830, 1660, ["Right"]), (1035, 1051, ["Jump"]), (1157, 1173, ["Jump"]),
                 (1395, 1411, ["Jump"]), (1435, 1451, ["Jump"]), (1473, 1489, ["Jump"])]
                + taps("Shoot", range(200, 1630, 10)), 1660),
    # Stop at the shallow pool and shoot the wading flamingo, hop out of the
    # pool and over the rock into the deep one; stand on its floor shooting
    # while the angler pony lunges, walk on through the jellyfish and the
    # electrishrimp, jump onto the shelf and up the bank, then from rock to
    # rock over the spiked pool.
    "Reef": ([(100, 225, ["Right"]), (310, 490, ["Right"]), (415, 435, ["Jump"]), (600, 1240, ["Right"]),
              (745, 765, ["Jump"]), (787, 803, ["Jump"]), (889, 905, ["Jump"]), (929, 941, ["Jump"]),
              (957, 969, ["Jump"]), (985, 997, ["Jump"]), (1013, 1025, ["Jump"])]
             + taps("Shoot", range(200, 1200, 10)), 1240),
    # Jump the spikes, climb the rampart (no shooting on the ladder), dash-jump
    # the pit at the end of the belt, ten wall kicks up the chimney; stop on top
    # to shoot the great blight down, on over the icy bridge, shoot the sentinel
    # and hop its pedestal, shoot the duo shooter in the hall and walk into the
    # boss door. In the boss room stand and shoot the equiterra, jumping each
    # ball of fire it spits; once it has burnt out, on to the far end.
    "Fortress": ([(100, 375, ["Right"]), (258, 272, ["Jump"]), (326, 342, ["Jump"]), (375, 480, ["Up"]),
                  (480, 780, ["Right"]), (662, 680, ["Dash"]), (664, 680, ["Jump"]), (760, 776, ["Jump"])]
                 + [(780 + 24 * k, 804 + 24 * k, ["Left" if k % 2 == 0 else "Right"]) for k in range(10)]
                 + [(782 + 24 * k, 792 + 24 * k, ["Jump"]) for k in range(11)]
                 + [(1020, 1060, ["Right"]), (1150, 1700, ["Right"]), (1400, 1416, ["Jump"])]
                 + [(t, t + 16, ["Jump"]) for t in (1830, 1990, 2130, 2290, 2430, 2590)] + [(2660, 2800, ["Right"])]
                 + taps("Shoot", list(range(200, 370, 10)) + list(range(490, 750, 10)) + list(range(1030, 2640, 10))),
                 2840),
    # The bonus level drawn in Tiled: onto the step and straight on over the
    # pit, stop there to shoot the tick crawling in, then on under the ledge,
    # shooting the second tick, past the ladder to the flag.
    "Orchard": ([(100, 305, ["Right"]), (210, 228, ["Jump"]), (262, 280, ["Jump"]), (380, 640, ["Right"])]
                + taps("Shoot", range(180, 600, 10)), 640),
}


def play(options, level, mode):
    segments, end = ROUTES[level]
    game = e2e.Game(options, [])
    demo = game.path("route.zxdemo")
    e2e.route_demo(demo, segments, shots_every(100, 200, end) + [(end - 1, "over")], end)
    game.args = ["-skipto", level, "-blockaudio", mode, demo]
    try:
        e2e.check(game.run_until_exit(timeout=150) == 0, f"{level} {mode}: exit code 0")
        err = game.stderr()
        e2e.clean_trace(err)
        if level == LAST_LEVEL:
            # The level is over: no heroine to stand anywhere, the thanks scene drawn.
            e2e.check("over" not in e2e.pella_positions(err), f"{level} {mode}: the level ended:\n{err}")
            e2e.check(e2e.colourful(game.path("screenshots/over.png")), "the thanks scene is drawn")
        else:
            e2e.check(err.count("[LoadMapFile] Done") >= 2, f"{level} {mode}: the goal leads to the next map:\n{err}")
        return e2e.pella_positions(err)
    finally:
        game.cleanup()


def main():
    code = e2e.rerun_on_own_display()
    if code is not None:
        return code
    parser = argparse.ArgumentParser()
    parser.add_argument("level", choices=sorted(ROUTES))
    parser.add_argument("--game", required=True)
    parser.add_argument("--xclose", required=True)
    options = parser.parse_args()
    try:
        real_time = play(options, options.level, "-playdemo")
        fast = play(options, options.level, "-timedemo")
        e2e.check(real_time == fast, f"the same places in both runs:\n{real_time}\n{fast}")
    except AssertionError as fault:
        print(f"FAILED: {fault}", file=sys.stderr)
        return 1
    print(f"{options.level}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
