"""The duo shooter: a two-barrelled walking gun turret, 62 x 62. A steel drum on
three jointed legs with a high barrel and a low barrel; both recoil and flash
together when it fires its paired shells."""
from . import common_s as c

BOX = (62, 62)
COLOURS = {"drum": (70, 110, 170, 255), "band": (230, 200, 60, 255), "barrel": (60, 60, 70, 255),
           "leg": (90, 90, 104, 255), "foot": (50, 50, 60, 255), "eye": (255, 90, 70, 255),
           "flash": (255, 240, 150, 255), "shell": (255, 160, 60, 255)}


def body(n, firing):
    image, d = c.canvas(c.frame_size(BOX))
    step = [0, 2, 0, -2][n % 4] if not firing else 0
    # Three legs: front, middle (behind), back; they trade places as it walks.
    for hip, foot in (((22, 42), (10 + step, 66)), ((34, 44), (34 - step, 66)), ((46, 42), (56 + step, 66))):
        knee = ((hip[0] + foot[0]) // 2, hip[1] + 8)
        d.line([hip, knee, foot], fill=COLOURS["leg"], width=4)
        d.rectangle((foot[0] - 4, foot[1] - 2, foot[0] + 4, foot[1]), fill=COLOURS["foot"])
    # Barrels to the front (left): recoil into the drum when firing.
    kick = [4, 2, 0, 0][n % 4] if firing else 0
    for y in (14, 34):
        c.slab(d, (2 + kick, y, 26, y + 8), COLOURS["barrel"])
        d.rectangle((2 + kick, y + 1, 5 + kick, y + 7), fill=c.shade(COLOURS["barrel"], -0.5))
        if firing and n < 2:
            d.polygon([(2 + kick, y + 4), (-1, y - 3), (0, y + 4), (-1, y + 11)], fill=COLOURS["flash"])
            d.ellipse((0, y, 6, y + 8), fill=COLOURS["flash"])
    # The drum with its brass bands and a sensor eye between the barrels.
    c.ball(d, (16, 6, 60, 50), COLOURS["drum"])
    d.rectangle((16, 20, 60, 23), fill=COLOURS["band"])
    d.rectangle((16, 40, 58, 42), fill=COLOURS["band"])
    eye = COLOURS["flash"] if firing else COLOURS["eye"]
    d.ellipse((20, 26, 30, 36), fill=(30, 30, 40, 255))
    d.ellipse((22, 28, 28, 34), fill=eye)
    # Vent fins on the back.
    for y in (12, 18, 26):
        d.line([(58, y), (63, y - 2)], fill=COLOURS["barrel"], width=2)
    return c.finish(image)


def shell(n):
    image, d = c.canvas((14, 8))
    d.ellipse((1, 1, 12, 6), fill=COLOURS["shell"])
    d.rectangle((8, 1, 12, 6), fill=c.shade(COLOURS["shell"], -0.3))
    if n % 2:
        d.line([(3, 2), (7, 2)], fill=COLOURS["flash"])
    return c.finish(image)


def animations():
    return [
        ("Walk", [body(n, False) for n in range(4)], 6),
        ("Fire", [body(n, True) for n in range(4)], 4),
        ("Shell", [shell(n) for n in range(2)], 3),
    ]
