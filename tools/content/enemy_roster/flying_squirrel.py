"""The flying squirrel: perches with its skin folded, glides spread out like a
kite, and scurries on the ground, box 32 x 32. Frames 36 x 38 (offsets -2, -4)."""
from .common import Frame, WHITE

BOX = (32, 32)
FUR = (150, 130, 110, 255)
FUR_LIGHT = (220, 205, 180, 255)
SKIN = (120, 100, 86, 255)
EYE = (30, 24, 30, 255)
NOSE = (230, 120, 140, 255)


def head(f, x, y):
    f.ellipse((x, y, x + 11, y + 10), FUR)
    f.poly([(x + 3, y + 1), (x + 4, y - 3), (x + 6, y + 1)], FUR)
    f.ellipse((x + 2, y + 3, x + 6, y + 7), EYE)
    f.point(x + 3, y + 4, WHITE)
    f.point(x, y + 6, NOSE)


def perch_frame(n):
    f = Frame(BOX)
    # Sitting up, tail curled over the back.
    f.ellipse((18, 4 + n % 2, 31, 28), FUR)
    f.ellipse((8, 12, 24, 32), FUR)
    f.ellipse((11, 17, 19, 30), FUR_LIGHT)
    head(f, 5, 4 - n % 2)
    return f.done()


def glide_frame(n):
    f = Frame(BOX)
    lift = n % 2
    # Skin stretched between the four limbs, a flat kite; tail streaming behind.
    f.poly([(2, 8 + lift), (30, 8 - lift), (30, 26 + lift), (2, 26 - lift)], SKIN)
    f.rect((24, 14, 32, 18), FUR)
    f.ellipse((6, 10, 26, 24), FUR)
    f.ellipse((10, 14, 22, 21), FUR_LIGHT)
    head(f, 0, 11)
    return f.done()


def run_frame(n):
    f = Frame(BOX)
    stretch = n % 2
    f.ellipse((20, 8, 32, 22), FUR)
    f.ellipse((6 - stretch * 2, 16, 28 + stretch * 2, 30), FUR)
    f.ellipse((10, 21, 22, 29), FUR_LIGHT)
    f.line([(8, 28), (4 - stretch * 3, 32)], FUR, width=2)
    f.line([(24, 28), (28 + stretch * 3, 32)], FUR, width=2)
    head(f, 1, 12)
    return f.done()


def animations():
    return [
        ("Perch", [perch_frame(n) for n in range(2)], 16),
        ("Glide", [glide_frame(n) for n in range(2)], 6),
        ("Run", [run_frame(n) for n in range(2)], 4),
    ]
