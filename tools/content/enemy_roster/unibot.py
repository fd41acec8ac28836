"""The unibot: a pony-headed robot balanced on one big wheel, with a horn that
charges and fires bolts, box 52 x 65. Frames 56 x 71 (offsets -2, -4). Faces left."""
from PIL import ImageDraw

from .common import Frame, WHITE, canvas, finish, mix, wheel

BOX = (52, 65)
METAL = (190, 196, 226, 255)
METAL_DARK = (120, 126, 170, 255)
MANE = (240, 100, 200, 255)
HORN = (255, 230, 140, 255)
HORN_HOT = (255, 255, 255, 255)
GLOW = (140, 255, 250, 255)
EYE = (80, 240, 255, 255)
TYRE = (50, 50, 62, 255)
HUB = (200, 200, 210, 255)


def unibot_frame(n, charge=0.0):
    f = Frame(BOX)
    lean = [0, 1, 0, -1][n % 4]
    # The wheel below, its fork up into the body.
    wheel(f, 28, 54, 10, TYRE, HUB, n)
    f.rect((26, 36, 30, 54), METAL_DARK)
    # Barrel body leaning with the balance.
    f.ellipse((16 + lean, 22, 42 + lean, 42), METAL)
    f.rect((18 + lean, 34, 40 + lean, 37), METAL_DARK)
    # Pony head out front (left), mane behind, horn forward and up.
    f.ellipse((6 + lean, 8, 30 + lean, 26), METAL)
    f.ellipse((0 + lean, 14, 14 + lean, 25), METAL)
    f.poly([(24 + lean, 8), (38 + lean, 14), (34 + lean, 28), (26 + lean, 20)], MANE)
    f.poly([(20 + lean, 6), (22 + lean, 0), (25 + lean, 8)], METAL_DARK)
    f.rect((11 + lean, 13, 15 + lean, 16), EYE)
    f.point(3 + lean, 20, METAL_DARK)
    horn = mix(HORN, HORN_HOT, charge)
    f.poly([(8 + lean, 10), (0 + lean, -2), (13 + lean, 8)], horn)
    if charge > 0:
        r = 1 + 3 * charge
        f.ellipse((lean - r, -2 - r, lean + r, -2 + r), GLOW)
    return f.done()


def bolt_frame(n):
    image = canvas((24, 8))
    d = ImageDraw.Draw(image)
    d.ellipse((1, 1, 22, 6), fill=GLOW)
    d.line([(4, 4), (20, 4)], fill=WHITE)
    if n % 2:
        d.point((2, 2), fill=WHITE)
        d.point((21, 5), fill=WHITE)
    return finish(image)


def animations():
    return [
        ("Roll", [unibot_frame(n) for n in range(4)], 4),
        ("Charge", [unibot_frame(n % 2, charge=(n + 1) / 4) for n in range(4)], 6),
        ("Bolt", [bolt_frame(n) for n in range(2)], 3),
    ]
