"""The angler pony: a long sea-pony with a horse's head, a fish's body and
tail, and a stalk over its brow dangling a glowing bait before its face, box
81 x 36. Frames 85 x 46 (offsets -2, -8): the stalk rises above the box."""
import math

from .common import Frame, WHITE, mix

BOX = (81, 36)
MARGIN = (2, 8, 2, 2)
SCALE = (40, 90, 130, 255)
SCALE_LIGHT = (80, 150, 190, 255)
BELLY = (150, 210, 200, 255)
FIN = (240, 120, 60, 255)
MANE = (240, 120, 60, 255)
STALK = (30, 60, 90, 255)
BAIT = (255, 250, 150, 255)
BAIT_DIM = (210, 170, 60, 255)
EYE = (255, 240, 120, 255)
TEETH = (250, 248, 240, 255)
MOUTH = (60, 10, 30, 255)


def angler_frame(n, lunge=False):
    f = Frame(BOX, MARGIN)
    wave = math.sin(n * math.pi / 2)
    # Tail fin to the right, flicking.
    tail = 2 * wave if not lunge else 4 * (1 if n % 2 else -1)
    f.poly([(70, 18), (81, 6 + tail), (78, 18), (81, 32 + tail)], FIN)
    # Body: long, tapering to the tail, pale belly.
    f.ellipse((20, 8, 76, 32), SCALE)
    f.ellipse((26, 20, 70, 32), BELLY)
    f.ellipse((30, 10, 56, 17), SCALE_LIGHT)
    f.poly([(42, 9), (52, 0), (58, 10)], FIN)
    # Horse head at the left, mane along the neck.
    f.poly([(22, 6), (36, 2), (40, 12), (26, 14)], MANE)
    f.ellipse((6, 4, 32, 28), SCALE)
    f.ellipse((0, 12, 18, 30), SCALE)
    if lunge:
        f.poly([(0, 20), (12, 18), (12, 30), (0, 32)], MOUTH)
        for x in (2, 6, 10):
            f.poly([(x, 20), (x + 2, 20), (x + 1, 23)], TEETH)
            f.poly([(x, 31), (x + 2, 31), (x + 1, 28)], TEETH)
    else:
        f.line([(1, 24), (10, 24)], MOUTH)
    f.ellipse((12, 10, 18, 16), EYE)
    f.point(14, 12, MOUTH)
    # Stalk up from the brow, curving forward, the bait hanging off its end.
    sway = 0 if lunge else round(wave)
    stalk = [(16, 6), (12, -2), (4, -6), (-1 + sway, -2)]
    f.line(stalk, STALK, width=2)
    glow = 1.0 if lunge else [0.2, 0.6, 1.0, 0.6][n % 4]
    bait = mix(BAIT_DIM, BAIT, glow)
    r = 2 + glow * 1.5
    bx, by = -1 + sway, 2
    f.ellipse((bx - r + 1, by - r, bx + r + 1, by + r), bait)
    f.point(bx + 1, by - 1, WHITE)
    return f.done()


def animations():
    return [
        ("Lure", [angler_frame(n) for n in range(4)], 7),
        ("Lunge", [angler_frame(n, lunge=True) for n in range(2)], 3),
    ]
