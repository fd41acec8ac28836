"""Draws the enemies' frames and packs them.

    make_enemies.py --tlftool TOOL STAGING GRAPHICS_DIR SCRIPTS_DIR

Each enemy's frames are drawn facing left as PNG under STAGING/<Enemy>/<Anim>,
packed with "tlftool pack" into GRAPHICS_DIR/Enemies.tlf (lumps named
"<Enemy><Anim>/<image>"), and listed in SCRIPTS_DIR/EnemyAnimations.lua, from
which Data/Scripts/Graphics/RegisterEnemies.lua registers the animations as
"Root/Animations/Enemies/<Enemy>/<Anim>". Frames are the size of the enemy's
box plus a margin the constructor scripts give as their animation offsets.
"""
import argparse
import math
import os
import shutil
import subprocess

from PIL import Image, ImageDraw

from enemy_roster import ROSTER
import zxart
from enemy_roster import roster_s

LINE = (24, 20, 36, 255)

# The wasp: striped amber body, pale wings, a stinger that glows before a shot.
WASP = {"body": (236, 178, 40, 255), "stripe": (58, 40, 30, 255), "wing": (200, 232, 255, 170),
        "eye": (200, 40, 60, 255), "glow": (255, 120, 60, 255), "sting": (90, 70, 60, 255)}
# The tick: a round armoured crawler, plum shell with a pale belly plate.
TICK = {"shell": (132, 64, 150, 255), "shell_light": (190, 120, 204, 255), "plate": (236, 214, 176, 255),
        "leg": (60, 40, 70, 255), "eye": (255, 240, 120, 255)}


def canvas(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def finish(image):
    return zxart.outline(image, LINE)


# --- Wasp: 57 x 31 box, frames 61 x 37 (offsets -2, -4) ----------------------

WASP_SIZE = (61, 37)


def wasp_frame(wing_phase, glow=0.0):
    image = canvas(WASP_SIZE)
    d = ImageDraw.Draw(image)
    # Wings behind the body: up, level, down, level.
    lift = [-3, 0, 4, 0][wing_phase % 4]
    d.polygon([(26, 16), (14, 4 + lift), (34, 3 + lift)], fill=WASP["wing"])
    d.polygon([(32, 16), (26, 5 + lift // 2), (46, 6 + lift // 2)], fill=WASP["wing"])
    # Abdomen to the right, thorax, head to the left (the wasp faces left).
    d.ellipse((28, 14, 56, 31), fill=WASP["body"])
    for x in (35, 42, 49):
        d.line([(x, 15), (x - 3, 30)], fill=WASP["stripe"], width=3)
    d.ellipse((16, 14, 32, 29), fill=WASP["body"])
    d.ellipse((4, 12, 19, 27), fill=WASP["body"])
    d.ellipse((6, 15, 11, 20), fill=WASP["eye"])
    # Stinger at the tail, glowing as the shot builds.
    tip = WASP["glow"] if glow > 0 else WASP["sting"]
    d.polygon([(55, 22), (60, 26), (54, 27)], fill=tip)
    if glow > 0:
        r = 2 + 2 * glow
        d.ellipse((57 - r, 25 - r, 57 + r, 25 + r), fill=WASP["glow"])
    # Legs dangling.
    for x in (18, 24, 30):
        d.line([(x, 28), (x - 2, 34)], fill=WASP["stripe"], width=1)
    return finish(image)


def sting_frame(n):
    """The wasp's shot: a hot droplet, 9 x 9, pulsing."""
    image = canvas((9, 9))
    d = ImageDraw.Draw(image)
    r = 3 if n % 2 == 0 else 2
    d.ellipse((4 - r, 4 - r, 4 + r, 4 + r), fill=WASP["glow"])
    d.point((3, 3), fill=(255, 236, 200, 255))
    return finish(image)


def wasp_animations():
    return [
        ("Fly", [wasp_frame(n) for n in range(4)], 2),
        ("Shoot", [wasp_frame(n, glow=(n + 1) / 4) for n in range(4)], 3),
        ("Sting", [sting_frame(n) for n in range(2)], 4),
    ]


# --- Tick: 31 x 25 box, frames 35 x 29 (offsets -2, -4) -----------------------

TICK_SIZE = (35, 29)


def tick_frame(step):
    image = canvas(TICK_SIZE)
    d = ImageDraw.Draw(image)
    # Legs alternate: three on each side swing by step.
    swing = [-2, 0, 2, 0][step % 4]
    for n, x in enumerate((8, 16, 24)):
        s = swing if n % 2 == 0 else -swing
        d.line([(x, 20), (x - 3 + s, 28)], fill=TICK["leg"], width=2)
    bob = [0, 1, 0, 1][step % 4]
    d.ellipse((3, 6 + bob, 32, 25 + bob), fill=TICK["shell"])
    d.ellipse((7, 8 + bob, 24, 16 + bob), fill=TICK["shell_light"])
    d.rectangle((6, 19 + bob, 29, 23 + bob), fill=TICK["plate"])
    # Head and mandibles to the left.
    d.ellipse((0, 12 + bob, 9, 21 + bob), fill=TICK["shell"])
    d.point((3, 15 + bob), fill=TICK["eye"])
    d.point((4, 15 + bob), fill=TICK["eye"])
    return finish(image)


def tick_animations():
    return [("Walk", [tick_frame(n) for n in range(4)], 5)]


# --- Buzzshot: 26 x 39 box, frames 30 x 43 (offsets -2, -4) --------------------
# A hovering hive drone: a rotor on top, a round body with a hatch that opens to
# release butterflies.

BUZZ = {"body": (70, 150, 200, 255), "body_light": (140, 200, 236, 255), "rotor": (220, 220, 230, 255),
        "hatch": (40, 40, 60, 255), "glow": (255, 220, 90, 255)}
BUZZ_SIZE = (30, 43)


def buzz_frame(n, open_hatch=False):
    image = canvas(BUZZ_SIZE)
    d = ImageDraw.Draw(image)
    span = [12, 6, 12, 6][n % 4]
    d.rectangle((15 - span, 3, 15 + span, 5), fill=BUZZ["rotor"])
    d.rectangle((14, 5, 16, 10), fill=BUZZ["hatch"])
    d.ellipse((3, 9, 27, 39), fill=BUZZ["body"])
    d.ellipse((7, 12, 18, 22), fill=BUZZ["body_light"])
    if open_hatch:
        d.ellipse((9, 26, 21, 37), fill=BUZZ["glow"])
    else:
        d.ellipse((10, 28, 20, 36), fill=BUZZ["hatch"])
    d.ellipse((6, 16, 10, 20), fill=BUZZ["glow"])
    return finish(image)


def buzz_animations():
    return [
        ("Hover", [buzz_frame(n) for n in range(4)], 2),
        ("Launch", [buzz_frame(n, open_hatch=True) for n in range(4)], 2),
    ]


# --- Butterfly: 10 x 13 box, frames 14 x 17 (offsets -2, -2) --------------------

FLY = {"wing": (250, 120, 170, 255), "spot": (255, 230, 120, 255), "body": (60, 40, 60, 255)}


def butterfly_frame(n):
    image = canvas((14, 17))
    d = ImageDraw.Draw(image)
    if n % 2 == 0:
        d.ellipse((1, 2, 7, 9), fill=FLY["wing"])
        d.ellipse((7, 2, 13, 9), fill=FLY["wing"])
        d.ellipse((2, 9, 6, 14), fill=FLY["wing"])
        d.ellipse((8, 9, 12, 14), fill=FLY["wing"])
        d.point((4, 5), fill=FLY["spot"])
        d.point((10, 5), fill=FLY["spot"])
    else:
        d.ellipse((4, 2, 7, 12), fill=FLY["wing"])
        d.ellipse((7, 2, 10, 12), fill=FLY["wing"])
    d.line([(7, 3), (7, 14)], fill=FLY["body"], width=1)
    return finish(image)


def butterfly_animations():
    return [("Flutter", [butterfly_frame(n) for n in range(2)], 4)]


ENEMIES = (("Wasp", wasp_animations), ("Tick", tick_animations), ("Buzzshot", buzz_animations),
           ("Butterfly", butterfly_animations))
ENEMIES += roster_s.ENEMIES

ENEMIES += tuple(ROSTER)


def lua_value(value):
    if isinstance(value, str):
        return '"%s"' % value
    if isinstance(value, list):
        return "{" + ", ".join(lua_value(v) for v in value) + "}"
    return str(value)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("staging")
    parser.add_argument("graphics")
    parser.add_argument("scripts")
    parser.add_argument("--tlftool", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.staging, "Enemies")
    shutil.rmtree(folder, ignore_errors=True)
    entries = []
    for enemy, animations in ENEMIES:
        for name, frames, ticks in animations():
            lump = enemy + name
            for n, image in enumerate(frames):
                zxart.save_png(image, os.path.join(folder, lump, f"{n}.png"))
            entries.append((enemy, name, lump, len(frames), ticks))
    archive = os.path.join(args.graphics, "Enemies.tlf")
    os.makedirs(os.path.dirname(os.path.abspath(archive)), exist_ok=True)
    subprocess.run([args.tlftool, "pack", archive, folder], check=True)
    manifest = os.path.join(args.scripts, "EnemyAnimations.lua")
    os.makedirs(os.path.dirname(os.path.abspath(manifest)), exist_ok=True)
    with open(manifest, "w") as f:
        f.write("-- Generated by tools/content/make_enemies.py: the animations in Data/Graphics/Enemies.tlf.\n")
        f.write("-- Each entry: enemy, animation, lump folder, image count, ticks per frame.\n")
        f.write("ZX = ZX or {}\nZX.EnemyAnimations = {\n")
        for entry in entries:
            f.write("    {" + ", ".join(lua_value(v) for v in entry) + "},\n")
        f.write("}\n")


if __name__ == "__main__":
    main()
