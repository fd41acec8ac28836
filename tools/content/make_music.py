"""Writes the levels' music: one looping chiptune per level look.

    make_music.py AUDIO_DIR MANIFEST.lua
    make_music.py --list      (the files it writes under AUDIO_DIR)

Each song is described by a line of the SONGS table - key, mode, tempo, a
sixteen-bar chord progression and the feel of its drums and bass - and the
tunes are composed from that with a fixed seed: a one-bar motif that the
phrases repeat and vary, landing on chord tones, closing each eight bars on
the key's root. A song is one bar of intro and sixteen bars that loop; the
manifest lists every song with its loop points for RegisterAudio.lua.
Voices and files come from make_sounds.py, so the music and the effects
share one synthesiser.
"""
import os
import random
import sys
from dataclasses import dataclass

import numpy as np

import make_sounds as synth

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

# Motif rhythms in sixteenths, each filling one bar.
RHYTHMS = [
    [4, 2, 2, 4, 4],
    [2, 2, 2, 2, 4, 4],
    [6, 2, 4, 4],
    [3, 3, 2, 4, 4],
    [4, 4, 2, 2, 2, 2],
    [2, 4, 2, 4, 2, 2],
    [8, 4, 4],
]


@dataclass
class Song:
    key: int            # MIDI note of the root, lead octave
    mode: str
    bpm: int
    degrees: list       # sixteen chord roots as scale degrees (1-7)
    drums: str          # "rock", "four", "half", "shuffle" or "soft"
    bass: str           # "octave", "drive", "pulse" or "walk"
    lead_duty: float    # the lead square's duty; 0 for a triangle lead
    seed: int


SONGS = {
    # A bright first level: D major, easy tempo.
    "Meadow": Song(74, "major", 138, [1, 5, 6, 4, 1, 5, 4, 5, 6, 4, 1, 5, 6, 4, 2, 5], "rock", "octave", 0.25, 11),
    # Metal and steam: E dorian, driving.
    "Foundry": Song(76, "dorian", 152, [1, 7, 4, 1, 1, 7, 4, 5, 6, 7, 1, 1, 6, 7, 4, 5], "four", "drive", 0.5, 23),
    # Ice: C major with a soft beat and a triangle lead.
    "Glacier": Song(72, "major", 120, [1, 3, 4, 5, 6, 3, 4, 5, 4, 5, 3, 6, 2, 5, 1, 5], "soft", "pulse", 0.0, 37),
    # Water: G mixolydian, swinging.
    "Reef": Song(79, "mixolydian", 128, [1, 7, 4, 1, 1, 7, 2, 5, 4, 4, 1, 1, 4, 7, 5, 5], "shuffle", "walk", 0.125, 41),
    # Rooftops at night: A minor, quick.
    "Skyline": Song(81, "minor", 160, [1, 6, 3, 7, 1, 6, 4, 5, 6, 7, 1, 4, 6, 7, 5, 5], "rock", "octave", 0.25, 53),
    # The last level: B harmonic minor, heavy.
    "Fortress": Song(71, "harmonic", 144, [1, 1, 6, 5, 1, 4, 6, 5, 4, 5, 1, 6, 4, 6, 5, 5], "half", "drive", 0.5, 67),
    # The boss: F# harmonic minor, fast and tense.
    "Boss": Song(78, "harmonic", 172, [1, 2, 1, 5, 1, 2, 6, 5, 4, 5, 1, 6, 2, 2, 5, 5], "four", "drive", 0.125, 79),
}

INTRO_BARS = 1
LOOP_BARS = 16


class Timing:
    def __init__(self, bpm):
        self.sixteenth = 60.0 / bpm / 4
        self.bar = 16 * self.sixteenth

    def loop_points(self):
        return INTRO_BARS * self.bar, (INTRO_BARS + LOOP_BARS) * self.bar


def scale_note(song, step):
    """The note `step` scale steps above the root (negative: below)."""
    intervals = MODES[song.mode]
    octave, index = divmod(step, 7)
    return song.key + 12 * octave + intervals[index]


def chord_steps(degree):
    """Scale steps of the triad on a degree."""
    root = degree - 1
    return [root, root + 2, root + 4]


def compose_melody(song):
    """Sixteen bars of (MIDI note, sixteenths): motif A for the odd bars, a
    variation for the even ones, a second motif in bars 9-12, cadences on
    bars 8 and 16."""
    rng = random.Random(song.seed)
    motif_a, motif_b = rng.choice(RHYTHMS), rng.choice(RHYTHMS)
    contour_a = [rng.choice([-2, -1, -1, 1, 1, 2]) for _ in range(8)]
    contour_b = [rng.choice([-3, -1, 1, 2, 3]) for _ in range(8)]
    bars, step = [], 4   # start on the fifth
    for bar, degree in enumerate(song.degrees):
        chord = chord_steps(degree)
        cadence = bar in (7, 15)
        section_b = 8 <= bar < 12
        rhythm = [8, 8] if cadence else (motif_b if section_b else motif_a)
        contour = contour_b if section_b else contour_a
        if bar % 2 == 1 and not cadence:
            contour = [-c for c in contour]   # the answer turns the question over
        tones = sorted(c + 7 * o for c in chord for o in (-1, 0, 1, 2))
        notes = []
        for i, length in enumerate(rhythm):
            move = contour[i % len(contour)]
            if i == 0:
                # A bar begins on the chord tone nearest to where the tune is.
                step = min(tones, key=lambda c: (abs(c - step), c))
            elif length >= 4:
                # Long notes move, and land on a chord tone in the direction of the move.
                ahead = [c for c in tones if (c > step if move > 0 else c < step)]
                step = min(ahead, key=lambda c: abs(c - (step + move))) if ahead else step + move
            else:
                step += move
            step = max(0, min(11, step))
            if cadence and i == len(rhythm) - 1:
                step = 7 if bar == 15 else min(tones, key=lambda c: abs(c - step))
            notes.append((scale_note(song, step), length))
        bars.append(notes)
    return bars


def lead_voice(duty):
    if duty <= 0:
        return synth.triangle
    return lambda f: synth.square(f, duty)


def melody_bar(timing, start, notes, duty):
    parts, at = [], 0
    voice = lead_voice(duty)
    level = 0.32 if duty <= 0 else 0.2
    for note, length in notes:
        tone = synth.music_note(synth.midi(note), length * timing.sixteenth, voice, vibrato=True)
        parts.append((start + at * timing.sixteenth, synth.smooth(tone, 4) * level))
        at += length
    return parts


BASS_PATTERNS = {
    "octave": [(0, 2), (12, 2), (0, 2), (12, 2), (0, 2), (12, 2), (7, 2), (12, 2)],
    "drive": [(0, 2)] * 8,
    "pulse": [(0, 4), (7, 4), (12, 4), (7, 4)],
    "walk": [(0, 4), (4, 4), (7, 4), (9, 4)],
}


def bass_bar(timing, start, root, style):
    parts, at = [], 0
    for offset, length in BASS_PATTERNS[style]:
        tone = synth.music_note(synth.midi(root - 24 + offset), length * timing.sixteenth, synth.triangle)
        parts.append((start + at * timing.sixteenth, tone * 0.55))
        at += length
    return parts


def arpeggio_bar(timing, start, chord_notes, swing):
    parts = []
    for i, index in enumerate([0, 1, 2, 1] * 4):
        at = i * timing.sixteenth + (timing.sixteenth / 3 if swing and i % 2 else 0.0)
        tone = synth.music_note(synth.midi(chord_notes[index]), timing.sixteenth, lambda f: synth.square(f, 0.125))
        parts.append((start + at, synth.smooth(tone, 4) * 0.08))
    return parts


DRUM_KITS = {
    # (kicks, snares, hats) as sixteenth positions in the bar.
    "rock": ([0, 8, 10], [4, 12], range(0, 16, 2)),
    "four": ([0, 4, 8, 12], [4, 12], range(2, 16, 4)),
    "half": ([0, 3, 10], [8], range(0, 16, 2)),
    "shuffle": ([0, 6, 8], [4, 12], [0, 3, 4, 7, 8, 11, 12, 15]),
    "soft": ([0, 8], [], range(0, 16, 4)),
}


def drum_bar(timing, start, bar, style, fill):
    kicks, snares, hats = DRUM_KITS[style]
    if fill and style != "soft":
        snares = list(snares) + [13, 14, 15]
    parts = [(start + s * timing.sixteenth, synth.kick() * 0.9) for s in kicks]
    parts += [(start + s * timing.sixteenth, synth.snare(3000 + bar * 16 + s) * 0.45) for s in snares]
    parts += [(start + s * timing.sixteenth, synth.hat(4000 + bar * 16 + s) * 0.22) for s in hats]
    return parts


def render(song):
    """The song as stereo samples: the lead a little right, the arpeggio a
    little left, drums and bass in the middle."""
    timing = Timing(song.bpm)
    melody = compose_melody(song)
    centre, left, right = [], [], []
    first_root = scale_note(song, 0)
    centre += drum_bar(timing, 0.0, 0, song.drums, fill=True) + bass_bar(timing, 0.0, first_root, song.bass)
    for i, degree in enumerate(song.degrees):
        start = (INTRO_BARS + i) * timing.bar
        steps = chord_steps(degree)
        root = scale_note(song, steps[0])
        centre += drum_bar(timing, start, INTRO_BARS + i, song.drums, fill=(i % 8 == 7))
        centre += bass_bar(timing, start, root, song.bass)
        left += arpeggio_bar(timing, start, [scale_note(song, s) - 12 for s in steps], song.drums == "shuffle")
        right += melody_bar(timing, start, melody[i], song.lead_duty)
    length = synth.seconds(timing.loop_points()[1])

    def track(parts):
        return synth.mix((0.0, np.zeros(length)), *parts)[:length]

    c, l, r = track(centre), track(left), track(right)
    stereo = np.stack([c + 0.8 * l + 0.5 * r, c + 0.4 * l + 0.9 * r], axis=1)
    # Narrow squares carry a constant offset; take it out before levelling.
    stereo -= stereo.mean(axis=0)
    return synth.normalise(stereo, 0.85)


def outputs():
    return [f"Music/{name}.ogg" for name in SONGS]


def write_manifest(path):
    lines = ["-- Written by tools/content/make_music.py: each level song and its loop, in seconds.\n",
             "ZX = ZX or {}\n", "ZX.MusicTracks = {\n"]
    for name, song in SONGS.items():
        begin, end = Timing(song.bpm).loop_points()
        lines.append(f'    {{"{name}", "Data/Audio/Music/{name}.ogg", {begin:.4f}, {end:.4f}}},\n')
    lines.append("}\n")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.writelines(lines)


def main(audio_dir, manifest):
    os.makedirs(os.path.join(audio_dir, "Music"), exist_ok=True)
    for name, song in SONGS.items():
        synth.write_ogg(os.path.join(audio_dir, "Music", name + ".ogg"), render(song))
    write_manifest(manifest)


if __name__ == "__main__":
    if sys.argv[1] == "--list":
        print(";".join(outputs()))
    else:
        main(sys.argv[1], sys.argv[2])
