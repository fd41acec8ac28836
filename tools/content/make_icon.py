"""Generates the window icon: Pella's helmet, 32 x 32.

With a second argument N it writes the icon N times larger (pixels kept
sharp), for the desktop entry."""
import sys

from PIL import Image, ImageDraw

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
    icon = make_icon()
    if len(sys.argv) > 2:
        scale = int(sys.argv[2])
        icon = icon.resize((icon.width * scale, icon.height * scale), Image.NEAREST)
    zxart.save_png(icon, sys.argv[1])
