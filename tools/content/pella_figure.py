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
