"""The squirrel bomber: a squirrel in goggles flying a little propeller plane,
box 36 x 20. Frames 40 x 28 (offsets -2, -6): its bushy tail curls above. Drops
acorn bombs."""
from .common import Frame, glow_ball
from PIL import ImageDraw

from .common import canvas, finish

BOX = (36, 20)
MARGIN = (2, 6, 2, 2)
PLANE = (200, 60, 50, 255)
PLANE_LIGHT = (240, 120, 100, 255)
WING = (240, 220, 170, 255)
FUR = (170, 100, 50, 255)
FUR_LIGHT = (220, 160, 100, 255)
GOGGLE = (120, 220, 255, 255)
PROP = (220, 220, 230, 255)
ACORN = (150, 96, 44, 255)
CAP = (96, 64, 36, 255)


def bomber_frame(n, open_bay=False):
    f = Frame(BOX, MARGIN)
    # Tail curling up behind the pilot.
    f.ellipse((20, -6, 30, 6), FUR)
    f.ellipse((22, -4, 28, 2), FUR_LIGHT)
    # Pilot's head over the cockpit.
    f.ellipse((11, -2, 21, 8), FUR)
    f.ellipse((12, 1, 16, 4), GOGGLE)
    f.poly([(17, -2), (19, -5), (20, 0)], FUR)
    # Fuselage, wing, tail fin.
    f.ellipse((3, 5, 35, 15), PLANE)
    f.rect((8, 7, 30, 8), PLANE_LIGHT)
    f.poly([(30, 6), (35, 0), (36, 10)], PLANE)
    f.rect((10, 10, 26, 13), WING)
    if open_bay:
        f.ellipse((15, 13, 21, 19), ACORN)
    # Propeller at the nose: a blade turning through three angles.
    blade = [(0, -6, 0, 6), (-1, -3, 1, 3), (0, -1, 0, 1)][n % 3]
    f.line([(1 + blade[0], 10 + blade[1]), (1 + blade[2], 10 + blade[3])], PROP, width=2)
    f.circle(2, 10, 1, PLANE_LIGHT)
    return f.done()


def acorn_frame(n):
    image = canvas((10, 12))
    d = ImageDraw.Draw(image)
    d.ellipse((1, 3, 8, 11), fill=ACORN)
    d.rectangle((1, 2, 8, 5), fill=CAP)
    d.line([(5, 0), (5 + n % 2, 2)], fill=CAP)
    d.point((3, 6), fill=(210, 160, 100, 255))
    return finish(image)


def animations():
    return [
        ("Fly", [bomber_frame(n) for n in range(3)], 2),
        ("Drop", [bomber_frame(n, open_bay=True) for n in range(3)], 2),
        ("Acorn", [acorn_frame(n) for n in range(2)], 6),
    ]
