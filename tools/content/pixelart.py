"""Crisp 1x sprites from simple shapes.

Shapes are drawn four times larger with palette indexes instead of colours,
then each 4 x 4 block becomes the colour most of it holds (or stays clear when
most of it is clear), so edges come out hard and every pixel is a palette
colour. Each layer gets its own line-art outline, so limbs in front of the body
are drawn apart from it.
"""
import math

import numpy
from PIL import Image, ImageDraw

SUPERSAMPLE = 4
# A block is opaque when at least this share of it is covered.
COVERAGE = 0.4


class Palette:
    """Names to indexes 1..n; index 0 is clear."""

    def __init__(self, colours):
        self.names = list(colours)
        self.rgba = [(0, 0, 0, 0)] + [tuple(colours[name]) for name in self.names]

    def index(self, name):
        return self.names.index(name) + 1

    def table(self, remap=None):
        """RGBA per index as a numpy array; remap swaps colours by name."""
        rgba = list(self.rgba)
        for source, target in (remap or {}).items():
            rgba[self.index(source)] = tuple(target)
        return numpy.array(rgba, dtype=numpy.uint8)


class Layer:
    """Shapes in 1x pixel coordinates, drawn onto a supersampled index canvas."""

    def __init__(self, palette, size):
        self.palette = palette
        self.size = size
        self.canvas = Image.new("L", (size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE), 0)
        self.draw = ImageDraw.Draw(self.canvas)

    def _p(self, point):
        return ((point[0]) * SUPERSAMPLE, (point[1]) * SUPERSAMPLE)

    def circle(self, centre, radius, colour):
        x, y = self._p(centre)
        r = radius * SUPERSAMPLE
        self.draw.ellipse((x - r, y - r, x + r, y + r), fill=self.palette.index(colour))

    def ellipse(self, centre, rx, ry, colour):
        x, y = self._p(centre)
        self.draw.ellipse((x - rx * SUPERSAMPLE, y - ry * SUPERSAMPLE, x + rx * SUPERSAMPLE, y + ry * SUPERSAMPLE),
                          fill=self.palette.index(colour))

    def capsule(self, start, end, width, colour, end_width=None):
        """A thick line with round ends; tapers when end_width is given."""
        end_width = width if end_width is None else end_width
        (x0, y0), (x1, y1) = start, end
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-6:
            self.circle(start, max(width, end_width) / 2, colour)
            return
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length
        a, b = width / 2, end_width / 2
        self.polygon([(x0 + nx * a, y0 + ny * a), (x1 + nx * b, y1 + ny * b),
                      (x1 - nx * b, y1 - ny * b), (x0 - nx * a, y0 - ny * a)], colour)
        self.circle(start, a, colour)
        self.circle(end, b, colour)

    def polygon(self, points, colour):
        self.draw.polygon([self._p(p) for p in points], fill=self.palette.index(colour))

    def rectangle(self, box, colour):
        x0, y0 = self._p(box[:2])
        x1, y1 = self._p(box[2:])
        self.draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=self.palette.index(colour))

    def indexes(self):
        """The 1x index array (height x width)."""
        s = SUPERSAMPLE
        width, height = self.size
        big = numpy.asarray(self.canvas, dtype=numpy.uint8).reshape(height, s, width, s)
        blocks = big.transpose(0, 2, 1, 3).reshape(height, width, s * s)
        count = len(self.palette.names) + 1
        votes = numpy.stack([(blocks == k).sum(axis=2) for k in range(count)], axis=2)
        covered = s * s - votes[:, :, 0]
        best = votes[:, :, 1:].argmax(axis=2) + 1
        return numpy.where(covered >= COVERAGE * s * s, best, 0).astype(numpy.uint8)


def outline_indexes(indexes, line_index):
    """Adds a one-pixel outline (4-neighbour) around every opaque pixel."""
    opaque = indexes != 0
    grown = opaque.copy()
    grown[1:, :] |= opaque[:-1, :]
    grown[:-1, :] |= opaque[1:, :]
    grown[:, 1:] |= opaque[:, :-1]
    grown[:, :-1] |= opaque[:, 1:]
    result = indexes.copy()
    result[grown & ~opaque] = line_index
    return result


def compose(layers, palette, outline=True, remap=None):
    """Index layers, back to front, outlined one by one, as an RGBA image."""
    width, height = layers[0].size
    combined = numpy.zeros((height, width), dtype=numpy.uint8)
    line = palette.index("line")
    for layer in layers:
        indexes = layer.indexes()
        if outline:
            indexes = outline_indexes(indexes, line)
        combined = numpy.where(indexes != 0, indexes, combined)
    return Image.fromarray(palette.table(remap)[combined], "RGBA")


def outline_rgba(image, colour):
    """An outline around an RGBA image's opaque pixels, with numpy."""
    pixels = numpy.array(image)
    opaque = pixels[:, :, 3] != 0
    grown = opaque.copy()
    grown[1:, :] |= opaque[:-1, :]
    grown[:-1, :] |= opaque[1:, :]
    grown[:, 1:] |= opaque[:, :-1]
    grown[:, :-1] |= opaque[:, 1:]
    pixels[grown & ~opaque] = colour
    return Image.fromarray(pixels, "RGBA")


def mirror(image):
    return image.transpose(Image.FLIP_LEFT_RIGHT)


def sheet(images, columns, scale=2, background=(70, 74, 104, 255), labels=None):
    """A contact sheet for looking at frames."""
    cell_w = max(i.size[0] for i in images) + 4
    cell_h = max(i.size[1] for i in images) + 14
    rows = (len(images) + columns - 1) // columns
    out = Image.new("RGBA", (cell_w * columns, cell_h * rows), background)
    draw = ImageDraw.Draw(out)
    for n, image in enumerate(images):
        x, y = (n % columns) * cell_w + 2, (n // columns) * cell_h + 12
        out.alpha_composite(image, (x, y))
        if labels:
            draw.text((x, y - 11), labels[n], fill=(255, 255, 255, 255))
    return out.resize((out.size[0] * scale, out.size[1] * scale), Image.NEAREST)
