"""Generates the GUI's pictures: the title animation, the thanks-for-playing
scene, the pause menu, the level-select backdrop, the heroine's health column
and the boss bar.

    make_gui.py OUTPUT_DIR

Writes, under OUTPUT_DIR:
  Title/TitleScreen000.png .. TitleScreen085.png   the title, 480 x 360 each
  Thanks/ThanksForPlaying.png, GamerVira0..5.png, GamerViraTV0..2.png
  PauseMenu/PauseContinue.png, PauseRestart.png, PauseQuit.png
  LevelSelect/Background.png
  HealthBar/Frame.png, Cap.png, Point.png, SelectorsA.png, SelectorsB.png
  Overlay/BossHealthBar.png, HealthChip.png

Menu words are set in the menu alphabet (make_menu_font.py), doubled.
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

import make_menu_font
import pella_figure
import pixelart
import zxart

WIDTH, HEIGHT = 480, 360
P = zxart.PALETTE
LINE = P["line"]
SKY_TOP, SKY_BOTTOM = (14, 10, 36), (84, 44, 92)
PAL = pixelart.Palette(pella_figure.SPRITE_COLOURS)
TITLE_FRAMES = 86
LOGO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# Weapon colours, in weapon order, for the selector ring.
WEAPON_COLOURS = [(255, 226, 80), (200, 110, 255), (255, 120, 220), (255, 90, 60), (80, 200, 255),
                  (170, 240, 255), (190, 140, 90), (120, 230, 110)]
SELECTOR_X = [51, 62, 60, 43, 19, 2, 0, 11]
SELECTOR_Y = [6, 24, 47, 62, 62, 47, 24, 6]


# --- Shared pieces ----------------------------------------------------------

class MenuFont:
    """The menu alphabet: 12 x 16 cells, drawn at a whole-number scale."""

    def __init__(self):
        self.strip = make_menu_font.make_strip()
        self.cell_w, self.cell_h = make_menu_font.CELL_W, make_menu_font.CELL_H

    def glyph(self, char):
        """The character's cell cut to its inked columns (a space is 5 wide)."""
        code = ord(char)
        if not 32 < code < 128:
            return zxart.new_canvas(5, self.cell_h)
        cell = self.strip.crop((code * self.cell_w, 0, (code + 1) * self.cell_w, self.cell_h))
        box = cell.getbbox()
        return cell.crop((box[0], 0, box[2], self.cell_h)) if box else zxart.new_canvas(5, self.cell_h)

    def word(self, text, scale=2, tint=None):
        """Set proportionally: each glyph at its own width, one pixel apart."""
        glyphs = [self.glyph(char) for char in text]
        width = sum(g.size[0] for g in glyphs) + max(0, len(glyphs) - 1)
        image = zxart.new_canvas(max(1, width), self.cell_h)
        x = 0
        for g in glyphs:
            image.alpha_composite(g, (x, 0))
            x += g.size[0] + 1
        if tint:
            pixels = image.load()
            for y in range(image.size[1]):
                for x in range(image.size[0]):
                    r, g, b, a = pixels[x, y]
                    if a and (r, g, b) == P["white"][:3]:
                        pixels[x, y] = tint + (255,)
        return image.resize((image.size[0] * scale, self.cell_h * scale), Image.NEAREST)

    def draw(self, canvas, text, centre_x, top, scale=2, tint=None):
        word = self.word(text, scale, tint)
        canvas.alpha_composite(word, (int(centre_x - word.size[0] / 2), int(top)))
        return word.size


def gradient(size, top, bottom):
    image = Image.new("RGBA", size)
    draw = ImageDraw.Draw(image)
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        draw.line([(0, y), (size[0], y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    return image


def night_city(seed):
    """The skyline the title and the level select share."""
    image = gradient((WIDTH, HEIGHT), SKY_TOP, SKY_BOTTOM)
    draw = ImageDraw.Draw(image)
    rng = random.Random(seed)
    for _ in range(110):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT * 3 // 5)
        shade = rng.randrange(140, 256)
        draw.point((x, y), fill=(shade, shade, 255, 255))
    draw.ellipse((40, 150, 76, 186), fill=(250, 236, 200, 255), outline=LINE)
    draw.ellipse((51, 155, 80, 184), fill=(40, 26, 66, 255))
    for layer, (base, colour, step) in enumerate(((285, (50, 34, 76, 255), 28), (318, (28, 20, 46, 255), 40))):
        x = -12
        while x < WIDTH:
            w = rng.randrange(step // 2, step)
            h = rng.randrange(36, 110 - layer * 30)
            draw.rectangle((x, base - h, x + w, HEIGHT), fill=colour, outline=LINE)
            for wy in range(base - h + 6, base, 9):
                for wx in range(x + 4, x + w - 3, 7):
                    if rng.random() < 0.28:
                        draw.rectangle((wx, wy, wx + 2, wy + 3), fill=(255, 196, 96, 255))
            x += w + rng.randrange(0, 6)
    draw.rectangle((0, 318, WIDTH, HEIGHT), fill=(20, 14, 32, 255))
    draw.line([(0, 318), (WIDTH, 318)], fill=P["armour"], width=2)
    return image


def big_pella(pose, scale):
    """Pella in the sprites' style at a larger size; returns (image, feet point)."""
    layers, _, ground = pella_figure.sprite_figure(pose)
    size = (int(70 * scale), int(80 * scale))
    feet = (size[0] / 2, size[1] - 4)
    transform = lambda q: (feet[0] + q[0] * scale, feet[1] + (q[1] - ground) * scale)
    canvas = [pixelart.Layer(PAL, size) for _ in layers]
    for shapes, layer in zip(layers, canvas):
        shapes.draw(layer, transform)
    return pixelart.compose(canvas, PAL), feet


def run_pose(phase):
    swing = math.sin(phase * 2 * math.pi)
    return pella_figure.sprite_pose(
        lean=10, bob=1.5 * abs(math.cos(phase * 2 * math.pi)),
        hip_front=38 * swing, knee_front=-10 - 50 * max(0.0, -swing),
        hip_back=-38 * swing, knee_back=-10 - 50 * max(0.0, swing),
        arm_front=40 - 30 * swing, elbow_front=40, arm_back=-20 + 30 * swing, elbow_back=30,
        hair=55, hair_wave=20 * swing)


STAND_POSE = pella_figure.sprite_pose(arm_front=86, elbow_front=4, hair=35, hair_wave=8)


def ease_out(t):
    t = min(1.0, max(0.0, t))
    return 1 - (1 - t) ** 3


# --- Title ------------------------------------------------------------------

def logo_letter(text, size, top_colour, bottom_colour):
    """One bold logo glyph, lit from above, with a thick line-art outline."""
    font = ImageFont.truetype(LOGO_FONT, size)
    box = font.getbbox(text)
    w, h = box[2] - box[0], box[3] - box[1]
    mask = Image.new("L", (w + 8, h + 8), 0)
    ImageDraw.Draw(mask).text((4 - box[0], 4 - box[1]), text, font=font, fill=255)
    mask = mask.point(lambda a: 255 if a > 110 else 0)
    fill = gradient(mask.size, top_colour, bottom_colour)
    glyph = zxart.new_canvas(*mask.size)
    glyph.paste(fill, (0, 0), mask)
    # A light band across the upper third reads as a bevel.
    band = Image.new("RGBA", mask.size, (255, 255, 255, 70))
    band_mask = Image.new("L", mask.size, 0)
    ImageDraw.Draw(band_mask).rectangle((0, 0, mask.size[0], mask.size[1] // 3), fill=255)
    glyph.paste(band, (0, 0), Image.composite(mask, Image.new("L", mask.size, 0), band_mask))
    for _ in range(3):
        glyph = zxart.outline(glyph)
    return glyph


def title_frame(index, backdrop, letters, x_letter, pella_frames):
    frame = backdrop.copy()
    t = index  # frames 1..85 are shown, frame 0 never
    # Frame 1 is held for two seconds: it carries the credit line, which
    # fades while the first letters fall.
    if t < 9:
        credit = MENU.word("THE ZARVOXEL TEAM PRESENTS", 1, (230, 220, 250))
        alpha = 1.0 - max(0, t - 1) / 8.0
        credit.putalpha(credit.getchannel("A").point(lambda a: int(a * alpha)))
        frame.alpha_composite(credit, (int(WIDTH / 2 - credit.size[0] / 2), 150))
    # Letters drop in one after another, frames 2..34.
    logo_top = 46
    for i, (image, final_x) in enumerate(letters):
        start = 2 + i * 3
        progress = ease_out((t - start) / 10.0)
        if t < start:
            continue
        y = logo_top - (1 - progress) * 140
        frame.alpha_composite(image, (final_x, int(y)))
    # The X strikes from frames 30 to 40: from huge to its place, with a flash.
    x_image, x_final = x_letter
    if t >= 30:
        p = ease_out((t - 30) / 10.0)
        scale = 3.0 - 2.0 * p
        w, h = int(x_image.size[0] * scale), int(x_image.size[1] * scale)
        scaled = x_image.resize((w, h), Image.NEAREST)
        cx, cy = x_final[0] + x_image.size[0] / 2, x_final[1] + x_image.size[1] / 2
        frame.alpha_composite(scaled, (int(cx - w / 2), int(cy - h / 2)))
        if 40 <= t < 46:
            flash = Image.new("RGBA", frame.size, (255, 255, 255, int(150 * (46 - t) / 6)))
            frame.alpha_composite(flash)
    # Pella runs in from the left (frames 40..68), then stands.
    if t >= 40:
        run = ease_out((t - 40) / 28.0)
        x = -60 + run * 440
        figure, feet = pella_frames["stand"] if t >= 68 else pella_frames["run"][(t // 2) % 8]
        frame.alpha_composite(figure, (int(x - feet[0]), int(316 - feet[1])))
        if t < 68:
            draw = ImageDraw.Draw(frame)
            for k in range(3):
                dx = x - 30 - k * 18
                draw.line([(dx, 280 + k * 9), (dx - 24, 280 + k * 9)], fill=P["armour_light"], width=2)
    # The subtitle and the prompt appear last; the prompt holds on the last frame.
    if t >= 60:
        MENU.draw(frame, "A  PELLA  ADVENTURE", WIDTH / 2, 116, 1, (250, 196, 110))
    if t >= 72:
        alpha = ease_out((t - 72) / 8.0)
        prompt = MENU.word("PRESS ENTER", 2, P["visor"][:3])
        faded = prompt.copy()
        faded.putalpha(prompt.getchannel("A").point(lambda a: int(a * alpha)))
        frame.alpha_composite(faded, (int(WIDTH / 2 - prompt.size[0] / 2), 170))
    return frame


def make_title(out_dir):
    backdrop = night_city(11)
    word = "ZARVOXEL"
    images = [logo_letter(ch, 46, (150, 240, 220), (30, 130, 130)) for ch in word]
    x_image = logo_letter("X", 78, (255, 220, 120), (230, 110, 30))
    total = sum(im.size[0] - 4 for im in images) + x_image.size[0] + 6
    x = (WIDTH - total) // 2
    letters = []
    for im in images:
        letters.append((im, x))
        x += im.size[0] - 4
    x_letter = (x_image, (x + 6, 34))
    pella = {"run": [big_pella(run_pose(i / 8.0), 2.2) for i in range(8)], "stand": big_pella(STAND_POSE, 2.2)}
    for i in range(TITLE_FRAMES):
        zxart.save_png(title_frame(i, backdrop, letters, x_letter, pella),
                       os.path.join(out_dir, "Title", f"TitleScreen{i:03d}.png"))


# --- Thanks for playing -----------------------------------------------------

def make_thanks(out_dir):
    room = gradient((WIDTH, HEIGHT), (40, 26, 58), (70, 40, 70))
    draw = ImageDraw.Draw(room)
    draw.rectangle((0, 250, WIDTH, HEIGHT), fill=(58, 36, 44, 255))
    draw.line([(0, 250), (WIDTH, 250)], fill=LINE, width=2)
    for x in range(0, WIDTH, 40):
        draw.line([(x, 250), (x - 60, HEIGHT)], fill=(48, 30, 38, 255), width=2)
    # A window with the city at night, a poster of Pella, a shelf.
    draw.rectangle((34, 60, 134, 150), fill=SKY_TOP + (255,), outline=LINE, width=3)
    for wx, wh in ((40, 50), (62, 34), (86, 60), (110, 42)):
        draw.rectangle((wx, 150 - wh, wx + 18, 148), fill=(50, 34, 76, 255))
    draw.line([(84, 60), (84, 150)], fill=LINE, width=3)
    poster = zxart.new_canvas(70, 90)
    ImageDraw.Draw(poster).rectangle((0, 0, 69, 89), fill=(30, 90, 100, 255), outline=LINE, width=2)
    figure, feet = big_pella(STAND_POSE, 1.0)
    poster.alpha_composite(figure, (int(35 - feet[0]), int(84 - feet[1])))
    room.alpha_composite(poster, (380, 50))
    draw.rectangle((330, 236, 470, 244), fill=(110, 70, 50, 255), outline=LINE)
    MENU.draw(room, "THANKS FOR PLAYING!", WIDTH / 2, 14, 2, P["visor"][:3])
    MENU.draw(room, "PRESS ENTER", WIDTH / 2, 326, 1, P["armour_light"][:3])
    zxart.save_png(room, os.path.join(out_dir, "Thanks", "ThanksForPlaying.png"))

    # Vira on a bean bag with a pad, six frames of play.
    for i in range(6):
        image = zxart.new_canvas(120, 150)
        d = ImageDraw.Draw(image)
        d.ellipse((6, 92, 114, 148), fill=(150, 60, 80, 255), outline=LINE, width=2)
        bob = [0, 1, 2, 1, 0, -1][i]
        d.rounded_rectangle((34, 46 + bob, 86, 112), radius=14, fill=(70, 120, 200, 255), outline=LINE, width=2)
        d.ellipse((38, 4 + bob, 82, 50 + bob), fill=(240, 200, 170, 255), outline=LINE, width=2)
        d.pieslice((34, 0 + bob, 86, 40 + bob), 180, 360, fill=(90, 50, 40, 255), outline=LINE)
        d.ellipse((50, 24 + bob, 56, 30 + bob), fill=LINE)
        d.ellipse((66, 24 + bob, 72, 30 + bob), fill=LINE)
        d.arc((52, 28 + bob, 70, 40 + bob), 20, 160, fill=LINE, width=2)
        thumb = [0, 3, 0, 2, 0, 3][i]
        d.rounded_rectangle((40, 82 + bob, 84, 98 + bob), radius=6, fill=(60, 60, 70, 255), outline=LINE, width=2)
        d.ellipse((48, 86 + bob - thumb, 54, 92 + bob - thumb), fill=(240, 200, 170, 255))
        d.ellipse((70, 85 + bob, 76, 91 + bob), fill=(255, 90, 60, 255))
        zxart.save_png(image, os.path.join(out_dir, "Thanks", f"GamerVira{i}.png"))

    # The TV: the game's title glowing on it, in three flickers.
    for i in range(3):
        image = zxart.new_canvas(150, 110)
        d = ImageDraw.Draw(image)
        d.rounded_rectangle((0, 0, 149, 96), radius=8, fill=(40, 40, 48, 255), outline=LINE, width=3)
        glow = [(40, 90, 110), (50, 110, 130), (36, 80, 100)][i]
        d.rectangle((10, 10, 139, 86), fill=glow + (255,))
        for y in range(10, 86, 3):
            d.line([(10, y), (139, y)], fill=tuple(max(0, c - 18) for c in glow) + (255,))
        screen_pella, feet = big_pella(run_pose(i / 3.0), 0.9)
        image.alpha_composite(screen_pella, (int(60 - feet[0]), int(84 - feet[1])))
        MENU.draw(image, "ZX", 110, 16, 1, P["visor"][:3])
        d.rectangle((60, 96, 90, 109), fill=(30, 30, 36, 255), outline=LINE)
        zxart.save_png(image, os.path.join(out_dir, "Thanks", f"GamerViraTV{i}.png"))


# --- Pause menu -------------------------------------------------------------

PAUSE_ITEMS = ["CONTINUE", "LEVEL SELECT", "QUIT GAME"]


def make_pause(out_dir):
    base = gradient((WIDTH, HEIGHT), (10, 14, 30), (30, 20, 48))
    draw = ImageDraw.Draw(base)
    draw.rounded_rectangle((120, 70, 360, 290), radius=12, fill=(24, 30, 56, 255), outline=P["armour"], width=3)
    draw.rounded_rectangle((116, 66, 364, 294), radius=14, outline=LINE, width=2)
    MENU.draw(base, "PAUSED", WIDTH / 2, 88, 3, P["armour_light"][:3])
    for selected, name in enumerate(["PauseContinue", "PauseRestart", "PauseQuit"]):
        image = base.copy()
        d = ImageDraw.Draw(image)
        for i, item in enumerate(PAUSE_ITEMS):
            top = 160 + i * 40
            if i == selected:
                d.rounded_rectangle((146, top - 6, 334, top + 36), radius=6, fill=(38, 168, 160, 255),
                                    outline=LINE, width=2)
                d.polygon([(132, top + 6), (132, top + 26), (142, top + 16)], fill=P["visor"], outline=LINE)
                MENU.draw(image, item, WIDTH / 2, top, 2, P["white"][:3])
            else:
                MENU.draw(image, item, WIDTH / 2, top, 2, (120, 130, 170))
        MENU.draw(image, "UP/DOWN  CHOOSE    ENTER  CONFIRM    ESC  CONTINUE", WIDTH / 2, 322, 1, (170, 170, 200))
        zxart.save_png(image, os.path.join(out_dir, "PauseMenu", name + ".png"))


# --- Level select -----------------------------------------------------------

def make_level_select(out_dir):
    image = night_city(23)
    shade = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    d = ImageDraw.Draw(shade)
    # The list's panel behind the names at x 25..281 from y 22 down.
    d.rounded_rectangle((14, 14, 292, 346), radius=10, fill=(8, 8, 24, 200), outline=P["armour"], width=2)
    image.alpha_composite(shade)
    MENU.draw(image, "STAGE", 386, 28, 3, P["armour_light"][:3])
    MENU.draw(image, "SELECT", 386, 80, 3, P["armour_light"][:3])
    figure, feet = big_pella(STAND_POSE, 2.0)
    image.alpha_composite(figure, (int(386 - feet[0]), int(284 - feet[1])))
    MENU.draw(image, "UP/DOWN  CHOOSE", 386, 288, 1, (200, 200, 230))
    MENU.draw(image, "ENTER  START", 386, 305, 1, P["visor"][:3])
    MENU.draw(image, "O  OPTIONS", 386, 322, 1, (200, 200, 230))
    MENU.draw(image, "ESC  TITLE", 386, 339, 1, (200, 200, 230))
    zxart.save_png(image, os.path.join(out_dir, "LevelSelect", "Background.png"))


# --- Health bars ------------------------------------------------------------

FRAME_COLUMNS = 6
FRAME_W, FRAME_H = 45, 144


def make_health_bar(out_dir):
    frame = zxart.new_canvas(FRAME_W * FRAME_COLUMNS, FRAME_H)
    d = ImageDraw.Draw(frame)
    for column in range(FRAME_COLUMNS):
        left = column * FRAME_W
        maximum = 19 + 2 * column
        top = 45 - (maximum - 18) * 3 - 5
        # The tube the points fill, open at the bottom where the slot sits.
        d.rounded_rectangle((left + 14, top, left + 32, 104), radius=5, fill=(16, 20, 36, 255), outline=LINE,
                            width=2)
        d.rectangle((left + 16, top + 3, left + 30, 102), outline=(38, 168, 160, 255))
        for y in range(top + 8, 100, 12):
            d.line([(left + 11, y), (left + 13, y)], fill=P["armour_light"])
        d.rectangle((left + 12, top - 6, left + 34, top + 2), fill=P["armour"], outline=LINE)
    zxart.save_png(frame, os.path.join(out_dir, "HealthBar", "Frame.png"))

    point = Image.new("RGBA", (10, 2), (170, 250, 230, 255))
    ImageDraw.Draw(point).line([(0, 1), (9, 1)], fill=(60, 200, 180, 255))
    zxart.save_png(point, os.path.join(out_dir, "HealthBar", "Point.png"))

    cap = zxart.new_canvas(45, 45)
    d = ImageDraw.Draw(cap)
    d.ellipse((2, 2, 42, 42), fill=P["armour"], outline=LINE, width=2)
    d.ellipse((9, 9, 35, 35), fill=(16, 20, 36, 255), outline=LINE, width=2)
    # The buster's mark: a small cannon mouth.
    d.ellipse((15, 15, 29, 29), fill=P["visor"], outline=LINE)
    d.ellipse((19, 19, 25, 25), fill=(255, 240, 200, 255))
    zxart.save_png(cap, os.path.join(out_dir, "HealthBar", "Cap.png"))

    for name, bright in (("SelectorsA", False), ("SelectorsB", True)):
        sheet = zxart.new_canvas(80, 80)
        d = ImageDraw.Draw(sheet)
        for g in range(8):
            x, y = SELECTOR_X[g], SELECTOR_Y[g]
            colour = WEAPON_COLOURS[g] if bright else tuple(int(c * 0.7) for c in WEAPON_COLOURS[g])
            d.ellipse((x + 1, y + 1, x + 15, y + 15), fill=(20, 20, 34, 255), outline=LINE, width=2)
            d.ellipse((x + 4, y + 4, x + 12, y + 12), fill=colour + (255,))
            d.point((x + 6, y + 6), fill=(255, 255, 255, 255))
        zxart.save_png(sheet, os.path.join(out_dir, "HealthBar", name + ".png"))

    bar = zxart.new_canvas(26, 32 * 3 + 12)
    d = ImageDraw.Draw(bar)
    d.rounded_rectangle((0, 0, 25, bar.size[1] - 1), radius=5, fill=(40, 16, 24, 255), outline=LINE, width=2)
    d.rectangle((4, 4, 21, bar.size[1] - 5), fill=(16, 8, 14, 255), outline=(180, 60, 70, 255))
    zxart.save_png(bar, os.path.join(out_dir, "Overlay", "BossHealthBar.png"))
    chip = Image.new("RGBA", (14, 2), (255, 120, 110, 255))
    ImageDraw.Draw(chip).line([(0, 1), (13, 1)], fill=(200, 50, 60, 255))
    zxart.save_png(chip, os.path.join(out_dir, "Overlay", "HealthChip.png"))


MENU = MenuFont()


def main(out_dir):
    make_title(out_dir)
    make_thanks(out_dir)
    make_pause(out_dir)
    make_level_select(out_dir)
    make_health_bar(out_dir)


if __name__ == "__main__":
    main(sys.argv[1])
