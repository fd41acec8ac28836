"""The badger tank: a badger in goggles riding a little tracked hull with a
stubby cannon, box 48 x 20. Frames 52 x 30 (offsets -2, -8): the badger's head
rises above the box."""
from .common import Frame, WHITE, glow_ball, wheel

BOX = (48, 20)
MARGIN = (2, 8, 2, 2)
HULL = (104, 118, 64, 255)
HULL_LIGHT = (150, 166, 92, 255)
TREAD = (52, 50, 58, 255)
HUB = (150, 146, 156, 255)
FUR = (92, 88, 96, 255)
STRIPE = (236, 232, 226, 255)
GOGGLE = (120, 220, 255, 255)
BARREL = (70, 74, 60, 255)
FLASH = (255, 210, 90, 255)


def tank_frame(step, recoil=0, flash=False):
    f = Frame(BOX, MARGIN)
    # The badger in the hatch, bobbing with the ride.
    bob = step % 2
    f.ellipse((18, -7 + bob, 34, 7 + bob), FUR)
    f.poly([(20, -6 + bob), (26, -8 + bob), (26, 6 + bob)], STRIPE)
    f.ellipse((19, -3 + bob, 24, 1 + bob), GOGGLE)
    f.point(20, -2 + bob, WHITE)
    f.ellipse((30, -8 + bob, 34, -4 + bob), FUR)
    f.ellipse((16, -3 + bob, 20, 1 + bob), TREAD)
    # Hull, then the cannon out of its nose, pushed back on a shot.
    f.poly([(6, 4), (44, 4), (47, 11), (3, 11)], HULL)
    f.rect((10, 5, 40, 6), HULL_LIGHT)
    f.rect((-1 + recoil, 5, 12 + recoil, 8), BARREL)
    f.rect((-1 + recoil, 4, 1 + recoil, 9), BARREL)
    if flash:
        f.poly([(-2, 2), (4, 6), (-2, 11)], FLASH)
    f.ellipse((1, 10, 47, 20), TREAD)
    for n, x in enumerate((8, 18, 28, 38)):
        wheel(f, x, 15, 4, TREAD, HUB, step + n)
    return f.done()


def shell_frame(n):
    return glow_ball(8, (90, 96, 80, 255), core=(255, 190, 80, 255), pulse=n)


def animations():
    return [
        ("Roll", [tank_frame(n) for n in range(4)], 4),
        ("Fire", [tank_frame(0, recoil=3, flash=True), tank_frame(0, recoil=2), tank_frame(0, recoil=1)], 4),
        ("Shell", [shell_frame(n) for n in range(2)], 4),
    ]
