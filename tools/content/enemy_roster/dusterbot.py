"""The dusterbot: a dome-topped cleaning robot on two wheels, waving a feather
duster on a jointed arm, box 37 x 28. Frames 41 x 34 (offsets -2, -4)."""
from PIL import ImageDraw

from .common import Frame, canvas, finish, wheel

BOX = (37, 28)
BODY = (220, 224, 232, 255)
BODY_SHADE = (160, 168, 186, 255)
DOME = (90, 200, 230, 255)
EYE = (255, 90, 60, 255)
ARM = (90, 96, 110, 255)
FEATHER = (250, 120, 170, 255)
FEATHER_LIGHT = (255, 200, 110, 255)
TYRE = (50, 50, 60, 255)
HUB = (170, 170, 180, 255)
DUST = (200, 190, 170, 220)
DUST_LIGHT = (236, 228, 210, 220)


def duster_frame(n, sweeping=False):
    f = Frame(BOX)
    # Arm from the top of the body out to the front (left), the duster swinging.
    if sweeping:
        tip = [(0, 26), (-1, 16), (2, 6), (-1, 16)][n % 4]
    else:
        tip = [(4, 2), (6, 0), (4, 2), (2, 1)][n % 4]
    f.line([(18, 8), (10, 6), (tip[0] + 3, tip[1] + 3)], ARM, width=2)
    f.ellipse((tip[0] - 2, tip[1] - 2, tip[0] + 7, tip[1] + 7), FEATHER)
    f.ellipse((tip[0] + 1, tip[1] + 1, tip[0] + 4, tip[1] + 4), FEATHER_LIGHT)
    # Body and dome.
    f.rect((8, 10, 34, 23), BODY)
    f.rect((8, 19, 34, 23), BODY_SHADE)
    f.ellipse((12, 2, 32, 18), DOME)
    f.rect((12, 10, 32, 12), BODY)
    f.rect((14, 6, 18, 9), EYE)
    # Two wheels.
    for x in (13, 29):
        wheel(f, x, 24, 4, TYRE, HUB, n)
    return f.done()


def dust_frame(n):
    image = canvas((14, 12))
    d = ImageDraw.Draw(image)
    for k, (x, y, r) in enumerate(((4, 7, 4), (9, 6, 4), (7, 3 + n % 2, 3))):
        d.ellipse((x - r, y - r, x + r, y + r), fill=DUST if k % 2 else DUST_LIGHT)
    return finish(image)


def animations():
    return [
        ("Scoot", [duster_frame(n) for n in range(4)], 4),
        ("Sweep", [duster_frame(n, sweeping=True) for n in range(4)], 3),
        ("Dust", [dust_frame(n) for n in range(2)], 6),
    ]
