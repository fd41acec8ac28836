"""Shared helpers for the content generators: palettes, output paths, outlines.

Every generator is deterministic: same source, same bytes out.
"""
import os

from PIL import Image

# Pella's colours: teal armour, warm visor, dark line art.
PALETTE = {
    "line": (24, 20, 36, 255),
    "armour": (38, 168, 160, 255),
    "armour_light": (120, 222, 204, 255),
    "visor": (255, 176, 64, 255),
    "white": (250, 248, 240, 255),
    "clear": (0, 0, 0, 0),
}


def ensure_parent(path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)


def save_png(image, path):
    """Saves without timestamps or other varying chunks, so builds are reproducible."""
    ensure_parent(path)
    image.save(path, format="PNG", optimize=False)


def outline(image, colour=PALETTE["line"]):
    """Draws a one-pixel line-art outline around every opaque shape."""
    width, height = image.size
    source = image.load()
    result = image.copy()
    target = result.load()
    for y in range(height):
        for x in range(width):
            if source[x, y][3] != 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < width and 0 <= ny < height and source[nx, ny][3] != 0:
                    target[x, y] = colour
                    break
    return result


def new_canvas(width, height):
    return Image.new("RGBA", (width, height), PALETTE["clear"])
