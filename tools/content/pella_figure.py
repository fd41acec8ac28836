"""Pella's figure drawn from simple shapes, posed by a few angles, so every
generator that needs her (icons, loading screen, sprites) draws the same heroine."""
import math

from PIL import ImageDraw

import zxart

P = zxart.PALETTE


def _limb(draw, start, angle_deg, length, width, colour):
    angle = math.radians(angle_deg)
    end = (start[0] + math.sin(angle) * length, start[1] + math.cos(angle) * length)
    draw.line([start, end], fill=colour, width=width)
    draw.ellipse((end[0] - width / 2, end[1] - width / 2, end[0] + width / 2, end[1] + width / 2), fill=colour)
    return end


def draw_pella(image, origin, scale, pose):
    """Draws Pella facing right with her feet at origin (x, y).

    pose: dict of angles in degrees: 'hip_front', 'knee_front', 'hip_back',
    'knee_back', 'arm', 'lean', 'bob' (pixels up)."""
    draw = ImageDraw.Draw(image)
    s = scale
    ox, oy = origin[0], origin[1] - pose.get("bob", 0) * s
    hip = (ox, oy - 22 * s)
    leg_w = max(2, int(5 * s))

    # Back limbs first, darker, so the figure reads with depth.
    knee = _limb(draw, hip, pose["hip_back"], 11 * s, leg_w, P["armour"])
    _limb(draw, knee, pose["hip_back"] + pose["knee_back"], 11 * s, leg_w, P["armour"])

    lean = math.radians(pose.get("lean", 0))
    neck = (hip[0] + math.sin(lean) * 16 * s, hip[1] - math.cos(lean) * 16 * s)
    draw.line([hip, neck], fill=P["armour"], width=max(3, int(9 * s)))
    draw.ellipse((neck[0] - 8 * s, neck[1] - 15 * s, neck[0] + 8 * s, neck[1] + 1 * s), fill=P["armour"])
    draw.rectangle((neck[0] - 1 * s, neck[1] - 9 * s, neck[0] + 8 * s, neck[1] - 4 * s), fill=P["visor"])
    draw.ellipse((neck[0] - 6 * s, neck[1] - 14 * s, neck[0] - 1 * s, neck[1] - 9 * s), fill=P["armour_light"])

    knee = _limb(draw, hip, pose["hip_front"], 11 * s, leg_w, P["armour_light"])
    _limb(draw, knee, pose["hip_front"] + pose["knee_front"], 11 * s, leg_w, P["armour_light"])

    shoulder = (neck[0] - 1 * s, neck[1] + 3 * s)
    hand = _limb(draw, shoulder, pose["arm"], 12 * s, max(3, int(7 * s)), P["armour_light"])
    draw.ellipse((hand[0] - 4 * s, hand[1] - 4 * s, hand[0] + 4 * s, hand[1] + 4 * s), fill=P["visor"])


def run_pose(phase):
    """The run cycle at phase 0..1."""
    swing = math.sin(phase * 2 * math.pi)
    return {
        "hip_front": 35 * swing,
        "knee_front": -35 - 30 * max(0.0, -swing),
        "hip_back": -35 * swing,
        "knee_back": -35 - 30 * max(0.0, swing),
        "arm": 80 + 20 * swing,
        "lean": 12,
        "bob": 2 * abs(math.cos(phase * 2 * math.pi)),
    }


# ---------------------------------------------------------------------------
# The in-game sprite: the same heroine at 1x, built from limbs with joints so
# that every animation frame poses one figure. Facing right; the buster is her
# front forearm. Lengths are pixels of the 52-pixel-tall heroine.

SPRITE_COLOURS = {
    "line": P["line"],
    "armour": P["armour"],
    "armour_light": P["armour_light"],
    "visor": P["visor"],
    "white": P["white"],
    "armour_dark": (26, 128, 126, 255),
    "armour_deep": (18, 88, 96, 255),
    "hair": (232, 88, 128, 255),
    "hair_light": (255, 150, 180, 255),
    "glow": (255, 236, 150, 255),
}

THIGH, SHIN, SOLE = 10.0, 9.0, 3.0
TORSO, HEAD_R = 14.0, 7.5

SPRITE_POSE = {
    "lean": 3, "bob": 0, "hip_dx": 0,
    "hip_front": 8, "knee_front": -6, "hip_back": -8, "knee_back": -4,
    "toe_front": 0, "toe_back": 0,
    "arm_front": 12, "elbow_front": 14, "arm_back": -12, "elbow_back": 16,
    "hair": 30, "hair_wave": 10, "head_tilt": 0,
    "grounded": True, "hip_height": 22, "blink": 0,
}


def sprite_pose(**changes):
    pose = dict(SPRITE_POSE)
    pose.update(changes)
    return pose


def _along(point, angle_deg, length):
    """The point length away at angle (0 down, 90 forward, 180 up)."""
    a = math.radians(angle_deg)
    return (point[0] + math.sin(a) * length, point[1] + math.cos(a) * length)


class Shapes:
    """Shapes in the figure's own coordinates, drawn later through a transform."""

    def __init__(self):
        self.items = []

    def circle(self, centre, radius, colour):
        self.items.append(("circle", [centre], (radius, colour)))

    def capsule(self, start, end, width, colour, end_width=None):
        self.items.append(("capsule", [start, end], (width, colour, end_width)))

    def polygon(self, points, colour):
        self.items.append(("polygon", list(points), (colour,)))

    def draw(self, layer, transform):
        for kind, points, args in self.items:
            moved = [transform(p) for p in points]
            if kind == "circle":
                layer.circle(moved[0], *args)
            elif kind == "capsule":
                layer.capsule(moved[0], moved[1], *args)
            else:
                layer.polygon(moved, *args)


def _leg(shapes, hip, hip_angle, knee_angle, toe_tilt, thigh_colour, shin_colour, boot_colour, cuff_colour):
    knee = _along(hip, hip_angle, THIGH)
    ankle = _along(knee, hip_angle + knee_angle, SHIN)
    shapes.capsule(hip, knee, 5.5, thigh_colour, 5)
    shapes.capsule(knee, ankle, 5, shin_colour, 6)
    heel = _along(ankle, 180 + 90 + toe_tilt, 2.5)
    toe = _along(ankle, 90 + toe_tilt, 5.5)
    drop = (0, SOLE - 1.5)
    shapes.capsule((heel[0] + drop[0], heel[1] + drop[1]), (toe[0] + drop[0], toe[1] + drop[1]), 5, boot_colour)
    shapes.circle(ankle, 3, cuff_colour)
    return ankle[1] + SOLE


def _head(shapes, neck, lean, tilt, hair, wave, blink):
    centre = _along(neck, 180 - lean - tilt, HEAD_R)
    cx, cy = centre
    # Ponytail out of the back of the helmet, behind everything else of the head.
    root = (cx - 5.5, cy - 2.5)
    angle = -hair
    widths = (5.5, 4.5, 3.2, 2.2)
    point = root
    for n in range(3):
        nxt = _along(point, angle, 5.0)
        shapes.capsule(point, nxt, widths[n], "hair", widths[n + 1])
        angle -= wave
        point = nxt
    shapes.capsule(root, _along(root, -hair, 5.0), 1.6, "hair_light")
    shapes.circle(centre, HEAD_R, "armour")
    shapes.circle((cx - 2.2, cy - 3.0), 2.6, "armour_light")
    # Fin on the crown, the visor band in front and the ear disc.
    shapes.polygon([(cx - 2, cy - 6.8), (cx + 2.5, cy - 10), (cx + 3.5, cy - 6)], "armour_light")
    shapes.polygon([(cx + 0.5, cy - 2.8), (cx + 7.9, cy - 2.8), (cx + 7.4, cy + 2.6), (cx + 1.5, cy + 2.6)], "visor")
    if blink == 0:
        shapes.polygon([(cx + 4.2, cy - 2), (cx + 6.2, cy - 2), (cx + 6.2, cy + 0.8), (cx + 4.2, cy + 0.8)], "white")
    elif blink == 1:
        shapes.polygon([(cx + 4.2, cy - 0.2), (cx + 6.2, cy - 0.2), (cx + 6.2, cy + 0.9), (cx + 4.2, cy + 0.9)],
                       "white")
    shapes.circle((cx - 2.8, cy + 1.2), 2.2, "armour_light")
    shapes.circle((cx - 2.8, cy + 1.2), 0.9, "visor")


def sprite_figure(pose):
    """Shape layers (back to front) and the buster's mouth, in coordinates with
    the point between her feet at (0, 0) and y downward."""
    back, body, front, arm = Shapes(), Shapes(), Shapes(), Shapes()
    hip = (pose["hip_dx"], -pose["hip_height"] - pose["bob"])
    lean = pose["lean"]
    neck = _along(hip, 180 - lean, TORSO)

    # Back arm and back leg in darker armour, so the figure reads with depth.
    shoulder_back = _along(neck, -lean, 2.5)
    elbow = _along(shoulder_back, pose["arm_back"], 7)
    hand = _along(elbow, pose["arm_back"] + pose["elbow_back"], 6.5)
    back.capsule(shoulder_back, elbow, 4, "armour_deep")
    back.capsule(elbow, hand, 4, "armour_deep", 4.5)
    back.circle(hand, 2.4, "armour_dark")
    sole_back = _leg(back, (hip[0] - 1, hip[1]), pose["hip_back"], pose["knee_back"], pose["toe_back"],
                     "armour_deep", "armour_deep", "armour_dark", "armour_dark")

    # Torso with a light chest plate and a belt; the head on top.
    _head(body, neck, lean, pose["head_tilt"], pose["hair"], pose["hair_wave"], pose["blink"])
    body.capsule(hip, _along(hip, 180 - lean, TORSO - 1), 10.5, "armour", 9.5)
    chest_low = _along(hip, 180 - lean, 6.5)
    chest_high = _along(hip, 180 - lean, 12)
    body.capsule((chest_low[0] + 1.6, chest_low[1]), (chest_high[0] + 1.6, chest_high[1]), 5.5, "armour_light", 6)
    body.capsule((hip[0] - 3.5, hip[1] + 0.5), (hip[0] + 3.5, hip[1] + 0.5), 3.2, "armour_deep")
    body.circle((hip[0] + 3.2, hip[1] + 0.5), 1.5, "visor")

    sole_front = _leg(front, (hip[0] + 1, hip[1]), pose["hip_front"], pose["knee_front"], pose["toe_front"],
                      "armour_dark", "armour", "armour_light", "armour_light")

    # The buster arm: upper arm, then the cannon with an orange mouth ring.
    shoulder = _along(neck, -lean, 3)
    shoulder = (shoulder[0] + 0.5, shoulder[1])
    elbow = _along(shoulder, pose["arm_front"], 6.5)
    cannon_angle = pose["arm_front"] + pose["elbow_front"]
    end = _along(elbow, cannon_angle, 8.5)
    arm.circle(shoulder, 3.4, "armour_light")
    arm.capsule(shoulder, elbow, 4.5, "armour_dark")
    arm.capsule(elbow, end, 6.5, "armour", 7)
    band = _along(elbow, cannon_angle, 3)
    arm.capsule(band, _along(band, cannon_angle, 1.5), 7, "armour_light")
    arm.capsule(_along(end, cannon_angle, -1), _along(end, cannon_angle, 0.8), 6.5, "visor")
    mouth = _along(end, cannon_angle, 2.2)

    ground = max(sole_front, sole_back) if pose["grounded"] else 0.0
    return [back, body, front, arm], mouth, ground


def sprite_back_view(pose):
    """Seen from behind on a ladder: hand heights and foot lifts per side
    ('hand_left', 'hand_right' as y of the hands above the feet, 'lift_left',
    'lift_right' as knee lifts). Returns layers and the buster (right) hand."""
    back, body, front = Shapes(), Shapes(), Shapes()
    hip_y = -22 - pose.get("bob", 0)
    for side, sign in (("left", -1), ("right", 1)):
        lift = pose.get("lift_" + side, 0)
        hip = (sign * 3, hip_y)
        knee = (sign * 4.5, hip_y + 10 - lift * 0.6)
        foot = (sign * 4.5, -SOLE - lift)
        back.capsule(hip, knee, 6, "armour_dark", 5.5)
        back.capsule(knee, foot, 5.5, "armour", 6.5)
        back.capsule((foot[0] - 2.5, foot[1] + 1), (foot[0] + 2.5, foot[1] + 1), 5.5, "armour_light")
    neck = (0, hip_y - TORSO)
    body.capsule((0, hip_y), (0, neck[1] + 1), 12, "armour", 11)
    body.capsule((0, hip_y - 4), (0, neck[1] + 4), 7, "armour_dark", 8)
    body.capsule((-4.5, hip_y + 0.5), (4.5, hip_y + 0.5), 3.2, "armour_deep")
    hands = {}
    for side, sign in (("left", -1), ("right", 1)):
        shoulder = (sign * 5.5, neck[1] + 2.5)
        hand = (sign * 7, -pose.get("hand_" + side, 56))
        elbow = ((shoulder[0] + hand[0]) / 2 + sign * 3, (shoulder[1] + hand[1]) / 2)
        width = 6.5 if side == "right" else 4.5
        colour = "armour" if side == "right" else "armour_dark"
        front.capsule(shoulder, elbow, 4.5, "armour_dark")
        front.capsule(elbow, hand, width, colour, width)
        front.circle(shoulder, 3.2, "armour_light")
        front.circle(hand, 2.6 if side == "left" else 3.2, "visor" if side == "right" else "armour_light")
        hands[side] = hand
    head = (0, neck[1] - HEAD_R + 0.5)
    body.circle(head, HEAD_R, "armour")
    body.circle((head[0] - 2.5, head[1] - 2.5), 2.8, "armour_light")
    body.polygon([(-1.2, head[1] - 6.5), (0, head[1] - 10), (1.2, head[1] - 6.5)], "armour_light")
    for sign in (-1, 1):
        body.circle((sign * 7, head[1] + 1), 2.2, "armour_light")
    # Her ponytail falls down her back, over the armour.
    front.capsule((0, head[1] + 2), (0, head[1] + 11), 5, "hair", 4)
    front.capsule((0, head[1] + 11), (pose.get("sway", 0), head[1] + 17), 4, "hair", 2)
    front.capsule((0.6, head[1] + 3), (0.6, head[1] + 9), 1.5, "hair_light")
    return [back, body, front], (hands["right"][0], hands["right"][1] - 3)
