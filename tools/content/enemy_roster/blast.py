"""The blast every roster enemy leaves when destroyed: a 40 x 40 fireball that
swells, breaks into a ring of smoke and fades. Drawn by the destruction scripts
through Data/Scripts/Sprites/EnemyBlast.lua."""
import math

from PIL import ImageDraw

from .common import WHITE, canvas, finish

FIRE = (255, 150, 40, 255)
HOT = (255, 230, 120, 255)
SMOKE = (120, 110, 120, 255)
SMOKE_LIGHT = (170, 160, 168, 255)


def blast_frame(n):
    image = canvas((40, 40))
    d = ImageDraw.Draw(image)
    c = 20
    if n < 3:
        r = 6 + 5 * n
        d.ellipse((c - r, c - r, c + r, c + r), fill=FIRE)
        d.ellipse((c - r * 0.65, c - r * 0.65, c + r * 0.65, c + r * 0.65), fill=HOT)
        d.ellipse((c - r * 0.3, c - r * 0.3, c + r * 0.3, c + r * 0.3), fill=WHITE)
    else:
        # Puffs of smoke flying apart, shrinking as they go.
        spread = 9 + 3 * (n - 3)
        r = 7 - 2 * (n - 3)
        for k in range(6):
            a = k * math.pi / 3 + n * 0.3
            x, y = c + math.cos(a) * spread, c + math.sin(a) * spread
            d.ellipse((x - r, y - r, x + r, y + r), fill=SMOKE if k % 2 else SMOKE_LIGHT)
        if n == 3:
            d.ellipse((c - 5, c - 5, c + 5, c + 5), fill=FIRE)
    return finish(image)


def animations():
    return [("Burst", [blast_frame(n) for n in range(6)], 3)]
