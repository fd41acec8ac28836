"""The dragonfly: a great armoured darner with four glassy wings and a long
segmented tail, box 62 x 62. Frames 66 x 68 (offsets -2, -4). Faces left."""
from .common import Frame, WHITE

BOX = (62, 62)
BODY = (40, 120, 170, 255)
BODY_LIGHT = (110, 200, 230, 255)
BAND = (20, 60, 90, 255)
EYE = (240, 90, 60, 255)
WING = (210, 240, 255, 150)
VEIN = (150, 190, 220, 200)


def body(f, tail_dip):
    # The tail runs back to the right in segments, dipping when it swoops.
    for i in range(6):
        x = 30 + i * 5
        y = 32 + (i * tail_dip) // 2
        f.ellipse((x, y - 3, x + 7, y + 4), BODY if i % 2 == 0 else BAND)
    f.ellipse((14, 24, 34, 40), BODY)
    f.ellipse((18, 27, 28, 33), BODY_LIGHT)
    f.circle(10, 30, 8, BODY)
    f.circle(7, 27, 5, EYE)
    f.point(6, 26, WHITE)
    # Legs tucked under the thorax.
    for x in (18, 23, 28):
        f.line([(x, 39), (x - 3, 46)], BAND)


def leaf(f, root, tip, half_width):
    """A long narrow wing from root to tip, widest a third of the way out."""
    (rx, ry), (tx, ty) = root, tip
    dx, dy = tx - rx, ty - ry
    length = max(1.0, (dx * dx + dy * dy) ** 0.5)
    nx, ny = -dy / length * half_width, dx / length * half_width
    mx, my = rx + dx / 3, ry + dy / 3
    f.poly([(rx, ry), (mx + nx, my + ny), (tx, ty), (mx - nx, my - ny)], WING)
    f.line([(rx, ry), (tx, ty)], VEIN)


def wing_pair(f, tip_y, sweep):
    """The fore wing leans forward, the hind wing back; sweep folds both rearwards."""
    leaf(f, (21, 28), (12 + sweep, tip_y), 5)
    leaf(f, (27, 28), (40 + sweep, tip_y + 2), 5)


def fly_frame(n):
    f = Frame(BOX)
    # Fore and hind wings beat out of step: up, level, down.
    tips = [(4, 52), (14, 44), (24, 36)]
    up, down = tips[n % 3], tips[(n + 1) % 3]
    wing_pair(f, up[0], 0)
    body(f, 0)
    wing_pair(f, down[1], 6)
    return f.done()


def swoop_frame(n):
    f = Frame(BOX)
    # Wings swept back flat along the body, tail dipped, head down.
    wing_pair(f, 22 + n, 18)
    body(f, 2)
    return f.done()


def animations():
    return [
        ("Fly", [fly_frame(n) for n in range(3)], 2),
        ("Swoop", [swoop_frame(n) for n in range(2)], 3),
    ]
