"""The bat: hangs head down from the roof wrapped in its wings, then flies with
wings that sweep the whole height of its box, 40 x 80. Frames 44 x 86 (offsets
-2, -4)."""
from .common import Frame

BOX = (40, 80)
FUR = (86, 60, 110, 255)
FUR_LIGHT = (130, 100, 160, 255)
WING = (60, 40, 80, 255)
WING_SKIN = (150, 90, 140, 255)
EYE = (255, 70, 90, 255)
FANG = (250, 248, 240, 255)


def hang_frame(n):
    f = Frame(BOX)
    sway = [0, 1, 0, -1][n % 4]
    # Feet gripping the roof, a long sinewy hang, the wrapped body, ears at the bottom.
    f.line([(18, 0), (20 + sway, 20)], FUR, width=2)
    f.line([(22, 0), (20 + sway, 20)], FUR, width=2)
    f.ellipse((6 + sway, 18, 34 + sway, 66), WING)
    f.ellipse((12 + sway, 24, 28 + sway, 58), WING_SKIN)
    f.ellipse((12 + sway, 54, 28 + sway, 72), FUR)
    f.poly([(13 + sway, 70), (11 + sway, 79), (17 + sway, 71)], FUR)
    f.poly([(27 + sway, 70), (29 + sway, 79), (23 + sway, 71)], FUR)
    if n % 4 != 3:
        f.point(16 + sway, 60, EYE)
        f.point(24 + sway, 60, EYE)
    return f.done()


def flap_frame(n):
    f = Frame(BOX)
    phase = [0, 1, 2, 1][n % 4]
    # Wing tips: up high, level, down low.
    tip = [2, 36, 74][phase]
    for side in (-1, 1):
        x_out = 20 + side * 20
        f.poly([(20, 34), (x_out, tip), (20 + side * 12, (tip + 40) // 2 + 6), (20, 50)], WING)
        f.poly([(20, 38), (20 + side * 14, (tip + 38) // 2), (20, 46)], WING_SKIN)
    f.ellipse((12, 28, 28, 54), FUR)
    f.ellipse((15, 31, 25, 40), FUR_LIGHT)
    f.poly([(13, 30), (12, 21), (18, 28)], FUR)
    f.poly([(27, 30), (28, 21), (22, 28)], FUR)
    f.point(16, 35, EYE)
    f.point(23, 35, EYE)
    f.point(18, 41, FANG)
    f.point(22, 41, FANG)
    return f.done()


def animations():
    return [
        ("Hang", [hang_frame(n) for n in range(4)], 10),
        ("Flap", [flap_frame(n) for n in range(4)], 3),
    ]
