#!/usr/bin/python3
"""tlftool pack with hit points beside pictures and with --trim, from the command line.

The archives are parsed here, independently of the engine's reader; "tlftool
verify" then reads each one with the engine's own code.

    pack_points_cli.py CASE --tool PATH/TO/tlftool
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image

TOOL = None
CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(*args, expect=0):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True, errors='replace')
    if expect is not None and result.returncode != expect:
        raise AssertionError(f'tlftool {" ".join(args)}: exit {result.returncode}, wanted {expect}\n'
                             f'stderr: {result.stderr}')
    return result


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def picture(path, size, dots=()):
    """A transparent picture with single opaque pixels at dots: [((x, y), (r, g, b, a))]."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image = Image.new('RGBA', size, (0, 0, 0, 0))
    for position, colour in dots:
        image.putpixel(position, colour)
    image.save(path)


def lumps(path):
    """{name: body} of an archive."""
    with open(path, 'rb') as f:
        data = f.read()
    count = struct.unpack_from('<I', data, 16)[0]
    pos, entries = 20, []
    for _ in range(count):
        length = data[pos]
        entries.append((data[pos + 1:pos + 1 + length].decode(), struct.unpack_from('<I', data, pos + 1 + length)[0]))
        pos += 9 + length
    ends = sorted(offset for _, offset in entries) + [len(data)]
    return {name: data[offset:ends[ends.index(offset) + 1]] for name, offset in entries}


def image_lump(body):
    """(compression, full w, full h, offset x, offset y, texture w, texture h, pixels, hitboxes)."""
    check(body[:10] == b'IMAGE'.ljust(10, b'\x00'), f'not an IMAGE lump: {body[:10]!r}')
    compression = body[10]
    full_w, full_h, off_x, off_y, tex_w, tex_h, size = struct.unpack_from('<7I', body, 11)
    pixels = body[39:39 + size]
    count = body[39 + size]
    boxes = [struct.unpack_from('<4H', body, 40 + size + 8 * i) for i in range(count)]
    check(len(body) == 40 + size + 8 * count, 'bytes after the hitboxes')
    return compression, (full_w, full_h), (off_x, off_y), (tex_w, tex_h), pixels, boxes


@case
def points_go_into_the_image(tmp):
    src = f'{tmp}/src'
    picture(f'{src}/Body/Run3.png', (100, 90), [((71, 52), (255, 0, 0, 255))])
    write_text(f'{src}/Body/Run3.points',
               '# muzzle first\n'
               '71 52\n'
               '\n'
               '   3,4   # a second point, comma-separated\r\n'
               '10 20 30 40\n'
               '65535 0\n')
    picture(f'{src}/Plain.png', (2, 2))
    run('pack', f'{tmp}/out.tlf', src)
    run('verify', f'{tmp}/out.tlf')
    found = lumps(f'{tmp}/out.tlf')
    check(sorted(found) == ['Body/Run3', 'Plain'], f'lumps: {sorted(found)} (a points file made a lump?)')
    boxes = image_lump(found['Body/Run3'])[5]
    check(boxes == [(71, 52, 71, 52), (3, 4, 3, 4), (10, 20, 30, 40), (65535, 0, 65535, 0)], f'hitboxes {boxes}')
    # The engine reads a hit point's first word as x | y << 16.
    first_word = struct.unpack('<I', struct.pack('<2H', *boxes[0][:2]))[0]
    check(first_word & 0xFFFF == 71 and first_word >> 16 == 52, f'first word {first_word:#x}')
    check(image_lump(found['Plain'])[5] == [], 'a picture without points has hitboxes')

    # A picture given directly takes the points beside it, too.
    run('pack', f'{tmp}/direct.tlf', f'{src}/Body/Run3.png')
    check(image_lump(lumps(f'{tmp}/direct.tlf')['Run3'])[5] == boxes, 'points of a picture given directly')


@case
def trim_keeps_placement(tmp):
    src = f'{tmp}/src'
    red, green = (255, 0, 0, 255), (0, 255, 0, 9)
    picture(f'{src}/Shot.png', (20, 10), [((5, 3), red), ((8, 6), green)])
    write_text(f'{src}/Shot.points', '12 7\n')
    picture(f'{src}/Empty.png', (6, 4))
    picture(f'{src}/Full.png', (1, 1), [((0, 0), red)])
    run('pack', f'{tmp}/trim.tlf', src, '--trim')
    run('verify', f'{tmp}/trim.tlf')
    found = lumps(f'{tmp}/trim.tlf')

    compression, full, offset, texture, pixels, boxes = image_lump(found['Shot'])
    check((compression, full, offset, texture) == (1, (20, 10), (5, 3), (4, 4)),
          f'trimmed shot: {compression} {full} {offset} {texture}')
    expected = bytearray(4 * 4 * 4)
    expected[0:4] = bytes(red)
    expected[(3 * 4 + 3) * 4:(3 * 4 + 4) * 4] = bytes(green)  # a faint pixel still counts
    check(pixels == bytes(expected), 'trimmed pixels')
    check(boxes == [(12, 7, 12, 7)], 'hit points stay in the whole picture\'s pixels')

    check(image_lump(found['Empty'])[:5] == (1, (6, 4), (0, 0), (1, 1), bytes(4)), 'empty picture')
    check(image_lump(found['Full'])[:4] == (1, (1, 1), (0, 0), (1, 1)), 'nothing to trim')

    # Without --trim nothing changes.
    run('pack', f'{tmp}/whole.tlf', src)
    check(image_lump(lumps(f'{tmp}/whole.tlf')['Shot'])[1:4] == ((20, 10), (0, 0), (20, 10)), 'untrimmed shot')


@case
def bad_points_are_refused(tmp):
    def refused(label, points_text, fragment, with_picture=True, extra=()):
        src = f'{tmp}/{label}'
        if with_picture:
            picture(f'{src}/Frame.png', (4, 4))
        write_text(f'{src}/Frame.points', points_text)
        out = f'{tmp}/{label}.tlf'
        result = run('pack', out, src, *extra, expect=1)
        check(fragment in result.stderr, f'{label}: stderr lacks {fragment!r}:\n{result.stderr}')
        check(f'{src}/Frame.points' in result.stderr, f'{label}: the points file is not named:\n{result.stderr}')
        check(not os.path.exists(out), f'{label}: an archive was written')

    for label, text, line in [
        ('three_values', '1 2\n1 2 3\n', 'line 2'),
        ('negative', '-1 2\n', 'line 1'),
        ('too_large', '# big\n\n65536 0\n', 'line 3'),
        ('words', 'x y\n', 'line 1'),
        ('trailing_text', '4 5 six\n', 'line 1'),
        ('five_values', '1 2 3 4 5\n', 'line 1'),
    ]:
        refused(label, text, line)
    refused('too_many', '1 1\n' * 256, 'at most 255')
    refused('orphan', '1 2\n', 'needs its picture', with_picture=False)

    # 255 points fit; an orphan points file packs as a plain lump when given a tag.
    picture(f'{tmp}/many/Frame.png', (4, 4))
    write_text(f'{tmp}/many/Frame.points', '1 1\n' * 255)
    run('pack', f'{tmp}/many.tlf', f'{tmp}/many')
    check(len(image_lump(lumps(f'{tmp}/many.tlf')['Frame'])[5]) == 255, '255 hit points')
    write_text(f'{tmp}/typed/Notes.points', '1 2\n')
    run('pack', f'{tmp}/typed.tlf', f'{tmp}/typed', '--type', 'POINTS')
    check(lumps(f'{tmp}/typed.tlf')['Notes.points'] == b'POINTS'.ljust(10, b'\x00') + b'1 2\n', 'typed points file')


def main():
    global TOOL
    parser = argparse.ArgumentParser()
    parser.add_argument('case', choices=sorted(CASES))
    parser.add_argument('--tool', required=True)
    args = parser.parse_args()
    TOOL = os.path.abspath(args.tool)
    with tempfile.TemporaryDirectory(prefix='zx-pack-points-') as tmp:
        try:
            CASES[args.case](tmp)
        except AssertionError as failure:
            print(f'FAIL {args.case}: {failure}', file=sys.stderr)
            return 1
    print(f'ok {args.case}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
