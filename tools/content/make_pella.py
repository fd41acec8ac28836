"""Generates Pella's frames and the buster and effect art, and packs them.

    make_pella.py --tlftool TOOL STAGING GRAPHICS_DIR SCRIPTS_DIR

Draws every frame as PNG (with a NAME.points file giving hit point 0, the
buster's mouth, for body frames) under STAGING/Pella and STAGING/Effects, then
packs them with "tlftool pack --trim" into GRAPHICS_DIR/Pella.tlf and
GRAPHICS_DIR/Effects.tlf. Lumps are named "<Animation>/<image>". Beside them it
writes SCRIPTS_DIR/PellaAnimations.lua and EffectAnimations.lua, the manifests
from which the scripts in Data/Scripts/Graphics/ register the animations, so the
frame counts and timings live only in the tables here.

Body frames are 100 x 90 and drawn facing right; the engine draws them with
their top-left 40 pixels left of and 30 above her 19 x 52 box, so her feet
stand on row 82 and her body spans columns 40 to 59.
"""
import argparse
import math
import os
import random
import shutil
import sys

from PIL import Image, ImageDraw, ImageFont

import pella_figure
import pixelart
import zxart

PAL = pixelart.Palette(pella_figure.SPRITE_COLOURS)
FRAME_SIZE = (100, 90)
FEET = (49.5, 82)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
pose = pella_figure.sprite_pose

# Hurt and teleport flashes: the armour turns pale.
FLASH = {"armour": (214, 250, 244, 255), "armour_dark": (170, 236, 228, 255), "armour_deep": (130, 214, 208, 255),
         "armour_light": (250, 255, 252, 255), "hair": (255, 200, 216, 255), "visor": (255, 230, 190, 255)}
WHITE = {name: (255, 255, 255, 255) for name in pella_figure.SPRITE_COLOURS if name != "line"}


class Frame:
    def __init__(self, image, muzzle=None):
        self.image = image
        self.muzzle = muzzle


def render_shapes(layers, size, transform, remap=None):
    canvas = [pixelart.Layer(PAL, size) for _ in layers]
    for shapes, layer in zip(layers, canvas):
        shapes.draw(layer, transform)
    return pixelart.compose(canvas, PAL, remap=remap)


def body(p, remap=None, flip=False):
    """One body frame facing right (or, with flip, facing left about her centre)."""
    layers, mouth, ground = pella_figure.sprite_figure(p)
    transform = lambda q: (FEET[0] + q[0], FEET[1] + q[1] - ground)
    image = render_shapes(layers, FRAME_SIZE, transform, remap)
    muzzle = [int(math.floor(c)) for c in transform(mouth)]
    if flip:
        image = pixelart.mirror(image)
        muzzle[0] = FRAME_SIZE[0] - 1 - muzzle[0]
    return Frame(image, tuple(muzzle))


def back_view(p):
    layers, hand = pella_figure.sprite_back_view(p)
    transform = lambda q: (FEET[0] + q[0], FEET[1] + q[1] + p.get("drop", 0))
    image = render_shapes(layers, FRAME_SIZE, transform)
    return Frame(image, tuple(int(math.floor(c)) for c in transform(hand)))


# --- Body poses -------------------------------------------------------------

def aim(p, angle=90):
    """The buster levelled forward."""
    p = dict(p)
    p.update(arm_front=angle - 4, elbow_front=4, arm_back=p.get("arm_back", -12) - 6)
    return p


def stand_frames():
    frames = []
    # 0-4: low health, breathing hard: slumped, the chest rising and falling.
    for n in range(5):
        frames.append(body(pose(lean=10 + n, bob=-0.6 * n, head_tilt=6, arm_front=4, elbow_front=6,
                                arm_back=-4, elbow_back=6, hip_front=10, knee_front=-14, hip_back=-6,
                                knee_back=-12, hair=12)))
    frames.append(body(pose()))
    frames.append(body(pose(blink=1)))
    frames.append(body(pose(blink=2)))
    return frames


def run_pose(phase, shooting=False):
    swing = math.sin(phase * 2 * math.pi)
    lift = math.cos(phase * 2 * math.pi)
    p = pose(lean=14, bob=1.5 * abs(lift),
             hip_front=38 * swing, knee_front=-18 - 55 * max(0.0, -swing) - 10 * max(0.0, lift),
             hip_back=-38 * swing, knee_back=-18 - 55 * max(0.0, swing) - 10 * max(0.0, -lift),
             toe_front=12 * swing, toe_back=-12 * swing,
             arm_front=-40 * swing + 10, elbow_front=50, arm_back=40 * swing + 10, elbow_back=50,
             hair=60 + 10 * lift, hair_wave=14)
    return aim(p, 92) if shooting else p


def run_frames(shooting=False):
    return [body(run_pose(n / 10.0, shooting)) for n in range(10)]


def jump_poses():
    air = dict(grounded=False, hip_height=24)
    return [
        pose(lean=8, hip_front=30, knee_front=-40, hip_back=-16, knee_back=-10, toe_back=-30,
             arm_front=40, elbow_front=50, arm_back=150, elbow_back=10, hair=10, **air),
        pose(lean=6, hip_front=62, knee_front=-88, hip_back=-6, knee_back=-40, toe_back=-20,
             arm_front=50, elbow_front=40, arm_back=140, elbow_back=20, hair=8, hair_wave=-6, **air),
        pose(lean=4, hip_front=48, knee_front=-70, hip_back=-20, knee_back=-50, toe_front=10,
             arm_front=70, elbow_front=30, arm_back=110, elbow_back=20, hair=70, hair_wave=10, **air),
        pose(lean=2, hip_front=30, knee_front=-40, hip_back=-12, knee_back=-30, toe_front=10,
             arm_front=80, elbow_front=30, arm_back=120, elbow_back=20, hair=115, hair_wave=22, **air),
        pose(lean=0, hip_front=18, knee_front=-20, hip_back=-10, knee_back=-14, toe_front=-10, toe_back=-10,
             arm_front=90, elbow_front=30, arm_back=130, elbow_back=20, hair=125, hair_wave=24, **air),
        pose(lean=18, bob=-6, hip_front=70, knee_front=-120, hip_back=40, knee_back=-112, toe_back=0,
             arm_front=30, elbow_front=40, arm_back=30, elbow_back=40, hair=20),
        pose(lean=10, bob=-3, hip_front=44, knee_front=-70, hip_back=22, knee_back=-64,
             arm_front=20, elbow_front=30, arm_back=0, elbow_back=30, hair=24),
    ]


def jump_frames(shooting=False):
    return [body(aim(p) if shooting else p) for p in jump_poses()]


def dash_poses():
    return [
        pose(lean=24, bob=-4, hip_front=40, knee_front=-70, hip_back=-40, knee_back=-20, toe_back=-20,
             arm_front=-30, elbow_front=40, arm_back=60, elbow_back=40, hair=80, hair_wave=6),
        pose(lean=34, bob=-10, hip_front=74, knee_front=-100, hip_back=-72, knee_back=-12, toe_back=-40,
             arm_front=-40, elbow_front=50, arm_back=70, elbow_back=30, hair=95, hair_wave=4, hip_dx=2),
    ]


def dash_frames(shooting=False):
    return [body(aim(p, 96) if shooting else p) for p in dash_poses()]


def stand_shoot_frames():
    return [body(aim(pose(lean=-2, hip_front=14, knee_front=-6, hip_back=-12, knee_back=-2, hair=36))),
            body(aim(pose(lean=1, hip_front=12, knee_front=-6, hip_back=-10, knee_back=-2, hair=32)))]


def hurt_pose(n):
    return pose(lean=-18 + 4 * (n % 2), bob=-2, hip_front=40, knee_front=-60, hip_back=-10, knee_back=-20,
                arm_front=130 - 10 * n, elbow_front=-30, arm_back=150, elbow_back=-20, head_tilt=-14,
                hair=100, hair_wave=-10)


def hurt_frames():
    return [body(hurt_pose(n), remap=FLASH if n % 2 else None) for n in range(4)]


def dying_frames():
    return [body(hurt_pose(0), remap=FLASH),
            body(pose(lean=26, bob=-10, hip_front=80, knee_front=-130, hip_back=30, knee_back=-120,
                      arm_front=40, elbow_front=40, arm_back=40, elbow_back=30, head_tilt=20, hair=10)),
            body(pose(lean=26, bob=-10, hip_front=80, knee_front=-130, hip_back=30, knee_back=-120,
                      arm_front=40, elbow_front=40, arm_back=40, elbow_back=30, head_tilt=20, hair=10),
                 remap=WHITE)]


# The wall slide faces away from the wall: when she faces right the wall is on
# her right, her back and one hand against it and the buster pointing left.
# So these poses are drawn facing right with the wall behind her and flipped.
def wall_slide_poses():
    base = dict(grounded=False, hip_height=22, hip_dx=-1)
    return [
        pose(lean=-6, hip_front=40, knee_front=-60, hip_back=-10, knee_back=-10, toe_back=-20,
             arm_front=30, elbow_front=30, arm_back=-150, elbow_back=10, hair=150, hair_wave=-8, **base),
        pose(lean=-4, hip_front=50, knee_front=-80, hip_back=-12, knee_back=-20, toe_back=-20,
             arm_front=40, elbow_front=30, arm_back=-130, elbow_back=20, hair=160, hair_wave=-6, **base),
        pose(lean=-2, hip_front=46, knee_front=-72, hip_back=-14, knee_back=-24, toe_back=-24,
             arm_front=36, elbow_front=30, arm_back=-120, elbow_back=20, hair=170, hair_wave=-4, **base),
    ]


def wall_slide_frames(shooting=False):
    return [body(aim(p) if shooting else p, flip=True) for p in wall_slide_poses()]


# The wall jump faces the wall she kicks off, on her right.
def wall_jump_poses():
    air = dict(grounded=False, hip_height=22)
    return [
        pose(lean=-10, hip_dx=-2, hip_front=70, knee_front=-100, hip_back=50, knee_back=-90, toe_front=-40,
             toe_back=-40, arm_front=40, elbow_front=30, arm_back=140, elbow_back=10, hair=40, **air),
        pose(lean=-16, hip_dx=-4, hip_front=60, knee_front=-20, hip_back=20, knee_back=-60, toe_front=-50,
             arm_front=50, elbow_front=40, arm_back=160, elbow_back=0, hair=20, hair_wave=-10, **air),
    ]


def wall_jump_frames(shooting=False):
    return [body(aim(p) if shooting else p) for p in wall_jump_poses()]


def climb_frames():
    frames = []
    for n in range(4):
        up = n in (0, 1)
        frames.append(back_view({"hand_left": 62 if up else 48, "hand_right": 48 if up else 62,
                                 "lift_left": 0 if up else 8, "lift_right": 8 if up else 0,
                                 "bob": 1 if n % 2 else 0, "sway": 1 if up else -1}))
    return frames


def ladder_top_frames():
    return [back_view({"hand_left": 40, "hand_right": 40, "lift_left": 10, "lift_right": 4, "bob": 4}),
            body(pose(lean=30, bob=-9, hip_front=84, knee_front=-120, hip_back=20, knee_back=-110,
                      arm_front=20, elbow_front=40, arm_back=10, elbow_back=30, hair=30))]


def ladder_shoot_frames():
    air = dict(grounded=False, hip_height=22)
    firing = aim(pose(lean=0, hip_front=40, knee_front=-70, hip_back=-4, knee_back=-6,
                      arm_back=170, elbow_back=0, hair=20, **air))
    holding = dict(firing, lean=2, hair=24)
    return [body(firing), body(holding), body(firing, flip=True), body(holding, flip=True)]


def body_animations():
    """Name, frames, ticks per frame (1: frames chosen by index)."""
    return [
        ("Stand", stand_frames(), 1),
        ("Step", [body(pose(lean=6, hip_front=22, knee_front=-14, hip_back=-16, knee_back=-16, toe_back=-20,
                            arm_front=-10, elbow_front=30, arm_back=14, elbow_back=30, hair=40))], 1),
        ("Run", run_frames(), 4),
        ("Jump", jump_frames(), 1),
        ("RunShoot", run_frames(True), 4),
        ("JumpShoot", jump_frames(True), 1),
        ("Dash", dash_frames(), 1),
        ("DashShoot", dash_frames(True), 1),
        ("StandShoot", stand_shoot_frames(), 1),
        ("Dying", dying_frames(), 10),
        ("WallSlide", wall_slide_frames(), 1),
        ("WallJump", wall_jump_frames(), 1),
        ("WallSlideShoot", wall_slide_frames(True), 1),
        ("WallJumpShoot", wall_jump_frames(True), 1),
        ("Hurt", hurt_frames(), 6),
        ("LadderGrab", [back_view({"hand_left": 58, "hand_right": 58, "lift_left": 6, "lift_right": 0})], 1),
        ("Climb", climb_frames(), 12),
        ("LadderTop", ladder_top_frames(), 1),
        ("LadderShoot", ladder_shoot_frames(), 1),
    ]


# --- Light: beams, bursts, shots, sparks -----------------------------------

C = pella_figure.SPRITE_COLOURS
BEAM_CORE, BEAM_EDGE = C["white"], C["armour_light"]


def glow_disc(draw, centre, radius, colours):
    """Concentric discs, outer colour first."""
    steps = len(colours)
    for n, colour in enumerate(colours):
        r = radius * (steps - n) / steps
        draw.ellipse((centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r), fill=colour)


def star(draw, centre, size, colour, core=None):
    """A four-pointed glint."""
    x, y = centre
    thin = max(1.0, size / 4)
    draw.polygon([(x - size, y), (x - thin, y - thin), (x, y - size), (x + thin, y - thin),
                  (x + size, y), (x + thin, y + thin), (x, y + size), (x - thin, y + thin)], fill=colour)
    if core:
        draw.rectangle((x - thin + 0.5, y - thin + 0.5, x + thin - 0.5, y + thin - 0.5), fill=core)


def lit(image):
    """Light shapes get a dark rim only where they would vanish on a pale sky."""
    return pixelart.outline_rgba(image, (24, 20, 36, 160))


def paste_frame(canvas, frame_image, left, top):
    canvas.alpha_composite(frame_image, (int(round(left)), int(round(top))))


# The teleport beam is drawn at (-161.5, -528) from her box: a body-frame pixel
# (x, y) lands at (x + 121.5, y + 498) of the beam's picture.
BEAM_SIZE = (244, 590)
BEAM_SHIFT = (121, 498)
BEAM_X = FEET[0] + BEAM_SHIFT[0]
BEAM_FLOOR = FEET[1] + BEAM_SHIFT[1]


def beam_column(image, top, bottom, width):
    draw = ImageDraw.Draw(image)
    x = BEAM_X
    draw.rectangle((x - width / 2 - 2, top, x + width / 2 + 1, bottom), fill=C["armour"])
    draw.rectangle((x - width / 2, top, x + width / 2 - 1, bottom), fill=BEAM_EDGE)
    draw.rectangle((x - width / 4, top, x + width / 4 - 1, bottom), fill=BEAM_CORE)


def teleport_images():
    images = []
    # 0-5: the beam falls from above the screen to her feet.
    for n in range(6):
        image = zxart.new_canvas(*BEAM_SIZE)
        bottom = BEAM_FLOOR * (n + 1) / 6
        beam_column(image, max(0, bottom - 160), bottom, 10)
        images.append(image)
    # 6-8: it lands: squashes into a flash at her feet.
    for n, (height, width) in enumerate(((90, 14), (50, 18), (26, 22))):
        image = zxart.new_canvas(*BEAM_SIZE)
        beam_column(image, BEAM_FLOOR - height, BEAM_FLOOR, width)
        glow_disc(ImageDraw.Draw(image), (BEAM_X, BEAM_FLOOR - 3), 8 + 4 * n, [C["armour_light"], C["white"]])
        images.append(image)
    # 9-12: her figure forms inside the light, white first, then in colour.
    for remap, light in ((WHITE, 3), (WHITE, 2), (FLASH, 1), (None, 0)):
        image = zxart.new_canvas(*BEAM_SIZE)
        if light:
            beam_column(image, BEAM_FLOOR - 20 - 18 * light, BEAM_FLOOR, 4 + 6 * light)
        figure = body(pose(), remap=remap).image
        paste_frame(image, figure, BEAM_SHIFT[0], BEAM_SHIFT[1])
        images.append(image)
    return [lit(i) for i in images[:9]] + images[9:]


# Frame index -> image for the 96 frames of the beam (index = spawn timer - 84,
# from 1; 0 is never asked for). The sound "TeleportIn" plays at index 16.
TELEPORT_SEQUENCE = [0] + [n // 2 for n in range(12)] + [6, 6, 7, 8] + [9, 9, 10, 10, 11, 11]
TELEPORT_SEQUENCE += [12] * (96 - len(TELEPORT_SEQUENCE))


def burst_images(count, size, centre, floor, stand_pose, air):
    """The death burst: she flashes, a pillar of light leaves upward and rings of
    orbs fly out. centre is her middle, floor her feet, in the picture."""
    images = []
    rng = random.Random(23 if air else 17)
    for n in range(count):
        image = zxart.new_canvas(*size)
        draw = ImageDraw.Draw(image)
        if n < 4:
            figure = body(stand_pose, remap=WHITE if n % 2 else FLASH).image
            paste_frame(image, figure, centre[0] - FEET[0], floor - FEET[1])
        else:
            t = n - 4
            # The pillar thins out as it rises away.
            width = max(0, 22 - 3 * t)
            if width > 0:
                top = 0
                bottom = floor if t < 3 else floor - 60 * (t - 2)
                if bottom > top:
                    x = centre[0]
                    draw.rectangle((x - width / 2 - 2, top, x + width / 2 + 1, bottom), fill=C["armour"])
                    draw.rectangle((x - width / 2, top, x + width / 2 - 1, bottom), fill=C["armour_light"])
                    draw.rectangle((x - width / 4, top, x + width / 4 - 1, bottom), fill=C["white"])
            # Two rings of orbs, the inner ring slower and turned half a step.
            for ring, (speed, phase, radius) in enumerate(((11, 0, 9), (7, 0.5, 7))):
                distance = 8 + speed * t
                orb = max(3.5, radius - 0.4 * t)
                for k in range(8):
                    angle = (k + phase) * math.pi / 4
                    ox = centre[0] + math.cos(angle) * distance
                    oy = centre[1] + math.sin(angle) * distance
                    glow_disc(draw, (ox, oy), orb, [C["armour"], C["armour_light"], C["white"]])
            if t < 6:
                glow_disc(draw, centre, 16 - 2.5 * t, [C["armour_light"], C["white"]])
            for _ in range(6):
                sx = centre[0] + rng.uniform(-30, 30) * (1 + t / 3)
                sy = centre[1] + rng.uniform(-30, 30) * (1 + t / 3)
                star(draw, (sx, sy), 3, C["glow"], C["white"])
            image = lit(image)
        images.append(image)
    return images


def death_ground_images():
    # Drawn at (-122.5, -528) from her box: body pixel (x, y) -> (x + 82.5, y + 498).
    shift = (82.5, 498)
    return burst_images(16, (264, 596), (FEET[0] + shift[0], FEET[1] + shift[1] - 26),
                        FEET[1] + shift[1], hurt_pose(0), air=False)


def death_air_images():
    # Drawn at (-142.5, -408) from her box: body pixel (x, y) -> (x + 102.5, y + 378).
    shift = (102.5, 378)
    return burst_images(14, (304, 560), (FEET[0] + shift[0], FEET[1] + shift[1] - 26),
                        FEET[1] + shift[1], hurt_pose(0), air=True)


def ready_image():
    """"READY", centred on the 480 x 360 screen; packing trims it to its letters."""
    image = zxart.new_canvas(480, 360)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 30)
    text = "READY"
    box = draw.textbbox((0, 0), text, font=font)
    x = (480 - (box[2] - box[0])) // 2 - box[0]
    y = (360 - (box[3] - box[1])) // 2 - box[1]
    for dx in range(-2, 3):
        for dy in range(-2, 4):
            draw.text((x + dx, y + dy), text, font=font, fill=C["line"])
    draw.text((x, y), text, font=font, fill=C["visor"])
    # A lighter upper half gives the letters some shine.
    shine = zxart.new_canvas(480, 360)
    ImageDraw.Draw(shine).text((x, y), text, font=font, fill=C["glow"])
    cut = (box[1] + box[3]) // 2 + y - 2
    shine.paste((0, 0, 0, 0), (0, cut, 480, 360))
    image.alpha_composite(shine)
    return image


# --- Projectiles -----------------------------------------------------------

def lemon_image():
    """The small shot: drawn at (-82, -76) from its 12 x 9 box, so the ball fills
    pixels 82..96 x 76..87 of the picture."""
    image = zxart.new_canvas(100, 90)
    draw = ImageDraw.Draw(image)
    draw.ellipse((82, 76, 96, 87), fill=C["line"])
    draw.ellipse((83, 77, 95, 86), fill=C["visor"])
    draw.ellipse((86, 78, 94, 84), fill=C["glow"])
    draw.ellipse((89, 79, 93, 82), fill=C["white"])
    return image


def bolt(draw, head, length, height, wobble, colours):
    """A bolt of light flying right: an oval head with a tapering tail."""
    hx, hy = head
    for n, colour in enumerate(colours):
        shrink = n * height / (2 * len(colours))
        tail = [(hx - length + shrink * 2, hy + wobble), (hx - height / 2, hy - height / 2 + shrink),
                (hx - height / 2, hy + height / 2 - shrink)]
        draw.polygon(tail, fill=colour)
        draw.ellipse((hx - height / 2 - height / 4 + shrink, hy - height / 2 + shrink,
                      hx + height / 2 - shrink, hy + height / 2 - shrink), fill=colour)


def medium_images():
    """Drawn at (-42, -70) from its 56 x 24 box: the box is 42..98 x 70..94."""
    images = []
    for n in range(4):
        image = zxart.new_canvas(104, 100)
        draw = ImageDraw.Draw(image)
        bolt(draw, (90, 82), 46 - 3 * (n % 2), 20 + (n % 2) * 2, (-2, 1, 2, -1)[n],
             [C["armour"], C["armour_light"], C["white"]])
        for k in range(3):
            sx = 52 + ((n * 13 + k * 17) % 34)
            sy = 76 + ((n * 7 + k * 5) % 13)
            draw.point((sx, sy), fill=C["white"])
        images.append(lit(image))
    return images


def full_images():
    """Drawn at (-56, -45) from its 48 x 48 box: the box is 56..104 x 45..93,
    its middle at (80, 69)."""
    images = []
    for n in range(4):
        image = zxart.new_canvas(112, 100)
        draw = ImageDraw.Draw(image)
        for k, offset in enumerate((-12, 0, 12)):
            wob = ((n + k) % 3 - 1) * 2
            draw.polygon([(40 + 4 * abs(offset) // 6, 69 + offset + wob), (80, 69 + offset / 2 - 8),
                          (80, 69 + offset / 2 + 8)], fill=C["visor"] if k != 1 else C["glow"])
        glow_disc(draw, (84, 69), 21 + (n % 2), [C["visor"], C["armour_light"], C["white"]])
        star(draw, (84, 69), 8 + 2 * (n % 2), C["white"])
        images.append(lit(image))
    return images


# --- Charge sparks ---------------------------------------------------------
# Drawn with their top-left at the muzzle point, which the engine puts 5 pixels
# left of and 20 above the buster's mouth; a full spark is drawn 6 pixels
# further left and 3 lower. So a charge spark closes in on pixel (5, 20) of its
# picture and a simmer spark on (11, 17). Both pictures are 24 wide: mirrored,
# the same pixel then lands on the mouth of the mirrored frame.

SPARK_WIDTH = 24
SPARK_LETTERS = "ABCDEF"
SPARK_ANGLES = (-80, -45, -15, 15, 45, 80)


def spark_images(letter, simmer):
    target = (11, 17) if simmer else (5, 20)
    height = 36 if simmer else 40
    angle = math.radians(SPARK_ANGLES[SPARK_LETTERS.index(letter)])
    reach = 15 if simmer else 17
    big = 6 if simmer else 4.5
    if math.cos(angle) > 0:
        # Keep the first, largest glint inside the picture.
        reach = min(reach, (SPARK_WIDTH - 1 - big - target[0]) / math.cos(angle))
    images = []
    for n in range(11):
        t = n / 10.0
        distance = reach * (1 - t)
        x = target[0] + math.cos(angle) * distance
        y = target[1] + math.sin(angle) * distance
        image = zxart.new_canvas(SPARK_WIDTH, height)
        draw = ImageDraw.Draw(image)
        if simmer:
            size = 5 - 2 * t
            star(draw, (x, y), size + 1, C["visor"])
            star(draw, (x, y), size, C["glow"], C["white"])
        else:
            size = 4.5 - 2 * t
            star(draw, (x, y), size, C["armour_light"], C["white"])
        # A trail back along its path.
        tx = x + math.cos(angle) * 3
        ty = y + math.sin(angle) * 3
        draw.point((min(SPARK_WIDTH - 1, max(0, tx)), min(height - 1, max(0, ty))),
                   fill=C["visor"] if simmer else C["armour_light"])
        images.append(image)
    return images


# --- Effects: each picture's top-left is where its sprite script draws it. --

def dash_kickup_images():
    """At (x - 70, y - 12) of her position facing right: her heels are near
    pixel (70, 64); the dust blows back from them."""
    images = []
    for n in range(4):
        image = zxart.new_canvas(84, 68)
        draw = ImageDraw.Draw(image)
        for k in range(3):
            cx = 66 - 10 * k - 6 * n
            r = 3 + k + n * 1.2
            cy = 63 - r * 0.6 - k * 2
            glow_disc(draw, (cx, cy), r, [(200, 190, 170, 255), (244, 238, 224, 255)])
        images.append(lit(image))
    return images


def dust_images(width, height, rising):
    images = []
    for n in range(4):
        image = zxart.new_canvas(width, height)
        draw = ImageDraw.Draw(image)
        for k, dx in enumerate((-4, 3)):
            r = 2.5 + n * 0.9 - k * 0.4
            cx = width / 2 + dx * (1 + n * 0.3)
            cy = height - 3 - r * 0.5 - (n * 2.5 if rising else 0)
            glow_disc(draw, (cx, cy), r, [(200, 190, 170, 255), (244, 238, 224, 255)])
        images.append(lit(image))
    return images


def muzzle_flash_images(size, mouth, scale):
    """A flash bursting from the mouth at pixel mouth and spreading forward."""
    images = []
    for n in range(4):
        image = zxart.new_canvas(*size)
        draw = ImageDraw.Draw(image)
        reach = scale * (0.6 + 0.4 * n)
        height = scale * (0.5 - 0.1 * n)
        colours = [C["armour"], C["armour_light"], C["white"]] if n < 3 else [C["armour_light"]]
        for k, colour in enumerate(colours):
            f = 1 - k * 0.3
            draw.polygon([(mouth[0], mouth[1] - height * f), (mouth[0] + reach * f, mouth[1]),
                          (mouth[0], mouth[1] + height * f), (mouth[0] + reach * 0.2 * f, mouth[1])],
                         fill=colour)
            draw.ellipse((mouth[0] - height * f * 0.6, mouth[1] - height * f * 0.6,
                          mouth[0] + height * f * 0.6, mouth[1] + height * f * 0.6), fill=colour)
        images.append(lit(image))
    return images


def shot_spark_images():
    """A hit: a 24 x 24 burst centred on pixel (12, 12)."""
    images = []
    for n in range(4):
        image = zxart.new_canvas(24, 24)
        draw = ImageDraw.Draw(image)
        size = (5, 9, 10, 7)[n]
        star(draw, (12, 12), size, C["visor"] if n < 3 else C["armour_light"], C["white"] if n < 2 else None)
        if n in (1, 2):
            for k in range(4):
                angle = math.pi / 4 + k * math.pi / 2
                d = 5 + 3 * n
                draw.point((12 + math.cos(angle) * d, 12 + math.sin(angle) * d), fill=C["glow"])
        images.append(lit(image))
    return images


def effect_animations():
    """Name, group (where the registration script files it), images (in order),
    ticks per frame."""
    effects = [
        # Shots: the small shot is one frame; the charged shots loop while they fly.
        ("Lemon", "Projectiles", [lemon_image()], 1),
        ("BusterMediumCycle", "Projectiles", medium_images(), 2),
        ("BusterFullCycle", "Projectiles", full_images(), 2),
        # One-shot effects; each image's top-left is where its sprite script puts it.
        ("DashKickup", "Effects", dash_kickup_images(), 4),
        ("DustCloud", "Effects", dust_images(24, 16, rising=False), 4),
        ("DustCloudSlide", "Effects", dust_images(20, 20, rising=True), 4),
        # Spawned so that her mouth is near (0, 30) and (4, 37) of these.
        ("BusterMedSpawn", "Effects", muzzle_flash_images((112, 60), (2, 30), 30), 4),
        ("BusterFullSpawn", "Effects", muzzle_flash_images((52, 74), (5, 37), 40), 4),
        ("ShotSpark", "Effects", shot_spark_images(), 4),
    ]
    # Charge sparks close in on the buster's mouth; the full charge's simmer
    # sparks are larger and brighter.
    for letter in SPARK_LETTERS:
        effects.append(("Charge" + letter, "BusterCharge", spark_images(letter, False), 3))
    for letter in SPARK_LETTERS:
        effects.append(("Simmer" + letter, "BusterCharge", spark_images(letter, True), 3))
    return effects


# --- Output ----------------------------------------------------------------

def write_image(folder, name, index, image, point=None):
    path = os.path.join(folder, name, f"{index}.png")
    zxart.save_png(image, path)
    if point is not None:
        with open(os.path.join(folder, name, f"{index}.points"), "w") as f:
            f.write("# hit point 0: the buster's mouth\n%d %d\n" % point)


# The death bursts show each image for this many frames (chosen by index).
BURST_FRAMES_PER_IMAGE = 6


def write_pella(folder):
    """Writes her images; returns her animations for the manifest as
    (name, image count, image of each frame, ticks per frame)."""
    animations = []
    for name, frames, ticks in body_animations():
        for n, frame in enumerate(frames):
            write_image(folder, name, n, frame.image, frame.muzzle)
        animations.append((name, len(frames), list(range(len(frames))), ticks))
    teleport = teleport_images()
    for n, image in enumerate(teleport):
        write_image(folder, "Teleport", n, image)
    animations.append(("Teleport", len(teleport), TELEPORT_SEQUENCE, 1))
    for name, images in (("DeathGround", death_ground_images()), ("DeathAir", death_air_images())):
        for n, image in enumerate(images):
            write_image(folder, name, n, image)
        frames = [n for n in range(len(images)) for _ in range(BURST_FRAMES_PER_IMAGE)]
        animations.append((name, len(images), frames, 1))
    write_image(folder, "Misc", "Ready", ready_image())
    return animations


def write_effects(folder):
    """Writes the effect images; returns the manifest entries as
    (name, group, image count, image of each frame, ticks per frame)."""
    animations = []
    for name, group, images, ticks in effect_animations():
        for n, image in enumerate(images):
            write_image(folder, name, n, image)
        animations.append((name, group, len(images), list(range(len(images))), ticks))
    return animations


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("staging")
    parser.add_argument("graphics")
    parser.add_argument("scripts", help="where the manifests PellaAnimations.lua and EffectAnimations.lua go")
    parser.add_argument("--tlftool", required=True)
    args = parser.parse_args()
    parts = (
        ("Pella", write_pella, "PellaAnimations", "name, image count, image of each frame, ticks per frame"),
        ("Effects", write_effects, "EffectAnimations",
         "name, group, image count, image of each frame, ticks per frame"),
    )
    for part, writer, variable, fields in parts:
        folder = os.path.join(args.staging, part)
        # Start clean so a renamed frame never lingers in the archive.
        shutil.rmtree(folder, ignore_errors=True)
        entries = writer(folder)
        zxart.pack(args.tlftool, folder, os.path.join(args.graphics, part + ".tlf"), trim=True)
        zxart.write_manifest(os.path.join(args.scripts, variable + ".lua"), "make_pella.py", variable,
                             f"Data/Graphics/{part}.tlf", fields, entries)


if __name__ == "__main__":
    main()
