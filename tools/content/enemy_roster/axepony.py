"""The axepony: an armoured pony raider standing tall on its hind legs, 47 x 64,
with a horned helm and a double-bitted axe. It stomps towards the heroine,
hauls the axe overhead and hurls it spinning in an arc."""
import math

from . import common_s as c

BOX = (47, 64)
COLOURS = {"coat": (196, 120, 70, 255), "mane": (80, 40, 30, 255), "armour": (150, 160, 170, 255),
           "helm": (120, 128, 140, 255), "horn": (240, 230, 200, 255), "eye": (30, 20, 20, 255),
           "haft": (120, 80, 40, 255), "blade": (210, 220, 230, 255), "hoof": (60, 50, 50, 255),
           "belt": (100, 60, 40, 255)}


def axe_head(d, x, y, angle, size=1.0):
    """A double-bitted axe centred on (x, y), haft along the angle."""
    haft = c.rotate_points([(x, y - 12 * size), (x, y + 12 * size)], (x, y), angle)
    d.line(haft, fill=COLOURS["haft"], width=max(2, int(3 * size)))
    for side in (-1, 1):
        blade = [(x, y - 10 * size), (x + side * 9 * size, y - 15 * size), (x + side * 10 * size, y - 4 * size),
                 (x, y - 6 * size)]
        d.polygon(c.rotate_points(blade, (x, y), angle), fill=COLOURS["blade"])


def body(n, pose):
    """pose: "walk" (axe at the shoulder), "raise" (n 0..3, axe going overhead)."""
    image, d = c.canvas(c.frame_size(BOX))
    stride = [3, 0, -3, 0][n % 4] if pose == "walk" else 0
    bob = [0, 1, 0, 1][n % 4] if pose == "walk" else 0
    # Hind legs and hooves.
    for lx, s in ((18, stride), (30, -stride)):
        d.line([(lx, 44 + bob), (lx + s, 56), (lx + s, 64)], fill=COLOURS["coat"], width=6)
        d.rectangle((lx + s - 4, 63, lx + s + 4, 67), fill=COLOURS["hoof"])
    # Tail.
    d.polygon([(36, 40 + bob), (47, 46 + bob), (44, 58 + bob)], fill=COLOURS["mane"])
    # Torso with a breastplate and belt.
    c.ball(d, (12, 22 + bob, 38, 50 + bob), COLOURS["coat"])
    d.chord((13, 22 + bob, 37, 46 + bob), 180, 360, fill=COLOURS["armour"])
    d.rectangle((13, 40 + bob, 37, 43 + bob), fill=COLOURS["belt"])
    # Head: a pony muzzle to the front (left) under a horned helm.
    c.ball(d, (6, 8 + bob, 28, 28 + bob), COLOURS["coat"])
    d.ellipse((2, 16 + bob, 14, 27 + bob), fill=c.shade(COLOURS["coat"], 0.15))
    d.point((5, 20 + bob), fill=COLOURS["eye"])
    d.chord((8, 4 + bob, 30, 22 + bob), 180, 360, fill=COLOURS["helm"])
    d.rectangle((8, 12 + bob, 30, 15 + bob), fill=COLOURS["helm"])
    d.polygon([(26, 8 + bob), (36, 0 + bob), (30, 12 + bob)], fill=COLOURS["horn"])
    d.polygon([(10, 8 + bob), (4, 1 + bob), (14, 6 + bob)], fill=COLOURS["horn"])
    d.ellipse((11, 15 + bob, 16, 20 + bob), fill=(255, 255, 255, 255))
    d.point((12, 17 + bob), fill=COLOURS["eye"])
    d.polygon([(28, 12 + bob), (36, 22 + bob), (30, 30 + bob)], fill=COLOURS["mane"])
    # Foreleg holding the axe.
    if pose == "walk":
        d.line([(18, 32 + bob), (10, 40 + bob)], fill=COLOURS["coat"], width=5)
        axe_head(d, 9, 46 + bob, -25 + stride * 2)
    else:
        angle = [10, 40, 80, 110][n % 4]
        reach = math.radians(200 + angle)
        hx, hy = 24 + 14 * math.cos(reach), 30 + 14 * math.sin(reach)
        d.line([(20, 32), (hx, hy)], fill=COLOURS["coat"], width=5)
        axe_head(d, hx, hy - 4, angle - 30)
    return c.finish(image)


def spinning_axe(n):
    image, d = c.canvas((28, 28))
    axe_head(d, 14, 14, n * 90, 1.0)
    return c.finish(image)


def animations():
    return [
        ("Walk", [body(n, "walk") for n in range(4)], 7),
        ("Raise", [body(n, "raise") for n in range(4)], 5),
        ("Axe", [spinning_axe(n) for n in range(4)], 2),
    ]
