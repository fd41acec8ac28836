"""The killbot: a heavy armoured hover drone, 62 x 62. A gunmetal sphere with a
jaw plate, one red eye in a visor slit, stubby side thrusters and a jet flame
underneath; its eye and gun ports blaze before it fires a spread of bolts."""
from . import common_s as c

BOX = (62, 62)
COLOURS = {"hull": (96, 104, 124, 255), "plate": (150, 158, 176, 255), "jaw": (70, 74, 92, 255),
           "visor": (30, 26, 40, 255), "eye": (230, 40, 40, 255), "eye_hot": (255, 210, 120, 255),
           "flame": (120, 200, 255, 255), "flame_core": (240, 250, 255, 255), "rivet": (210, 214, 226, 255),
           "bolt": (255, 70, 60, 255)}


def body(n, firing):
    image, d = c.canvas(c.frame_size(BOX))
    bob = [0, 1, 1, 0][n % 4]
    # Jet flame under the hull, flickering.
    flen = [10, 14, 8, 12][n % 4]
    d.polygon([(27, 56 + bob), (41, 56 + bob), (34, 56 + bob + flen)], fill=COLOURS["flame"])
    d.polygon([(31, 56 + bob), (37, 56 + bob), (34, 56 + bob + flen - 4)], fill=COLOURS["flame_core"])
    # Side thrusters.
    for x0 in (3, 55):
        c.slab(d, (x0, 26 + bob, x0 + 9, 42 + bob), COLOURS["jaw"])
        d.rectangle((x0 + 2, 42 + bob, x0 + 7, 45 + bob), fill=COLOURS["flame"] if n % 2 else COLOURS["flame_core"])
    # The hull sphere.
    c.ball(d, (8, 6 + bob, 60, 58 + bob), COLOURS["hull"])
    # Armour cap with rivets.
    d.chord((12, 8 + bob, 56, 40 + bob), 180, 360, fill=COLOURS["plate"])
    for x in (18, 28, 40, 50):
        d.point((x, 17 + bob), fill=COLOURS["rivet"])
    # Visor slit and the eye; the eye roams while hovering, stares while firing.
    d.rounded_rectangle((12, 24 + bob, 50, 33 + bob), radius=4, fill=COLOURS["visor"])
    ex = 18 if firing else [16, 22, 28, 22][n % 4]
    eye = COLOURS["eye_hot"] if firing and n % 2 else COLOURS["eye"]
    r = 5 if firing else 4
    d.ellipse((ex - r + 4, 28 - r + bob, ex + r + 4, 28 + r + bob), fill=eye)
    # Jaw plate with gun ports.
    d.chord((14, 30 + bob, 54, 56 + bob), 0, 180, fill=COLOURS["jaw"])
    for k, px in enumerate((20, 30, 40)):
        port = COLOURS["eye_hot"] if firing and (n + k) % 2 == 0 else COLOURS["visor"]
        d.ellipse((px, 44 + bob, px + 6, 49 + bob), fill=port)
    return c.finish(image)


def bolt(n):
    image, d = c.canvas((12, 12))
    r = 4 if n % 2 == 0 else 3
    d.ellipse((6 - r, 6 - r, 6 + r, 6 + r), fill=COLOURS["bolt"])
    d.ellipse((4, 4, 7, 7), fill=COLOURS["eye_hot"])
    return c.finish(image)


def animations():
    return [
        ("Hover", [body(n, False) for n in range(4)], 4),
        ("Fire", [body(n, True) for n in range(4)], 3),
        ("Bolt", [bolt(n) for n in range(2)], 3),
    ]
