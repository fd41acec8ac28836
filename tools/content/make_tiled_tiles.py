"""Paints the tileset picture of the levels drawn in the Tiled editor
(data/Levels/tiled/): sixteen-pixel tiles in the colours of one level look.

    make_tiled_tiles.py OUTPUT.png [LOOK]

The tiles, left to right (ids 0 to 7; the tileset file data/Levels/tiled/orchard.tsx
marks 0, 1 and 3 solid):
  0 rock   1 rock under grass   2 a dark wall behind   3 a thin plank ledge
  4 ladder 5 spikes             6 a tuft in front      7 the goal flag
"""
import sys

from PIL import ImageDraw

import zxart
from level_looks import LOOKS

TILE = 16
LINE = zxart.PALETTE["line"]
PLANK = (170, 120, 70, 255)
RUNG = (196, 150, 84, 255)
SPIKE = (220, 220, 230, 255)
FLAG = (230, 60, 70, 255)
POLE = (200, 200, 210, 255)


def rock(draw, left, look):
    draw.rectangle((left, 0, left + 15, 15), fill=look.rock)
    # Two courses of stones, staggered, with mortar lines between.
    draw.line((left, 7, left + 15, 7), fill=look.rock_dark)
    draw.line((left, 15, left + 15, 15), fill=look.rock_dark)
    draw.line((left + 5, 0, left + 5, 6), fill=look.rock_dark)
    draw.line((left + 12, 8, left + 12, 14), fill=look.rock_dark)
    draw.line((left + 1, 1, left + 4, 1), fill=look.rock_light)
    draw.line((left + 7, 9, left + 11, 9), fill=look.rock_light)


def paint(look):
    image = zxart.new_canvas(8 * TILE, TILE)
    draw = ImageDraw.Draw(image)
    rock(draw, 0, look)
    rock(draw, 16, look)
    draw.rectangle((16, 0, 31, 3), fill=look.surface)
    draw.line((16, 4, 31, 4), fill=LINE)
    dark = tuple(c // 2 for c in look.rock[:3]) + (255,)
    draw.rectangle((32, 0, 47, 15), fill=dark)
    draw.line((32, 7, 47, 7), fill=look.rock_dark)
    draw.rectangle((48, 0, 63, 3), fill=PLANK, outline=LINE)
    draw.line((66, 0, 66, 15), fill=RUNG)
    draw.line((77, 0, 77, 15), fill=RUNG)
    for y in (2, 7, 12):
        draw.line((66, y, 77, y), fill=RUNG)
    for x in (80, 84, 88, 92):
        draw.polygon([(x, 15), (x + 2, 6), (x + 3, 15)], fill=SPIKE, outline=LINE)
    for x, h in ((98, 6), (101, 9), (104, 5), (107, 8), (110, 4)):
        draw.line((x, 15, x, 15 - h), fill=look.tuft)
        draw.point((x, 15 - h), fill=look.tuft_tip)
    draw.line((115, 1, 115, 15), fill=POLE)
    draw.polygon([(116, 1), (126, 4), (116, 7)], fill=FLAG, outline=LINE)
    return image


def main(output, look="Meadow"):
    zxart.save_png(paint(LOOKS[look]), output)


if __name__ == "__main__":
    main(*sys.argv[1:])
