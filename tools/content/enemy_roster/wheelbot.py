"""The wheelbot: one great studded tyre with an armoured hub, 62 x 62. A glaring
eye sits in the hub; the spokes turn as it rolls, and sparks fly off the tread
while it revs up on the spot before a charge."""
import math

from . import common_s as c

BOX = (62, 62)
COLOURS = {"tyre": (46, 44, 54, 255), "tread": (86, 84, 96, 255), "rim": (220, 120, 40, 255),
           "hub": (240, 200, 70, 255), "eye": (30, 20, 30, 255), "iris": (120, 255, 140, 255),
           "spark": (255, 240, 140, 255), "stud": (200, 200, 214, 255)}


def body(angle, revving, n):
    image, d = c.canvas(c.frame_size(BOX))
    cx, cy = 33, 37
    d.ellipse((cx - 30, cy - 30, cx + 30, cy + 30), fill=COLOURS["tyre"])
    # Tread studs around the tyre.
    for k in range(12):
        a = math.radians(angle + k * 30)
        x, y = cx + 28 * math.cos(a), cy + 28 * math.sin(a)
        d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=COLOURS["stud"])
    d.ellipse((cx - 22, cy - 22, cx + 22, cy + 22), fill=COLOURS["tread"])
    d.ellipse((cx - 19, cy - 19, cx + 19, cy + 19), fill=COLOURS["rim"])
    for k in range(5):
        a = math.radians(angle + k * 72)
        d.line([(cx, cy), (cx + 18 * math.cos(a), cy + 18 * math.sin(a))], fill=COLOURS["tread"], width=3)
    c.ball(d, (cx - 11, cy - 11, cx + 11, cy + 11), COLOURS["hub"])
    # The eye does not turn with the wheel; it looks ahead (left).
    d.ellipse((cx - 8, cy - 5, cx + 4, cy + 5), fill=COLOURS["eye"])
    iris = COLOURS["spark"] if revving else COLOURS["iris"]
    d.ellipse((cx - 7, cy - 3, cx - 1, cy + 3), fill=iris)
    # A brow plate that gives it a scowl.
    d.polygon([(cx - 12, cy - 10), (cx + 6, cy - 7), (cx + 6, cy - 5), (cx - 12, cy - 6)], fill=COLOURS["tyre"])
    if revving:
        for k in range(3):
            x = 40 + k * 6 + (n % 2) * 3
            c.spark(d, (x, 62 - k * 3), 4, COLOURS["spark"], n + k)
    return c.finish(image)


def animations():
    return [
        ("Roll", [body(-n * 18, False, n) for n in range(4)], 3),
        ("Rev", [body(-n * 36, True, n) for n in range(4)], 1),
    ]
