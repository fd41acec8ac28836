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


# --- DrillJumper: 26 x 33 box, frames 30 x 37 (offsets -2, -4) -----------------
# A spring-legged digger with a spinning drill for a head: it crouches, then
# hops. The drill's grooves move from frame to frame so it reads as spinning.

DRILL = {"body": (222, 110, 40, 255), "body_light": (250, 170, 80, 255), "bit": (170, 176, 190, 255),
         "groove": (80, 86, 104, 255), "spring": (120, 124, 136, 255), "foot": (60, 50, 56, 255),
         "eye": (120, 255, 140, 255)}
DRILL_SIZE = (30, 37)


def drill_frame(n, airborne):
    image = canvas(DRILL_SIZE)
    d = ImageDraw.Draw(image)
    # Crouching squashes the springs and lowers the body; in the air they stretch.
    lift = 0 if airborne else 6
    feet_y = 35
    body_top = 10 + lift
    # Springs: zigzags from the body down to the feet.
    for cx in (10, 20):
        top, bottom = body_top + 14, feet_y - 2
        turns = 4
        points = [(cx + (3 if k % 2 else -3), top + (bottom - top) * k / turns) for k in range(turns + 1)]
        d.line(points, fill=DRILL["spring"], width=2)
        d.rectangle((cx - 4, feet_y - 2, cx + 4, feet_y), fill=DRILL["foot"])
    # Body: a rounded box with a lighter panel and the eye to the left.
    d.rounded_rectangle((4, body_top, 26, body_top + 15), radius=4, fill=DRILL["body"])
    d.rectangle((8, body_top + 3, 14, body_top + 7), fill=DRILL["body_light"])
    d.ellipse((5, body_top + 5, 9, body_top + 9), fill=DRILL["eye"])
    # The drill: a cone on top, its grooves shifting with n.
    tip_y = body_top - 9
    d.polygon([(6, body_top), (24, body_top), (15, max(1, tip_y))], fill=DRILL["bit"])
    for k in range(3):
        y = body_top - 1 - 3 * k - (n % 3)
        if y > tip_y + 1:
            half = 9 * (y - tip_y) / 9
            d.line([(15 - half + 1, y + 1), (15 + half - 1, y - 1)], fill=DRILL["groove"], width=2)
    return finish(image)


def drill_animations():
    return [
        ("Crouch", [drill_frame(n, False) for n in range(3)], 3),
        ("Hop", [drill_frame(n, True) for n in range(3)], 2),
    ]


# --- Sentinel: 22 x 21 box, frames 26 x 25 (offsets -2, -4) --------------------
# A squat armoured turret: a dome on a bolted base, a barrel to the left, and a
# scanning eye slit. Before a burst its barrel glows.

SENTINEL = {"base": (70, 80, 96, 255), "dome": (96, 150, 110, 255), "dome_light": (150, 204, 160, 255),
            "barrel": (50, 56, 66, 255), "slit": (30, 20, 30, 255), "eye": (255, 60, 60, 255),
            "glow": (120, 230, 255, 255), "bolt": (236, 240, 250, 255)}
SENTINEL_SIZE = (26, 25)


def sentinel_frame(n, charge=0.0):
    image = canvas(SENTINEL_SIZE)
    d = ImageDraw.Draw(image)
    d.rectangle((3, 18, 24, 24), fill=SENTINEL["base"])
    for x in (6, 13, 20):
        d.point((x, 21), fill=SENTINEL["slit"])
    d.pieslice((5, 6, 23, 30), 180, 360, fill=SENTINEL["dome"])
    d.pieslice((8, 8, 16, 20), 200, 300, fill=SENTINEL["dome_light"])
    # The barrel points left out of the dome.
    d.rectangle((0, 12, 8, 15), fill=SENTINEL["barrel"])
    if charge > 0:
        r = 1 + 2 * charge
        d.ellipse((1 - r, 13.5 - r, 1 + r, 13.5 + r), fill=SENTINEL["glow"])
    # The eye slit, and the eye sweeping along it.
    d.rectangle((9, 11, 20, 13), fill=SENTINEL["slit"])
    eye_x = [10, 13, 16, 19, 16, 13][n % 6]
    d.rectangle((eye_x, 11, eye_x + 1, 13), fill=SENTINEL["eye"])
    return finish(image)


def bolt_frame(n):
    """The sentinel's shot: a bright bead with a halo, 7 x 7."""
    image = canvas((7, 7))
    d = ImageDraw.Draw(image)
    r = 3 if n % 2 == 0 else 2
    d.ellipse((3 - r, 3 - r, 3 + r, 3 + r), fill=SENTINEL["glow"])
    d.point((3, 3), fill=SENTINEL["bolt"])
    d.point((2, 3), fill=SENTINEL["bolt"])
    return finish(image)


def sentinel_animations():
    return [
        ("Watch", [sentinel_frame(n) for n in range(6)], 6),
        ("Fire", [sentinel_frame(3, charge=(n + 1) / 4) for n in range(4)], 2),
        ("Bolt", [bolt_frame(n) for n in range(2)], 3),
    ]


ENEMIES = (("Wasp", wasp_animations), ("Tick", tick_animations), ("Buzzshot", buzz_animations),
           ("Butterfly", butterfly_animations), ("DrillJumper", drill_animations), ("Sentinel", sentinel_animations))
ENEMIES += roster_s.ENEMIES

ENEMIES += tuple(ROSTER)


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
    zxart.pack(args.tlftool, folder, os.path.join(args.graphics, "Enemies.tlf"))
    zxart.write_manifest(os.path.join(args.scripts, "EnemyAnimations.lua"), "make_enemies.py", "EnemyAnimations",
                         "Data/Graphics/Enemies.tlf", "enemy, animation, lump folder, image count, ticks per frame", entries)


if __name__ == "__main__":
    main()
