"""The earthbot: a squat digging robot on caterpillar tracks, 57 x 67. An olive
cab with a round porthole eye, a shovel arm that scoops up a boulder and hurls
it in an arc."""
from . import common_s as c

BOX = (57, 67)
COLOURS = {"cab": (122, 138, 62, 255), "cab_dark": (84, 96, 40, 255), "track": (58, 52, 50, 255),
           "wheel": (150, 140, 130, 255), "glass": (140, 230, 220, 255), "arm": (200, 150, 50, 255),
           "rock": (140, 110, 84, 255), "rock_dark": (96, 72, 56, 255), "stripe": (40, 36, 30, 255)}


def rock(d, box):
    c.ball(d, box, COLOURS["rock"], light=0.25, dark=-0.35)
    x0, y0, x1, y1 = box
    d.line([(x0 + 3, (y0 + y1) // 2), ((x0 + x1) // 2, y1 - 3)], fill=COLOURS["rock_dark"])


def body(n, throw):
    image, d = c.canvas(c.frame_size(BOX))
    # Tracks: a rounded band with wheels whose spokes turn.
    d.rounded_rectangle((4, 54, 56, 70), radius=7, fill=COLOURS["track"])
    for k, x in enumerate((12, 24, 36, 48)):
        d.ellipse((x - 5, 57, x + 5, 67), fill=COLOURS["wheel"])
        off = (n + k) % 2
        d.line([(x - 3 + off, 59), (x + 3 - off, 65)], fill=COLOURS["track"])
    for x in range(6 + (n % 4) * 2, 56, 8):
        d.line([(x, 54), (x, 56)], fill=COLOURS["stripe"])
    # The cab.
    c.slab(d, (12, 22, 52, 54), COLOURS["cab"])
    d.polygon([(12, 22), (20, 10), (46, 10), (52, 22)], fill=c.shade(COLOURS["cab"], 0.2))
    for x in range(14, 52, 8):
        d.line([(x, 46), (x + 4, 52)], fill=COLOURS["stripe"], width=2)
    d.ellipse((17, 24, 33, 40), fill=COLOURS["cab_dark"])
    d.ellipse((19, 26, 31, 38), fill=COLOURS["glass"])
    d.point((22, 29), fill=(255, 255, 255, 255))
    # Exhaust pipe at the back, puffing.
    d.rectangle((47, 4, 51, 12), fill=COLOURS["cab_dark"])
    # The shovel arm: down and forward while driving, swung up and back to throw.
    if not throw:
        d.line([(20, 34), (8, 44), (6, 52)], fill=COLOURS["arm"], width=4)
        d.polygon([(1, 48), (12, 48), (10, 56), (2, 56)], fill=COLOURS["arm"])
    else:
        tip = [(7, 30), (9, 22), (15, 15), (6, 28)][n % 4]
        d.line([(22, 32), tip], fill=COLOURS["arm"], width=4)
        tx, ty = tip
        d.polygon([(tx - 6, ty - 2), (tx + 6, ty - 2), (tx + 4, ty + 6), (tx - 4, ty + 6)], fill=COLOURS["arm"])
        if n < 3:
            rock(d, (tx - 6, ty - 12, tx + 6, ty))
    return c.finish(image)


def boulder(n):
    image, d = c.canvas((16, 16))
    rock(d, (1, 1, 14, 14))
    # A crack that turns with the frame, so the boulder seems to tumble.
    spots = [(4, 9), (9, 4), (11, 9), (6, 11)]
    x, y = spots[n % 4]
    d.ellipse((x - 1, y - 1, x + 1, y + 1), fill=COLOURS["rock_dark"])
    return c.finish(image)


def animations():
    return [
        ("Drive", [body(n, False) for n in range(4)], 5),
        ("Throw", [body(n, True) for n in range(4)], 6),
        ("Boulder", [boulder(n) for n in range(4)], 4),
    ]
