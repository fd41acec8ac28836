"""Generates the menu strip font: 128 cells of 12 x 16 pixels side by side, one
per character code, white letters with a dark line-art outline.

    make_menu_font.py OUTPUT.png
"""
import sys

from PIL import Image, ImageDraw, ImageFont

import zxart

CELL_W, CELL_H = 12, 16
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"


def make_strip():
    strip = zxart.new_canvas(CELL_W * 128, CELL_H)
    font = ImageFont.truetype(FONT, 13)
    for code in range(33, 127):
        cell = zxart.new_canvas(CELL_W, CELL_H)
        draw = ImageDraw.Draw(cell)
        char = chr(code)
        box = draw.textbbox((0, 0), char, font=font)
        x = (CELL_W - (box[2] - box[0])) // 2 - box[0]
        y = (CELL_H - (box[3] - box[1])) // 2 - box[1]
        draw.text((x, y), char, font=font, fill=zxart.PALETTE["white"])
        # Hard edges only: the engine draws with an alpha test, not blending.
        pixels = cell.load()
        for py in range(CELL_H):
            for px in range(CELL_W):
                r, g, b, a = pixels[px, py]
                pixels[px, py] = zxart.PALETTE["white"] if a > 110 else zxart.PALETTE["clear"]
        strip.paste(zxart.outline(cell), (code * CELL_W, 0))
    return strip


if __name__ == "__main__":
    zxart.save_png(make_strip(), sys.argv[1])
