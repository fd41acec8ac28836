"""Draws the two skeletal puppets and writes their skeletons and atlases.

    make_puppets.py GRAPHICS_DIR

Writes GRAPHICS_DIR/Goblin/goblins.{png,atlas,json} and
GRAPHICS_DIR/DragonTank/skeleton.{png,atlas,json}: one packed atlas page of
body parts per puppet, a text atlas naming each part's rectangle on the page,
and a JSON skeleton (bones, slots, one skin, the animations idle, move, attack
and hurt) in the common skeleton shape the engine's puppet kit reads.
Puppet space is y up with its origin at the enemy's box's top-left corner, and
a mirrored puppet turns about that corner: the root bone stands at the box's
left edge and bottom, so the puppet's feet rest on the box's floor and the box
covers its front half whichever way it faces.
"""
import json
import os
import sys

from PIL import ImageDraw

import zxart

LINE = zxart.PALETTE["line"]


def part(size, draw):
    """One body part: drawn on a transparent canvas with a one-pixel margin, outlined."""
    width, height = size
    image = zxart.new_canvas(width + 2, height + 2)
    draw(ImageDraw.Draw(image), width, height)
    return zxart.outline(image, LINE)


def blob(colour, shade=None):
    def draw(d, w, h):
        d.rounded_rectangle([1, 1, w, h], radius=max(1, min(w, h) // 3), fill=colour)
        if shade:
            d.rectangle([2, 2, w - 1, max(2, h // 3)], fill=shade)
    return draw


def pack(parts):
    """Shelf-packs the parts on a page; returns the page and each part's rectangle."""
    page_w = 256
    x = y = shelf = 0
    rects = {}
    for name, image in parts.items():
        w, h = image.size
        if x + w > page_w:
            x, y, shelf = 0, y + shelf + 1, 0
        rects[name] = (x, y, w, h)
        x += w + 1
        shelf = max(shelf, h)
    page_h = 1
    while page_h < y + shelf:
        page_h *= 2
    page = zxart.new_canvas(page_w, page_h)
    for name, image in parts.items():
        page.paste(image, rects[name][:2])
    return page, rects


def atlas_text(page_name, page, rects):
    lines = ["", page_name, "size: %d,%d" % page.size, "format: RGBA8888", "filter: Nearest,Nearest",
             "repeat: none"]
    for name, (x, y, w, h) in rects.items():
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def skeleton_json(bones, slots, skin_name, rects, placements, animations):
    attachments = {}
    for slot, bone, region in slots:
        x, y, rotation = placements[region]
        w, h = rects[region][2], rects[region][3]
        attachments[slot] = {region: {"x": x, "y": y, "rotation": rotation, "width": w, "height": h}}
    return {
        "skeleton": {"hash": skin_name, "spine": "3.8.99", "width": 64, "height": 64, "images": "./"},
        "bones": [dict(name=n, **({"parent": p} if p else {}), length=l, x=x, y=y, rotation=r,
                       **({"scaleX": scale[0], "scaleY": scale[1]} if scale else {}))
                  for n, p, l, x, y, r, *scale in bones],
        "slots": [{"name": s, "bone": b, "attachment": a} for s, b, a in slots],
        "skins": {skin_name: attachments},
        "animations": animations,
    }


def rotate(keys):
    return [{"time": t, "angle": a} for t, a in keys]


def translate(keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def write(out_dir, stem, page, rects, skeleton):
    zxart.save_png(page, os.path.join(out_dir, stem + ".png"))
    with open(os.path.join(out_dir, stem + ".atlas"), "w") as f:
        f.write(atlas_text(stem + ".png", page, rects))
    with open(os.path.join(out_dir, stem + ".json"), "w") as f:
        json.dump(skeleton, f, indent=1, sort_keys=True)
        f.write("\n")


# --- The goblin: a green brawler with a club ---------------------------------------

GOBLIN = {"skin": (104, 168, 72, 255), "skin_light": (150, 206, 110, 255), "cloth": (120, 76, 48, 255),
          "cloth_light": (160, 110, 70, 255), "club": (150, 110, 70, 255), "eye": (255, 230, 90, 255)}


# The enemy box heights the constructor scripts give (Data/Scripts/Enemies/...).
# The tank, a boss, is drawn half as large again as its parts: its root bone is
# scaled, so its box is scaled too.
GOBLIN_HEIGHT = 56
TANK_SCALE = 1.5
TANK_HEIGHT = 66


def goblin_head(d, w, h):
    d.ellipse([1, 1, w, h], fill=GOBLIN["skin"])
    d.polygon([(1, h // 2), (-1 + 1, 1), (w // 3, h // 3)], fill=GOBLIN["skin_light"])  # ear
    d.rectangle([w - 6, h // 2 - 2, w - 4, h // 2], fill=GOBLIN["eye"])
    d.line([(w - 8, h - 4), (w - 3, h - 5)], fill=LINE)


def goblin_club(d, w, h):
    d.rectangle([1, h // 2 - 1, w - 8, h // 2 + 1], fill=GOBLIN["club"])
    d.ellipse([w - 10, 1, w, h], fill=GOBLIN["club"])


def make_goblin(out_dir):
    parts = {
        "head": part((16, 14), goblin_head),
        "torso": part((14, 16), blob(GOBLIN["cloth"], GOBLIN["cloth_light"])),
        "hip": part((14, 6), blob(GOBLIN["cloth"])),
        "upper-arm": part((10, 5), blob(GOBLIN["skin"], GOBLIN["skin_light"])),
        "lower-arm": part((10, 5), blob(GOBLIN["skin"])),
        "thigh": part((10, 6), blob(GOBLIN["cloth"], GOBLIN["cloth_light"])),
        "shin": part((10, 5), blob(GOBLIN["skin"])),
        "foot": part((8, 4), blob(GOBLIN["cloth"])),
        "club": part((22, 10), goblin_club),
    }
    page, rects = pack(parts)
    # name, parent, length, x, y, rotation (y up; 0 degrees points right)
    bones = [
        ("root", None, 0, 0, -GOBLIN_HEIGHT, 0),
        ("hip", "root", 6, 0, 22, 90),
        ("torso", "hip", 14, 4, 0, 0),
        ("head", "torso", 12, 16, 0, 0),
        ("arm-back", "torso", 9, 12, -2, 200),
        ("forearm-back", "arm-back", 9, 9, 0, 20),
        ("arm-front", "torso", 9, 12, 2, 160),
        ("forearm-front", "arm-front", 9, 9, 0, -30),
        ("club", "forearm-front", 18, 9, 0, -40),
        ("leg-back", "hip", 10, 0, -3, 175),
        ("shin-back", "leg-back", 10, 10, 0, 5),
        ("leg-front", "hip", 10, 0, 3, 185),
        ("shin-front", "leg-front", 10, 10, 0, -5),
        ("foot-front", "shin-front", 4, 10, 0, 90),
    ]
    # slot, bone, region - listed back to front
    slots = [
        ("arm-back", "arm-back", "upper-arm"), ("forearm-back", "forearm-back", "lower-arm"),
        ("leg-back", "leg-back", "thigh"), ("shin-back", "shin-back", "shin"),
        ("hip", "hip", "hip"), ("torso", "torso", "torso"), ("head", "head", "head"),
        ("leg-front", "leg-front", "thigh"), ("shin-front", "shin-front", "shin"),
        ("foot-front", "foot-front", "foot"), ("club", "club", "club"),
        ("arm-front", "arm-front", "upper-arm"), ("forearm-front", "forearm-front", "lower-arm"),
    ]
    # Each region centred along its bone: x, y, rotation in the bone's space.
    placements = {"head": (6, 0, -90), "torso": (7, 0, -90), "hip": (0, 0, -90), "upper-arm": (5, 0, 0),
                  "lower-arm": (5, 0, 0), "thigh": (5, 0, 0), "shin": (5, 0, 0), "foot": (2, 2, -90),
                  "club": (10, 0, 0)}
    animations = {
        "idle": {"bones": {
            "torso": {"rotate": rotate([(0, 0), (0.5, 4), (1, 0)])},
            "head": {"rotate": rotate([(0, 0), (0.5, -6), (1, 0)])},
            "hip": {"translate": translate([(0, 0, 0), (0.5, 0, -1), (1, 0, 0)])},
        }},
        "move": {"bones": {
            "leg-front": {"rotate": rotate([(0, 30), (0.25, 0), (0.5, -30), (0.75, 0), (1, 30)])},
            "leg-back": {"rotate": rotate([(0, -30), (0.25, 0), (0.5, 30), (0.75, 0), (1, -30)])},
            "shin-back": {"rotate": rotate([(0, 0), (0.25, 20), (0.5, 0), (1, 0)])},
            "shin-front": {"rotate": rotate([(0, 0), (0.5, 0), (0.75, 20), (1, 0)])},
            "arm-back": {"rotate": rotate([(0, 20), (0.5, -20), (1, 20)])},
            "hip": {"translate": translate([(0, 0, 0), (0.25, 0, 2), (0.5, 0, 0), (0.75, 0, 2), (1, 0, 0)])},
        }},
        "attack": {"bones": {
            "arm-front": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 110},
                                     {"time": 0.45, "angle": -40, "curve": "stepped"}, {"time": 0.8, "angle": 0}]},
            "forearm-front": {"rotate": rotate([(0, 0), (0.3, 30), (0.45, -10), (0.8, 0)])},
            "torso": {"rotate": rotate([(0, 0), (0.3, 10), (0.45, -15), (0.8, 0)])},
        }},
        "hurt": {"bones": {
            "torso": {"rotate": rotate([(0, 0), (0.1, 20), (0.4, 0)])},
            "head": {"rotate": rotate([(0, 0), (0.1, 25), (0.4, 0)])},
        }, "slots": {
            "head": {"color": [{"time": 0, "color": "ff8080ff"}, {"time": 0.25, "color": "ffffffff"}]},
        }},
    }
    write(os.path.join(out_dir, "Goblin"), "goblins", page, rects,
          skeleton_json(bones, slots, "goblin", rects, placements, animations))


# --- The dragon tank: a mechanical dragon on treads --------------------------------

TANK = {"hull": (120, 130, 150, 255), "hull_light": (176, 186, 204, 255), "tread": (60, 60, 70, 255),
        "wheel": (200, 170, 60, 255), "neck": (150, 80, 70, 255), "neck_light": (200, 120, 100, 255),
        "eye": (255, 80, 40, 255), "plate": (90, 150, 160, 255), "barrel": (80, 84, 96, 255)}


def tank_head(d, w, h):
    d.polygon([(1, 1), (w - 6, 2), (w, h // 2), (w - 6, h), (1, h)], fill=TANK["neck"])
    d.rectangle([w // 2, 3, w // 2 + 2, 5], fill=TANK["eye"])
    d.line([(2, h // 2 + 2), (w - 2, h // 2 + 2)], fill=LINE)


def tank_jaw(d, w, h):
    d.polygon([(1, 1), (w, 1), (w - 4, h), (1, h)], fill=TANK["neck_light"])
    for tooth in range(4, w - 4, 4):
        d.polygon([(tooth, 1), (tooth + 2, 1), (tooth + 1, 3)], fill=zxart.PALETTE["white"])


def wheel(d, w, h):
    d.ellipse([1, 1, w, h], fill=TANK["wheel"])
    d.ellipse([w // 2 - 1, h // 2 - 1, w // 2 + 1, h // 2 + 1], fill=LINE)


def make_dragon_tank(out_dir):
    parts = {
        "hull": part((46, 16), blob(TANK["hull"], TANK["hull_light"])),
        "tread": part((50, 10), blob(TANK["tread"])),
        "wheel": part((8, 8), wheel),
        "turret": part((24, 12), blob(TANK["plate"], TANK["hull_light"])),
        "cannon": part((18, 5), blob(TANK["barrel"])),
        "neck": part((12, 7), blob(TANK["neck"], TANK["neck_light"])),
        "head": part((18, 11), tank_head),
        "jaw": part((14, 5), tank_jaw),
        "tail": part((12, 5), blob(TANK["neck"])),
    }
    page, rects = pack(parts)
    bones = [
        ("root", None, 0, 0, -TANK_HEIGHT, 0, TANK_SCALE, TANK_SCALE),
        ("tread", "root", 0, 0, 6, 0),
        ("wheel-1", "tread", 0, -17, 0, 0),
        ("wheel-2", "tread", 0, 0, 0, 0),
        ("wheel-3", "tread", 0, 17, 0, 0),
        ("hull", "tread", 0, 0, 13, 0),
        ("turret", "hull", 0, 2, 12, 0),
        ("cannon", "turret", 16, 4, 2, 180),
        ("neck-1", "hull", 10, 14, 6, 50),
        ("neck-2", "neck-1", 10, 10, 0, 20),
        ("head", "neck-2", 14, 10, 0, -60),
        ("jaw", "head", 10, 2, -5, -10),
        ("tail-1", "hull", 10, -22, 2, 160),
        ("tail-2", "tail-1", 10, 10, 0, -20),
    ]
    slots = [
        ("tail-2", "tail-2", "tail"), ("tail-1", "tail-1", "tail"), ("neck-1", "neck-1", "neck"),
        ("neck-2", "neck-2", "neck"), ("jaw", "jaw", "jaw"), ("head", "head", "head"),
        ("cannon", "cannon", "cannon"), ("turret", "turret", "turret"), ("hull", "hull", "hull"),
        ("tread", "tread", "tread"), ("wheel-1", "wheel-1", "wheel"), ("wheel-2", "wheel-2", "wheel"),
        ("wheel-3", "wheel-3", "wheel"),
    ]
    placements = {"hull": (0, 0, 0), "tread": (0, 0, 0), "wheel": (0, 0, 0), "turret": (0, 0, 0),
                  "cannon": (8, 0, 0), "neck": (5, 0, 0), "head": (8, 0, 0), "jaw": (6, 0, 0),
                  "tail": (5, 0, 0)}
    spin = {"rotate": rotate([(0, 0), (0.5, -180), (1, -360)])}
    animations = {
        "idle": {"bones": {
            "neck-1": {"rotate": rotate([(0, 0), (0.75, 6), (1.5, 0)])},
            "head": {"rotate": rotate([(0, 0), (0.75, -8), (1.5, 0)])},
            "tail-1": {"rotate": rotate([(0, 0), (0.75, -10), (1.5, 0)])},
        }},
        "move": {"bones": {
            "wheel-1": spin, "wheel-2": spin, "wheel-3": spin,
            "hull": {"translate": translate([(0, 0, 0), (0.25, 0, 1), (0.5, 0, 0), (0.75, 0, 1), (1, 0, 0)])},
            "tail-2": {"rotate": rotate([(0, -10), (0.5, 10), (1, -10)])},
        }},
        "attack": {"bones": {
            "neck-1": {"rotate": rotate([(0, 0), (0.3, -20), (0.6, 15), (1, 0)])},
            "jaw": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -35, "curve": "stepped"},
                               {"time": 0.8, "angle": -35}, {"time": 1, "angle": 0}]},
            "cannon": {"translate": translate([(0, 0, 0), (0.6, 0, 0), (0.65, 4, 0), (1, 0, 0)])},
        }},
        "hurt": {"bones": {
            "hull": {"rotate": rotate([(0, 0), (0.1, 6), (0.3, -3), (0.5, 0)])},
            "head": {"rotate": rotate([(0, 0), (0.1, 20), (0.5, 0)])},
        }, "slots": {
            "hull": {"color": [{"time": 0, "color": "ff9090ff"}, {"time": 0.25, "color": "ffffffff"}]},
        }},
    }
    write(os.path.join(out_dir, "DragonTank"), "skeleton", page, rects,
          skeleton_json(bones, slots, "skeleton.png", rects, placements, animations))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    make_goblin(sys.argv[1])
    make_dragon_tank(sys.argv[1])


if __name__ == "__main__":
    main()
