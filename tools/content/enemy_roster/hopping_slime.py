"""The hopping slime: a tall green blob with two eyes, box 28 x 30. Frames 32 x 36
(offsets -2, -4). It sits squashed and wobbling, then hops stretched tall."""
from .common import Frame, WHITE, mix

BOX = (28, 30)
BODY = (88, 200, 96, 255)
SHADE = (46, 140, 70, 255)
SHINE = (200, 250, 190, 255)
PUPIL = (20, 40, 30, 255)


def slime_frame(squash):
    """squash > 0 flattens and widens the blob; < 0 stretches it upwards."""
    f = Frame(BOX)
    width, height = BOX
    top = 1 + squash * 2
    left, right = 1 - squash, width - 1 + squash
    f.ellipse((left, top, right, height + 1), SHADE)
    f.ellipse((left + 1, top, right - 1, height - 1), BODY)
    f.ellipse((left + 5, top + 3, left + 11, top + 7), mix(BODY, SHINE, 0.8))
    # Eyes looking left, like every enemy's frames.
    eyes = top + (height - top) // 2 - 3
    for x in (7, 14):
        f.rect((x, eyes, x + 4, eyes + 5), WHITE)
        f.rect((x, eyes + 2, x + 1, eyes + 5), PUPIL)
    return f.done()


def animations():
    return [
        ("Sit", [slime_frame(1), slime_frame(2), slime_frame(1), slime_frame(0)], 8),
        ("Hop", [slime_frame(-1), slime_frame(-2)], 6),
    ]
