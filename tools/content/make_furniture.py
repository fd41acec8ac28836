"""Draws the level furniture - the boss door, the moving platform, the mech - and
the foundry's parallax backgrounds, and packs the frames.

    make_furniture.py --tlftool TOOL STAGING GRAPHICS_DIR SCRIPTS_DIR

Frames go as PNG under STAGING/Furniture/<Lump>/<n>.png, packed with "tlftool pack"
into GRAPHICS_DIR/Furniture.tlf, and are listed in SCRIPTS_DIR/FurnitureAnimations.lua,
from which Data/Scripts/Graphics/RegisterFurniture.lua registers each animation at
its library path. Single pictures (the platform, the backgrounds) are animations of
one frame, registered the same way; their bitmaps are "<images>/0".
"""
import argparse
import math
import os
import shutil

from PIL import Image, ImageDraw

import zxart

LINE = (24, 20, 36, 255)
STEEL = {"dark": (58, 62, 78, 255), "mid": (96, 104, 126, 255), "light": (150, 160, 184, 255),
         "rivet": (200, 206, 220, 255), "hazard": (236, 178, 40, 255), "glow": (255, 120, 60, 255),
         "glass": (120, 222, 204, 255), "rust": (150, 84, 52, 255)}


def canvas(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


# --- The boss door: 26 x 73, shutters that part from the middle --------------

def door_frame(opening):
    """opening 0 (shut) .. 1 (fully open)."""
    image = canvas((26, 73))
    d = ImageDraw.Draw(image)
    d.rectangle((0, 0, 25, 72), fill=STEEL["dark"])
    d.rectangle((0, 0, 25, 5), fill=STEEL["mid"])
    d.rectangle((0, 67, 25, 72), fill=STEEL["mid"])
    gap = int(round(opening * 28))
    # Upper and lower shutters with hazard stripes at their meeting edges.
    top_end = 36 - gap
    bottom_start = 37 + gap
    if top_end > 6:
        d.rectangle((3, 6, 22, top_end), fill=STEEL["light"])
        for y in range(max(6, top_end - 5), top_end + 1):
            for x in range(3, 23):
                if (x + y) % 6 < 3:
                    image.putpixel((x, y), STEEL["hazard"])
    if bottom_start < 66:
        d.rectangle((3, bottom_start, 22, 66), fill=STEEL["light"])
        for y in range(bottom_start, min(66, bottom_start + 5) + 1):
            for x in range(3, 23):
                if (x + y) % 6 < 3:
                    image.putpixel((x, y), STEEL["hazard"])
    for y in (2, 70):
        for x in (4, 12, 20):
            image.putpixel((x, y), STEEL["rivet"])
    # The lamp above glows while the door moves.
    d.rectangle((10, 1, 15, 3), fill=STEEL["glow"] if 0 < opening else STEEL["rust"])
    return zxart.outline(image, LINE)


def door_animations():
    frames = [door_frame(n / 7.0) for n in range(8)]
    return [("Root/Animations/Sprites/BossDoor/BossDoor", "BossDoor", frames, 3)]


# --- The moving platform: 64 x 16 girder --------------------------------------

def platform_picture():
    image = canvas((64, 16))
    d = ImageDraw.Draw(image)
    d.rectangle((0, 0, 63, 15), fill=STEEL["mid"])
    d.rectangle((0, 0, 63, 3), fill=STEEL["light"])
    d.rectangle((0, 12, 63, 15), fill=STEEL["dark"])
    for x in range(2, 62, 8):
        d.line([(x, 4), (x + 6, 11)], fill=STEEL["dark"])
        d.line([(x + 6, 4), (x, 11)], fill=STEEL["dark"])
    for x in range(0, 64):
        if x % 8 < 4:
            image.putpixel((x, 0), STEEL["hazard"])
    return image


# --- The mech: body box 30 x 67 at (68, 79) of a 166 x 150 frame ---------------

MECH_FRAME = (166, 150)
BOX_LEFT, BOX_TOP = 68, 79


def mech_frame(crouch=0, stride=0.0, lean=0.0, arm=0.0, glow=0.0, fold=0.0):
    """crouch pixels, stride -1..1 leg swing, lean pixels forward (to the right),
    arm swing, cockpit glow 0..1, fold 0..1 (powered down)."""
    image = canvas(MECH_FRAME)
    d = ImageDraw.Draw(image)
    hip_y = BOX_TOP + 40 + crouch + int(fold * 10)
    cx = BOX_LEFT + 15 + int(lean)
    foot_y = BOX_TOP + 66
    # Legs: thigh to knee to foot, the far leg darker.
    for side, colour in ((-1, STEEL["dark"]), (1, STEEL["mid"])):
        swing = stride * side * 8
        knee = (cx + int(swing * 0.6) + 3, (hip_y + foot_y) // 2 + int(fold * 4))
        foot = (cx + int(swing), foot_y - 3)
        d.line([(cx, hip_y), knee], fill=colour, width=7)
        d.line([knee, foot], fill=colour, width=6)
        d.rectangle((foot[0] - 7, foot_y - 5, foot[0] + 9, foot_y), fill=colour)
    # Body: a rounded hull with a cockpit window.
    top = BOX_TOP + 6 + crouch + int(fold * 12)
    d.rounded_rectangle((cx - 17, top, cx + 17, hip_y + 4), radius=6, fill=STEEL["light"])
    d.rectangle((cx - 17, hip_y - 2, cx + 17, hip_y + 4), fill=STEEL["hazard"])
    glass = tuple(int(STEEL["glass"][i] * (0.35 + 0.65 * glow)) for i in range(3)) + (255,)
    d.rounded_rectangle((cx - 4, top + 5, cx + 13, top + 17), radius=3, fill=glass)
    # Arm: a piston ending in a fist.
    shoulder = (cx - 8, top + 14)
    hand = (cx - 8 + int(arm * 14), top + 30 - int(abs(arm) * 6) + int(fold * 4))
    d.line([shoulder, hand], fill=STEEL["dark"], width=6)
    d.ellipse((hand[0] - 6, hand[1] - 6, hand[0] + 6, hand[1] + 6), fill=STEEL["mid"])
    # Exhaust stack at the back.
    d.rectangle((cx - 22, top + 2, cx - 17, top + 16), fill=STEEL["rust"])
    # Drawn facing left, stored facing right like every sprite; the body box sits
    # in the middle of the frame, so it stays where it was.
    return zxart.outline(image, LINE).transpose(Image.FLIP_LEFT_RIGHT)


def mech_animations():
    base = "Root/Animations/Enemies/MechBase/"
    walk = [mech_frame(stride=s, crouch=c) for s, c in ((1, 0), (0, 2), (-1, 0), (0, 2))]
    power = [mech_frame(fold=1.0 - n / 7.0, glow=n / 7.0) for n in range(8)]
    jump = [mech_frame(crouch=4), mech_frame(crouch=-2, stride=0.4), mech_frame(stride=0.2),
            mech_frame(stride=-0.3, arm=0.3), mech_frame(crouch=6)]
    run_jump = jump + [mech_frame(crouch=3, lean=2)]
    animations = [
        ("Idle", [mech_frame(glow=1.0), mech_frame(fold=1.0)], 1),
        ("PowerUp", power, 4),
        ("Walk", walk, 6),
        ("WalkStart", [mech_frame(stride=0.5, crouch=1)], 1),
        ("Slam", [mech_frame(crouch=6, arm=-1.0, glow=1.0)], 1),
        ("Punch", [mech_frame(arm=1.0, lean=3, glow=1.0)], 1),
        ("Charge", [mech_frame(crouch=3, glow=n % 2) for n in range(2)], 4),
        ("RunJump", run_jump, 1),
        ("Jump", jump, 1),
        ("Ram", [mech_frame(lean=6, stride=s, arm=0.8) for s in (0.8, -0.8)], 4),
        ("Crack", [mech_frame(fold=0.5, glow=0.3)], 1),
        ("Turn", [mech_frame(lean=-3)], 1),
        ("DashStop", [mech_frame(lean=-4, crouch=4, stride=0.6)], 1),
    ]
    return [(base + name, "Mech" + name, frames, ticks) for name, frames, ticks in animations]


# --- The foundry backgrounds ----------------------------------------------------

def foundry_far(width=2048, height=368):
    """A dim hall of furnaces and chimneys, wider than the level, so it slides
    against the view and always covers it."""
    image = Image.new("RGBA", (width, height), (30, 24, 40, 255))
    d = ImageDraw.Draw(image)
    for y in range(height):
        t = y / height
        d.line([(0, y), (width, y)], fill=(int(40 + 60 * t), int(26 + 20 * t), int(48 - 10 * t), 255))
    for i, x in enumerate(range(20, width, 90)):
        h = 140 + (i * 37) % 90
        d.rectangle((x, height - h, x + 22, height), fill=(52, 40, 58, 255))
        d.rectangle((x - 6, height - h, x + 28, height - h + 8), fill=(64, 50, 70, 255))
    for i, x in enumerate(range(60, width, 150)):
        d.rounded_rectangle((x, height - 110, x + 70, height), radius=10, fill=(70, 48, 56, 255))
        glow = (255, 120 + (i * 30) % 80, 60, 255)
        d.rectangle((x + 22, height - 60, x + 48, height - 30), fill=glow)
    return image


def foundry_near(width=2048, height=128):
    """Pipes and girders across the lower part of the hall."""
    image = canvas((width, height))
    d = ImageDraw.Draw(image)
    d.rectangle((0, 40, width, 52), fill=(86, 80, 96, 255))
    d.rectangle((0, 100, width, 112), fill=(86, 80, 96, 255))
    for x in range(0, width, 32):
        d.line([(x, 52), (x + 16, 100)], fill=(70, 64, 82, 255), width=4)
        d.line([(x + 32, 52), (x + 16, 100)], fill=(70, 64, 82, 255), width=4)
    d.rectangle((0, 8, width, 18), fill=(120, 82, 60, 255))
    for x in range(12, width, 64):
        d.rectangle((x, 4, x + 8, 22), fill=(150, 100, 70, 255))
    return image


def pictures():
    return [
        ("Root/Animations/Sprites/Furniture/Platform", "Platform", [platform_picture()], 1),
        ("Root/Animations/Backgrounds/Foundry/Far", "FoundryFar", [foundry_far()], 1),
        ("Root/Animations/Backgrounds/Foundry/Near", "FoundryNear", [foundry_near()], 1),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("staging")
    parser.add_argument("graphics")
    parser.add_argument("scripts")
    parser.add_argument("--tlftool", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.staging, "Furniture")
    shutil.rmtree(folder, ignore_errors=True)
    entries = []
    for path, lump, frames, ticks in door_animations() + mech_animations() + pictures():
        for n, image in enumerate(frames):
            zxart.save_png(image, os.path.join(folder, lump, f"{n}.png"))
        entries.append((path, lump, len(frames), ticks))
    zxart.pack(args.tlftool, folder, os.path.join(args.graphics, "Furniture.tlf"))
    zxart.write_manifest(os.path.join(args.scripts, "FurnitureAnimations.lua"), "make_furniture.py", "FurnitureAnimations",
                         "Data/Graphics/Furniture.tlf", "library path, lump folder, image count, ticks per frame", entries)


if __name__ == "__main__":
    main()
