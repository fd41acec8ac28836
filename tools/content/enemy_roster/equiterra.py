"""The equiterra's fire: the ball of flame its jaws spit along the floor, a
24 x 18 blob that flickers as it rolls. The equiterra itself is a skeletal
puppet (make_puppets.py)."""
from PIL import ImageDraw

from .common import WHITE, canvas, finish

FIRE = (255, 110, 30, 255)
FLAME = (255, 180, 50, 255)
CORE = (255, 236, 150, 255)


def fireball_frame(n):
    image = canvas((24, 18))
    d = ImageDraw.Draw(image)
    # Tongues of flame trail behind (to the right: frames face left).
    for k in range(3):
        lick = 2 * ((n + k) % 3)
        y = 4 + 5 * k
        d.polygon([(10, y - 3), (22 - lick, y - 1 + lick // 2), (10, y + 3)], fill=FIRE)
    d.ellipse((1, 2, 16, 16), fill=FIRE)
    d.ellipse((4, 5, 13, 13), fill=FLAME)
    d.ellipse((5 + n % 2, 7, 10 + n % 2, 11), fill=CORE)
    d.point((6, 8), fill=WHITE)
    return finish(image)


def animations():
    return [("Fireball", [fireball_frame(n) for n in range(4)], 3)]
