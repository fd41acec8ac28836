"""The electrishrimp: a curled, glowing shrimp the size of a cart wheel, 62 x 62.
Coral shell plates, a fanned tail, long feelers and paddling legs; when it
charges, arcs crackle over its shell before it looses a ring of sparks."""
import math

from . import common_s as c

BOX = (62, 62)
COLOURS = {"shell": (246, 120, 110, 255), "belly": (255, 200, 170, 255), "leg": (200, 80, 90, 255),
           "eye": (20, 20, 30, 255), "feeler": (255, 170, 150, 255), "arc": (140, 240, 255, 255),
           "arc_core": (255, 255, 255, 255), "glow": (90, 180, 255, 255)}


def body(n, charging):
    image, d = c.canvas(c.frame_size(BOX))
    bob = [0, 1, 2, 1][n % 4]
    # Tail fan at the back (right), flicking.
    flick = [0, 2, 4, 2][n % 4]
    d.polygon([(50, 40 + bob), (64, 30 + bob - flick), (65, 44 + bob), (62, 56 + bob + flick)], fill=COLOURS["shell"])
    d.line([(52, 42 + bob), (63, 36 + bob - flick)], fill=COLOURS["leg"])
    d.line([(52, 44 + bob), (62, 52 + bob + flick)], fill=COLOURS["leg"])
    # The curled body: shell segments along an arc from the tail to the head.
    for k in range(6):
        a = math.radians(200 + k * 26)
        x, y = 34 + 16 * math.cos(a + math.pi), 36 + bob + 14 * math.sin(a + math.pi)
        r = 13 - k
        c.ball(d, (x - r, y - r, x + r, y + r), COLOURS["shell"])
    # Belly and paddling legs underneath.
    d.chord((14, 30 + bob, 50, 58 + bob), 0, 180, fill=COLOURS["belly"])
    for k, x in enumerate((18, 25, 32, 39, 46)):
        s = [-2, 0, 2, 0][(n + k) % 4]
        d.line([(x, 50 + bob), (x + s - 2, 60 + bob)], fill=COLOURS["leg"], width=2)
    # Head at the front (left): eye on a stalk, feelers sweeping back.
    c.ball(d, (4, 18 + bob, 24, 38 + bob), COLOURS["shell"])
    d.line([(12, 20 + bob), (10, 13 + bob)], fill=COLOURS["leg"], width=2)
    d.ellipse((7, 9 + bob, 14, 16 + bob), fill=COLOURS["eye"])
    d.point((9, 11 + bob), fill=(255, 255, 255, 255))
    sway = [0, 3, 5, 3][n % 4]
    d.line([(6, 24 + bob), (2, 10), (20 + sway, 3), (44 + sway, 6)], fill=COLOURS["feeler"], width=1)
    d.line([(6, 27 + bob), (3, 40), (10, 52 - sway)], fill=COLOURS["feeler"], width=1)
    if charging:
        d.ellipse((26, 26 + bob, 40, 40 + bob), fill=COLOURS["glow"])
        for k, (x, y) in enumerate(((22, 20), (44, 22), (34, 48), (16, 40))):
            c.spark(d, (x, y + bob), 6 + n % 2 * 2, COLOURS["arc"], n * 3 + k)
        d.ellipse((30, 30 + bob, 36, 36 + bob), fill=COLOURS["arc_core"])
    return c.finish(image)


def spark_ball(n):
    image, d = c.canvas((12, 12))
    d.ellipse((3, 3, 9, 9), fill=COLOURS["glow"])
    c.spark(d, (6, 6), 5, COLOURS["arc"], n * 2)
    d.point((6, 6), fill=COLOURS["arc_core"])
    return c.finish(image)


def animations():
    return [
        ("Swim", [body(n, False) for n in range(4)], 5),
        ("Charge", [body(n, True) for n in range(4)], 2),
        ("Spark", [spark_ball(n) for n in range(3)], 2),
    ]
