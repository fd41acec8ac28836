"""Drawing helpers shared by the roster's enemy modules.

Frames are drawn facing left, like the other enemies: the engine flips them for
the right. A frame is the enemy's box plus a margin for the outline (and for
parts that stick out); the constructor gives the margin's left and top as its
negative animation offsets.
"""
import math

from PIL import Image, ImageDraw

import zxart

LINE = (24, 20, 36, 255)
WHITE = (250, 248, 240, 255)


def canvas(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def finish(image):
    return zxart.outline(image, LINE)


class Frame:
    """One frame for a box of the given size: draw in box coordinates (0, 0 is the
    box's top-left corner); the margin around it takes outlines and overhangs."""

    def __init__(self, box, margin=(2, 4, 2, 2)):
        left, top, right, bottom = margin
        self.ox, self.oy = left, top
        self.image = canvas((box[0] + left + right, box[1] + top + bottom))
        self.draw = ImageDraw.Draw(self.image)

    def _pts(self, points):
        return [(x + self.ox, y + self.oy) for x, y in points]

    def _box(self, box):
        x0, y0, x1, y1 = box
        return (x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy)

    def ellipse(self, box, fill):
        self.draw.ellipse(self._box(box), fill=fill)

    def circle(self, x, y, r, fill):
        self.ellipse((x - r, y - r, x + r, y + r), fill)

    def rect(self, box, fill):
        self.draw.rectangle(self._box(box), fill=fill)

    def poly(self, points, fill):
        self.draw.polygon(self._pts(points), fill=fill)

    def line(self, points, fill, width=1):
        self.draw.line(self._pts(points), fill=fill, width=width)

    def point(self, x, y, fill):
        self.draw.point((x + self.ox, y + self.oy), fill=fill)

    def done(self):
        return finish(self.image)


def mix(a, b, t):
    """The colour t of the way from a to b (alpha from a)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (a[3],)


def glow_ball(size, colour, core=WHITE, pulse=0):
    """A round shot: a coloured ball with a bright core, a pixel bigger on odd pulses."""
    image = canvas((size, size))
    d = ImageDraw.Draw(image)
    c = (size - 1) / 2
    r = c - 1 - (0 if pulse % 2 else 1)
    d.ellipse((c - r, c - r, c + r, c + r), fill=colour)
    rc = max(1, r / 2.5)
    d.ellipse((c - rc - 1, c - rc - 1, c + rc - 1, c + rc - 1), fill=core)
    return finish(image)


def wheel(frame, x, y, r, rim, hub, spoke_phase):
    """A wheel centred at (x, y) whose spokes turn with the phase (0..3)."""
    frame.circle(x, y, r, rim)
    frame.circle(x, y, max(1, r - 2), hub)
    angle = spoke_phase * math.pi / 4
    for k in range(2):
        a = angle + k * math.pi / 2
        dx, dy = math.cos(a) * (r - 2), math.sin(a) * (r - 2)
        frame.line([(x - dx, y - dy), (x + dx, y + dy)], rim)
