"""Generates the window icon: Pella's helmet, 32 x 32."""
import sys

from PIL import ImageDraw

import zxart


def make_icon():
    image = zxart.new_canvas(32, 32)
    draw = ImageDraw.Draw(image)
    draw.ellipse((4, 3, 27, 27), fill=zxart.PALETTE["armour"])
    draw.ellipse((7, 5, 18, 13), fill=zxart.PALETTE["armour_light"])
    draw.rectangle((9, 15, 25, 21), fill=zxart.PALETTE["visor"])
    draw.rectangle((11, 16, 14, 18), fill=zxart.PALETTE["white"])
    draw.polygon(((4, 20), (10, 29), (22, 29), (27, 20)), fill=zxart.PALETTE["armour"])
    return zxart.outline(image)


if __name__ == "__main__":
    zxart.save_png(make_icon(), sys.argv[1])
