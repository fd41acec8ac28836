"""The hummingbird: an emerald hoverer with a needle beak and a blur of wings,
box 32 x 37. Frames 36 x 43 (offsets -2, -4). Faces left."""
from .common import Frame, WHITE

BOX = (32, 37)
BODY = (40, 180, 110, 255)
BODY_LIGHT = (120, 230, 160, 255)
THROAT = (230, 50, 90, 255)
WING = (200, 240, 255, 160)
BEAK = (40, 36, 44, 255)
TAIL = (30, 120, 90, 255)


def bird_frame(n, darting=False):
    f = Frame(BOX)
    if darting:
        # Wings swept back, body level, beak thrust forward.
        f.poly([(16, 14), (30, 6), (27, 16)], WING)
        f.ellipse((8, 12, 28, 24), BODY)
        f.poly([(26, 16), (32, 12 + n % 2), (32, 22 - n % 2)], TAIL)
        f.ellipse((3, 9, 14, 20), BODY)
        f.ellipse((6, 15, 13, 21), THROAT)
        f.line([(4, 14), (-2, 14)], BEAK, width=2)
        f.point(7, 12, WHITE)
        return f.done()
    # Hovering upright: wings a blur above and below, tail fanned down.
    up = n % 2 == 0
    f.poly([(16, 16), (4 if up else 28, 0 if up else 2), (28 if up else 30, 4 if up else 14)], WING)
    f.poly([(14, 24), (26, 30 if up else 34), (20, 36)], TAIL)
    f.ellipse((10, 12, 24, 32), BODY)
    f.ellipse((14, 15, 21, 22), BODY_LIGHT)
    f.ellipse((6, 6, 18, 17), BODY)
    f.ellipse((8, 12, 16, 18), THROAT)
    f.line([(7, 11), (0, 13)], BEAK, width=2)
    f.point(10, 9, WHITE)
    return f.done()


def animations():
    return [
        ("Hover", [bird_frame(n) for n in range(2)], 2),
        ("Dart", [bird_frame(n, darting=True) for n in range(2)], 3),
    ]
