"""The flamingo bot: a pink robot flamingo on one long jointed leg with a
riveted S-neck, box 45 x 90. Frames 49 x 96 (offsets -2, -4). Faces left."""
from PIL import ImageDraw

from .common import Frame, WHITE, canvas, finish

BOX = (45, 90)
PINK = (250, 130, 170, 255)
PINK_DARK = (200, 80, 130, 255)
PINK_LIGHT = (255, 190, 210, 255)
LEG = (120, 110, 130, 255)
BEAK = (40, 36, 44, 255)
BEAK_TIP = (250, 200, 120, 255)
EYE = (60, 230, 255, 255)
RIVET = (255, 230, 240, 255)


def flamingo_frame(n, pose="stand"):
    f = Frame(BOX)
    bob = [0, 1, 0, 1][n % 4] if pose == "stand" else 0
    body_y = 40 + bob
    # Leg: straight down when standing, tucked up in a hop.
    if pose == "hop":
        f.line([(26, body_y + 16), (34, body_y + 28), (26, body_y + 34)], LEG, width=3)
    else:
        f.line([(26, body_y + 16), (26, 89)], LEG, width=3)
        f.line([(20, 89), (32, 89)], LEG, width=2)
        f.line([(26, body_y + 16), (32, body_y + 24), (28, body_y + 30)], LEG, width=2)
    # Body, wing plate and tail.
    f.ellipse((14, body_y, 44, body_y + 22), PINK)
    # A folded wing: a plate swept back to a point past the tail.
    f.poly([(20, body_y + 5), (34, body_y + 3), (45, body_y + 1), (38, body_y + 13), (24, body_y + 14)], PINK_DARK)
    f.line([(24, body_y + 9), (42, body_y + 4)], RIVET)
    # The neck: an S up from the front of the body to the head; a peck throws it forward.
    if pose == "peck":
        neck = [(18, body_y + 4), (10, body_y - 4), (6, body_y - 10), (4, body_y - 14)]
        head = (0, body_y - 22)
    else:
        neck = [(18, body_y + 4), (12, body_y - 6), (18, body_y - 18), (16, body_y - 30), (12, body_y - 34)]
        head = (6, body_y - 40)
    f.line(neck, PINK, width=5)
    f.line(neck, PINK_LIGHT, width=1)
    hx, hy = head
    f.ellipse((hx, hy, hx + 12, hy + 10), PINK)
    f.point(hx + 4, hy + 3, EYE)
    f.point(hx + 5, hy + 3, EYE)
    # The bent beak, pointing down-left.
    f.poly([(hx + 1, hy + 4), (hx - 2, hy + 12), (hx + 5, hy + 8)], BEAK)
    f.point(hx - 1, hy + 10, BEAK_TIP)
    return f.done()


def feather_frame(n):
    image = canvas((14, 7))
    d = ImageDraw.Draw(image)
    d.polygon([(1, 3), (10, 0 + n % 2), (13, 3), (10, 6 - n % 2)], fill=PINK)
    d.line([(1, 3), (13, 3)], fill=WHITE)
    return finish(image)


def animations():
    return [
        ("Stand", [flamingo_frame(n) for n in range(4)], 10),
        ("Hop", [flamingo_frame(n, pose="hop") for n in range(2)], 6),
        ("Peck", [flamingo_frame(0, pose="peck"), flamingo_frame(1, pose="peck")], 6),
        ("Feather", [feather_frame(n) for n in range(2)], 4),
    ]
