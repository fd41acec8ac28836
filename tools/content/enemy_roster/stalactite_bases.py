"""The stalactite bases: masses of rock (A) and of ice (B) clinging to a
ceiling, 62 x 62, and what they drop. A grows one great stalactite, shakes it
loose when the heroine passes beneath and grows it again; B keeps a fringe of
icicles and lets them fall one after another, left, middle, right."""
import math

from . import common_s as c

BOX = (62, 62)
ROCK = {"mass": (120, 100, 92, 255), "light": (170, 150, 136, 255), "dark": (76, 62, 60, 255),
        "spike": (150, 126, 110, 255), "moss": (90, 140, 70, 255), "eye": (255, 190, 60, 255)}
ICE = {"mass": (120, 180, 230, 255), "light": (210, 240, 255, 255), "dark": (60, 110, 170, 255),
       "spike": (170, 220, 250, 255), "eye": (255, 255, 255, 255)}
ICICLE_X = (12, 31, 50)


def mass(d, colours, jitter=0):
    # Lumpy ceiling mass across the top of the box.
    for x0, y1 in ((2, 26), (14, 30), (30, 28), (44, 26)):
        c.ball(d, (x0 + jitter, 0, x0 + 22 + jitter, y1), colours["mass"], light=0.3, dark=-0.35)
    d.rectangle((2 + jitter, 0, 64 + jitter, 10), fill=colours["dark"])
    # Two narrow eyes peering down from the mass.
    for ex in (24, 38):
        d.polygon([(ex - 4 + jitter, 18), (ex + 4 + jitter, 18), (ex + jitter, 21)], fill=colours["eye"])


def spike(d, colours, x, top, length, width):
    d.polygon([(x - width, top), (x + width, top), (x, top + length)], fill=colours["spike"])
    d.line([(x - width + 2, top + 1), (x - 1, top + length - 4)], fill=colours["light"])


def rock_base(growth, jitter=0):
    image, d = c.canvas(c.frame_size(BOX))
    if growth > 0:
        spike(d, ROCK, 33 + jitter, 22, int(40 * growth), max(3, int(10 * growth)))
    mass(d, ROCK, jitter)
    for x in (8, 50):
        d.line([(x + jitter, 24), (x + jitter, 30)], fill=ROCK["moss"], width=2)
    return c.finish(image)


def stalactite(n):
    image, d = c.canvas((18, 44))
    spike(d, ROCK, 9, 1, 40, 7)
    if n % 2:
        d.line([(5, 3), (8, 12)], fill=ROCK["dark"])
    return c.finish(image)


def ice_base(hanging, drip=-1, n=0):
    image, d = c.canvas(c.frame_size(BOX))
    for k, x in enumerate(ICICLE_X):
        if k in hanging:
            shake = (1 if n % 2 else -1) if k == drip else 0
            spike(d, ICE, x + 2 + shake, 20, 20 + (k % 2) * 6, 5)
    mass(d, ICE)
    # A glint that travels along the ice.
    gx = 8 + (n * 14) % 50
    d.line([(gx, 4), (gx + 3, 1)], fill=(255, 255, 255, 255))
    return c.finish(image)


def icicle(n):
    image, d = c.canvas((10, 24))
    spike(d, ICE, 5, 1, 21, 4)
    if n % 2:
        d.point((4, 4), fill=(255, 255, 255, 255))
    return c.finish(image)


def crumble(n, colours):
    """A spike breaking on the ground, 40 x 28: chips fly out and fall, dust rises."""
    image, d = c.canvas((40, 28))
    for k in range(6):
        a = math.radians(200 + k * 28)
        r = 4 + n * 5
        x = 20 + r * math.cos(a)
        y = 22 + r * math.sin(a) + n * n * 0.8
        s = 3 if n < 2 else 2
        d.polygon([(x - s, y), (x, y - s), (x + s, y + 1)], fill=colours["spike"] if k % 2 else colours["light"])
    if n < 3:
        d.ellipse((14 - n * 3, 22 - n, 26 + n * 3, 27), fill=c.shade(colours["mass"], 0.3))
    return c.finish(image)


def animations():
    """All of this module's animations, for previews; make_enemies.py takes them per enemy."""
    return base_a_animations() + stalactite_animations() + base_b_animations()


def base_a_animations():
    return [
        ("Hang", [rock_base(1.0, 0), rock_base(1.0, 0)], 20),
        ("Shake", [rock_base(1.0, j) for j in (-1, 1, -1, 1)], 2),
        ("Regrow", [rock_base(g) for g in (0.0, 0.25, 0.5, 0.75)], 30),
    ]


def stalactite_animations():
    return [("Fall", [stalactite(n) for n in range(2)], 6), ("Crumble", [crumble(n, ROCK) for n in range(4)], 4)]


def base_b_animations():
    frames = [ice_base({0, 1, 2}, n=n) for n in range(4)]
    return [
        ("Glint", frames, 8),
        # One animation per icicle: it trembles before it falls.
        ("DripLeft", [ice_base({0, 1, 2}, drip=0, n=n) for n in range(2)], 3),
        ("DripMiddle", [ice_base({0, 1, 2}, drip=1, n=n) for n in range(2)], 3),
        ("DripRight", [ice_base({0, 1, 2}, drip=2, n=n) for n in range(2)], 3),
        ("Icicle", [icicle(n) for n in range(2)], 5),
        ("Crumble", [crumble(n, ICE) for n in range(4)], 4),
    ]
