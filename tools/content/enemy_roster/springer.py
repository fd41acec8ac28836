"""The springer: a round-shelled hopper riding a thick coil spring, box 48 x 29.
Frames 52 x 35 (offsets -2, -4). It squats on a squashed coil before a jump and
stretches out in the air."""
from .common import Frame, WHITE

BOX = (48, 29)
SHELL = (240, 132, 48, 255)
SHELL_LIGHT = (255, 196, 110, 255)
BAND = (90, 60, 120, 255)
COIL = (180, 186, 200, 255)
COIL_DARK = (110, 116, 132, 255)
EYE = (40, 230, 160, 255)
FOOT = (90, 60, 120, 255)


def springer_frame(stretch, blink=False):
    """stretch 0: coil squashed flat; 1: half; 2: fully sprung."""
    f = Frame(BOX)
    coil_top = [18, 14, 10][stretch]
    # The foot plate, the coil's loops, then the shell on top.
    f.ellipse((10, 24, 38, 29), FOOT)
    loops = 3
    for k in range(loops):
        y = 24 - (24 - coil_top) * (k + 0.5) / loops
        f.ellipse((13, y - 2, 35, y + 2), COIL_DARK if k % 2 else COIL)
    top = coil_top - 14
    f.ellipse((2, top, 46, top + 18), SHELL)
    f.ellipse((8, top + 2, 24, top + 7), SHELL_LIGHT)
    f.rect((3, top + 10, 45, top + 13), BAND)
    # Eyes on the band, looking left.
    for x in (8, 16):
        f.rect((x, top + 10, x + 3, top + 13), WHITE if blink else EYE)
    return f.done()


def animations():
    return [
        ("Crouch", [springer_frame(0), springer_frame(0), springer_frame(0, blink=True), springer_frame(0)], 8),
        ("Jump", [springer_frame(1), springer_frame(2), springer_frame(2), springer_frame(1)], 3),
    ]
