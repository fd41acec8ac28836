"""The snapbloom, a rooted carnivorous flower, 62 x 62. Closed, it is a hard
violet bud on a thorny stalk that shots glance off; open, its petals fold back
from a toothy maw that spits a fan of seeds into the air."""
import math

from . import common_s as c

BOX = (62, 62)
COLOURS = {"bud": (130, 70, 170, 255), "petal": (230, 110, 200, 255), "petal_in": (255, 200, 230, 255),
           "stalk": (70, 150, 70, 255), "leaf": (100, 190, 80, 255), "maw": (90, 20, 40, 255),
           "tooth": (250, 245, 220, 255), "seed": (220, 190, 90, 255), "root": (110, 80, 50, 255)}


def stalk(d, sway):
    d.polygon([(20, 66), (46, 66), (40, 60), (26, 60)], fill=COLOURS["root"])
    d.line([(33, 62), (33 + sway, 44), (33 + sway * 2, 34)], fill=COLOURS["stalk"], width=5)
    d.polygon([(33, 54), (14, 46), (22, 56)], fill=COLOURS["leaf"])
    d.polygon([(34, 50), (54, 42), (46, 54)], fill=COLOURS["leaf"])
    for y in (40, 48, 56):
        d.point((30 + sway, y), fill=COLOURS["tooth"])


def closed(n):
    image, d = c.canvas(c.frame_size(BOX))
    sway = [0, 1, 0, -1][n % 4]
    stalk(d, sway)
    hx = 33 + sway * 2
    c.ball(d, (hx - 15, 8, hx + 15, 40), COLOURS["bud"])
    # Seams of the shut petals.
    for k in (-7, 0, 7):
        d.line([(hx + k, 10), (hx + k * 1.4, 38)], fill=c.shade(COLOURS["bud"], -0.4))
    d.polygon([(hx - 4, 8), (hx, 2), (hx + 4, 8)], fill=COLOURS["bud"])
    return c.finish(image)


def opened(spread, gape):
    image, d = c.canvas(c.frame_size(BOX))
    stalk(d, 0)
    hx, hy = 33, 26
    for k in range(6):
        a = math.radians(-90 + (k - 2.5) * 32 * spread)
        tip = (hx + 28 * math.cos(a), hy + 4 + 24 * math.sin(a))
        left = (hx + 9 * math.cos(a - 0.6), hy + 4 + 9 * math.sin(a - 0.6))
        right = (hx + 9 * math.cos(a + 0.6), hy + 4 + 9 * math.sin(a + 0.6))
        d.polygon([left, tip, right], fill=COLOURS["petal"])
        d.line([(hx, hy + 4), tip], fill=COLOURS["petal_in"])
    d.ellipse((hx - 12, hy - gape, hx + 12, hy + gape + 6), fill=COLOURS["maw"])
    for k in range(5):
        x = hx - 9 + k * 4.5
        d.polygon([(x - 2, hy - gape + 1), (x + 2, hy - gape + 1), (x, hy - gape + 5)], fill=COLOURS["tooth"])
        d.polygon([(x - 2, hy + gape + 5), (x + 2, hy + gape + 5), (x, hy + gape + 1)], fill=COLOURS["tooth"])
    return c.finish(image)


def seed(n):
    image, d = c.canvas((10, 10))
    d.ellipse((1, 2, 8, 8) if n % 2 else (2, 1, 8, 8), fill=COLOURS["seed"])
    d.point((3, 3), fill=COLOURS["tooth"])
    return c.finish(image)


def animations():
    return [
        ("Closed", [closed(n) for n in range(4)], 8),
        ("Opening", [opened(0.4, 3), opened(0.7, 5)], 5),
        ("Open", [opened(1.0, g) for g in (8, 10, 9, 7)], 5),
        ("Seed", [seed(n) for n in range(2)], 4),
    ]
