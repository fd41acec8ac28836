"""Generates the loading screen: a background and eight frames of Pella running.

    make_loading.py OUTPUT_DIR   (writes QBBackground.png and LoadImage0..7.png)
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

import pella_figure
import zxart

WIDTH, HEIGHT = 480, 340
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def background():
    image = Image.new("RGBA", (WIDTH, HEIGHT))
    draw = ImageDraw.Draw(image)
    top, bottom = (18, 14, 44), (92, 48, 96)
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        draw.line([(0, y), (WIDTH, y)], fill=colour)

    rng = random.Random(7)
    for _ in range(90):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT // 2)
        shade = rng.randrange(150, 256)
        draw.point((x, y), fill=(shade, shade, 255, 255))

    # Two ranges of towers with line-art edges: far and faint, near and dark.
    for layer, (base, colour, step) in enumerate(((250, (52, 36, 78, 255), 26), (290, (28, 20, 46, 255), 38))):
        x = -10
        while x < WIDTH:
            w = rng.randrange(step // 2, step)
            h = rng.randrange(30, 90 - layer * 20)
            draw.rectangle((x, base - h, x + w, HEIGHT), fill=colour, outline=zxart.PALETTE["line"])
            for wy in range(base - h + 6, base, 9):
                for wx in range(x + 4, x + w - 3, 7):
                    if rng.random() < 0.3:
                        draw.rectangle((wx, wy, wx + 2, wy + 3), fill=(255, 196, 96, 255))
            x += w + rng.randrange(0, 6)
    draw.rectangle((0, 300, WIDTH, HEIGHT), fill=(20, 14, 32, 255))
    draw.line([(0, 300), (WIDTH, 300)], fill=zxart.PALETTE["armour"], width=2)

    font = ImageFont.truetype(FONT, 44)
    title = "ZARVOXEL X"
    box = draw.textbbox((0, 0), title, font=font)
    tx = (WIDTH - (box[2] - box[0])) // 2
    for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2), (2, 2)):
        draw.text((tx + dx, 60 + dy), title, font=font, fill=zxart.PALETTE["line"])
    draw.text((tx, 60), title, font=font, fill=zxart.PALETTE["armour_light"])
    small = ImageFont.truetype(FONT, 14)
    subtitle = "LOADING"
    box = draw.textbbox((0, 0), subtitle, font=small)
    draw.text(((WIDTH - (box[2] - box[0])) // 2, 116), subtitle, font=small, fill=zxart.PALETTE["visor"])
    return image


def run_frame(index):
    image = zxart.new_canvas(96, 96)
    pella_figure.draw_pella(image, (44, 88), 1.6, pella_figure.run_pose(index / 8.0))
    return zxart.outline(image)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    zxart.save_png(background(), os.path.join(out_dir, "QBBackground.png"))
    for i in range(8):
        zxart.save_png(run_frame(i), os.path.join(out_dir, f"LoadImage{i}.png"))


if __name__ == "__main__":
    main(sys.argv[1])
