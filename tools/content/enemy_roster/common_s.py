"""Drawing helpers shared by the roster enemies drawn in this folder.

Frames follow make_enemies.py's conventions: drawn facing left, the enemy's
box plus a margin (FRAME_MARGIN: 2 pixels left and right, 4 above, 2 below,
matching the constructor scripts' animation offsets -2, -4), and finished with
a one-pixel dark outline.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import zxart  # noqa: E402

LINE = (24, 20, 36, 255)
FRAME_MARGIN = (4, 6)


def frame_size(box):
    return (box[0] + FRAME_MARGIN[0], box[1] + FRAME_MARGIN[1])


def canvas(size):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def finish(image):
    return zxart.outline(image, LINE)


def shade(colour, amount):
    """Lighter (amount > 0) or darker (amount < 0) by a fraction, alpha kept."""
    r, g, b = colour[:3]
    if amount >= 0:
        r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + amount)) for c in (r, g, b))
    return (r, g, b, colour[3] if len(colour) > 3 else 255)


def ball(d, box, colour, light=0.35, dark=-0.3):
    """An ellipse with a darker lower rim and a highlight to the upper left."""
    x0, y0, x1, y1 = box
    d.ellipse(box, fill=shade(colour, dark))
    w, h = x1 - x0, y1 - y0
    d.ellipse((x0 + 1, y0 + 1, x1 - max(1, w // 8), y1 - max(1, h // 6)), fill=colour)
    d.ellipse((x0 + w * 0.18, y0 + h * 0.14, x0 + w * 0.45, y0 + h * 0.36), fill=shade(colour, light))


def slab(d, box, colour, light=0.3, dark=-0.3):
    """A rectangle lit from above: a pale top edge and a dark bottom edge."""
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=colour)
    d.rectangle((x0, y0, x1, y0 + max(1, (y1 - y0) // 6)), fill=shade(colour, light))
    d.rectangle((x0, y1 - max(1, (y1 - y0) // 6), x1, y1), fill=shade(colour, dark))


def rotate_points(points, centre, degrees):
    a = math.radians(degrees)
    cx, cy = centre
    return [(cx + (x - cx) * math.cos(a) - (y - cy) * math.sin(a),
             cy + (x - cx) * math.sin(a) + (y - cy) * math.cos(a)) for x, y in points]


def spark(d, centre, radius, colour, phase):
    """A jagged electric arc star around a point; phase turns it."""
    cx, cy = centre
    for k in range(4):
        a = math.radians(phase * 23 + k * 90)
        pts = [(cx, cy)]
        for s in range(1, 4):
            r = radius * s / 3
            jitter = (-1) ** (s + k) * 2
            pts.append((cx + r * math.cos(a) + jitter * math.sin(a), cy + r * math.sin(a) - jitter * math.cos(a)))
        d.line(pts, fill=colour, width=1)


# --- A fiery burst the roster enemies leave when destroyed ------------------------
# 48 x 48, five frames: a white core, a ring of flame, smoke puffs that thin out.

BURST = {"core": (255, 250, 220, 255), "flame": (255, 170, 40, 255), "hot": (255, 90, 30, 255),
         "smoke": (110, 100, 110, 255)}


def burst_frame(n):
    image, d = canvas((48, 48))
    c = 24
    if n < 3:
        r = 8 + n * 7
        for k in range(8):
            a = math.radians(k * 45 + n * 20)
            x, y = c + r * 0.7 * math.cos(a), c + r * 0.7 * math.sin(a)
            p = 5 + n * 2
            d.ellipse((x - p, y - p, x + p, y + p), fill=BURST["hot"])
        d.ellipse((c - r, c - r, c + r, c + r), fill=BURST["flame"])
        core = max(3, 10 - n * 3)
        d.ellipse((c - core, c - core, c + core, c + core), fill=BURST["core"])
    else:
        for k in range(6):
            a = math.radians(k * 60 + 30 * n)
            r = 10 + (n - 3) * 6
            x, y = c + r * math.cos(a), c + r * math.sin(a) - (n - 3) * 3
            p = 6 - (n - 3) * 2
            d.ellipse((x - p, y - p, x + p, y + p), fill=BURST["smoke"])
    return finish(image)


def burst_animations():
    return [("Burst", [burst_frame(n) for n in range(5)], 4)]
