"""The terrorsprite: a spiky little imp with ragged wings, a wide grin and eyes
that burn brighter as it strikes, box 25 x 27. Frames 29 x 33 (offsets -2, -4)."""
from .common import Frame

BOX = (25, 27)
SKIN = (70, 40, 90, 255)
SKIN_LIGHT = (120, 80, 150, 255)
WING = (160, 40, 70, 255)
EYE = (255, 230, 60, 255)
EYE_HOT = (255, 255, 220, 255)
GRIN = (250, 248, 240, 255)


def sprite_frame(n, striking=False):
    f = Frame(BOX)
    up = [0, 4, 8][n % 3]
    # Ragged wings behind, beating.
    for side in (-1, 1):
        x0 = 12 + side * 4
        f.poly([(x0, 12), (12 + side * 13, up), (12 + side * 11, 10 + up // 2), (12 + side * 13, 16),
                (x0, 16)], WING)
    # Spiky head-body, horns and a pointed tail.
    f.ellipse((4, 6, 21, 23), SKIN)
    f.ellipse((7, 8, 14, 13), SKIN_LIGHT)
    f.poly([(6, 8), (3, 0), (10, 6)], SKIN)
    f.poly([(19, 8), (22, 0), (15, 6)], SKIN)
    f.poly([(12, 21), (16, 27), (10, 24)], SKIN)
    eye = EYE_HOT if striking else EYE
    f.rect((7, 11, 10, 13), eye)
    f.rect((14, 11, 17, 13), eye)
    f.poly([(7, 16), (18, 16), (12, 20)], GRIN)
    return f.done()


def animations():
    return [
        ("Flit", [sprite_frame(n) for n in range(3)], 3),
        ("Strike", [sprite_frame(n, striking=True) for n in range(3)], 2),
    ]
