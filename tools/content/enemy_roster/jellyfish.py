"""The jellyfish: a glassy bell trailing tentacles that glow when it charges,
box 23 x 43. Frames 27 x 49 (offsets -2, -4)."""
import math

from .common import Frame, WHITE, glow_ball, mix

BOX = (23, 43)
BELL = (206, 120, 220, 255)
BELL_LIGHT = (240, 196, 246, 255)
TENTACLE = (160, 90, 190, 255)
CHARGED = (120, 250, 255, 255)
EYE = (60, 30, 80, 255)


def jelly_frame(n, charge=0.0):
    f = Frame(BOX)
    # The bell squeezes and opens as it swims.
    squeeze = [0, 1, 2, 1][n % 4]
    tint = mix(TENTACLE, CHARGED, charge)
    for k, x in enumerate((4, 9, 14, 19)):
        points = []
        for y in range(14, 43, 3):
            sway = 2 * math.sin((y / 6.0) + n * 1.6 + k)
            points.append((x + sway, y))
        f.line(points, tint, width=2 if k % 3 == 0 else 1)
    f.ellipse((squeeze, 0, 22 - squeeze, 18), mix(BELL, CHARGED, charge * 0.5))
    f.ellipse((4 + squeeze, 2, 12, 8), BELL_LIGHT)
    f.rect((squeeze + 1, 14, 21 - squeeze, 17), tint)
    f.point(8, 11, EYE)
    f.point(14, 11, EYE)
    if charge >= 1.0:
        for x, y in ((1, 24), (21, 30), (3, 38), (19, 40)):
            f.point(x, y, WHITE)
    return f.done()


def spark_frame(n):
    return glow_ball(7, CHARGED, pulse=n)


def animations():
    return [
        ("Drift", [jelly_frame(n) for n in range(4)], 6),
        ("Charge", [jelly_frame(n, charge=1.0 if n % 2 else 0.6) for n in range(4)], 3),
        ("Spark", [spark_frame(n) for n in range(2)], 3),
    ]
