"""Generates the game's sound effects and its music loop.

    make_sounds.py AUDIO_DIR
    make_sounds.py --list      (the files it writes, relative to AUDIO_DIR)

writes AUDIO_DIR/Sounds/<Name>.wav (mono, 16-bit, 44.1 kHz) for every effect
and AUDIO_DIR/Music/StageSelect.ogg, a 150 BPM chiptune loop in A minor: one
bar of intro, then eight bars that loop (1.6 s to 14.4 s). Everything is
synthesised here from square, triangle, sine and noise voices with fixed seeds,
so every build writes the same files.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100


# --- Voices and envelopes ----------------------------------------------------

def seconds(duration):
    return int(round(duration * RATE))


def glide(start, end, duration, curve="exp"):
    """A frequency (or any value) moving from start to end over the duration."""
    n = seconds(duration)
    if curve == "exp":
        return start * (end / start) ** np.linspace(0.0, 1.0, n, endpoint=False)
    return np.linspace(start, end, n, endpoint=False)


def steady(value, duration):
    return np.full(seconds(duration), float(value))


def phase(frequency):
    """Cycles elapsed per sample for a frequency curve (continuous across changes)."""
    return np.cumsum(frequency) / RATE


def square(frequency, duty=0.5):
    return np.where(np.mod(phase(frequency), 1.0) < duty, 1.0, -1.0)


def triangle(frequency):
    return 4.0 * np.abs(np.mod(phase(frequency) + 0.25, 1.0) - 0.5) - 1.0


def sine(frequency):
    return np.sin(2.0 * np.pi * phase(frequency))


def noise(duration, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, seconds(duration))


def smooth(signal, width):
    """A moving average: takes the fizz off naive square waves and noise."""
    kernel = np.ones(width) / width
    return np.convolve(signal, kernel, mode="same")


def brighten(signal, width):
    """The signal minus its moving average: only the high end (hi-hats, hiss)."""
    return signal - smooth(signal, width)


def decay(duration, time_constant):
    return np.exp(-np.arange(seconds(duration)) / (time_constant * RATE))


def envelope(duration, attack=0.004, release=0.03, sustain=1.0, decay_time=None):
    """Attack, optional decay towards sustain, and a release that ends at zero
    inside the duration, so notes never click or spill past their end."""
    n = seconds(duration)
    t = np.arange(n) / RATE
    shape = np.minimum(1.0, t / attack) if attack > 0 else np.ones(n)
    if decay_time:
        shape = shape * (sustain + (1.0 - sustain) * np.exp(-t / decay_time))
    tail = min(seconds(release), n)
    if tail:
        shape[n - tail:] *= np.linspace(1.0, 0.0, tail)
    return shape


def mix(*parts):
    """Sums (start seconds, signal) parts into one signal."""
    length = max(seconds(start) + len(signal) for start, signal in parts)
    out = np.zeros(length)
    for start, signal in parts:
        at = seconds(start)
        out[at:at + len(signal)] += signal
    return out


def normalise(signal, peak):
    return signal * (peak / np.max(np.abs(signal)))


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- Sound effects -----------------------------------------------------------

def rank1_buster_shot():
    d = 0.12
    tone = square(glide(1500, 520, d), 0.25) * envelope(d, release=0.04, sustain=0.3, decay_time=0.04)
    return smooth(tone, 3)


def rank2_buster_shot():
    d = 0.26
    body = square(glide(950, 240, d), 0.5) + 0.6 * square(glide(957, 244, d), 0.25)
    hiss = smooth(noise(d, 21), 4) * decay(d, 0.03)
    return smooth(body * envelope(d, release=0.08, sustain=0.25, decay_time=0.08), 4) * 0.5 + 0.35 * hiss


def rank3_buster_shot():
    d = 0.5
    sweep = square(glide(760, 110, d), 0.5) * envelope(d, release=0.15, sustain=0.2, decay_time=0.12)
    thump = sine(glide(160, 45, d)) * decay(d, 0.09)
    blast = smooth(noise(d, 31), 6) * decay(d, 0.07)
    return smooth(sweep, 5) * 0.45 + thump * 0.8 + blast * 0.45


def buster_charging():
    """A rising charge, then a steady hum between 0.6 s and 1.4 s that the
    registration script loops: every voice there completes whole cycles, so
    the jump back is seamless."""
    rise = 0.6
    rise_f = glide(180, 800, rise)
    hum_f = steady(800, 0.8)
    frequency = np.concatenate([rise_f, hum_f])
    shimmer = np.concatenate([glide(360, 1600, rise), steady(1600, 0.8)])
    tremolo = 0.75 + 0.25 * np.cos(2 * np.pi * 10 * np.arange(len(frequency)) / RATE)
    voice = (0.6 * triangle(frequency) + 0.2 * square(shimmer, 0.5)) * tremolo
    fade_in = np.ones(len(voice))
    fade_in[:seconds(0.05)] = np.linspace(0.0, 1.0, seconds(0.05))
    return smooth(voice * fade_in, 3)


def dash():
    d = 0.28
    whoosh = smooth(noise(d, 41), 3) - smooth(noise(d, 41), 24)
    sweep = np.sin(np.pi * np.linspace(0, 1, seconds(d))) ** 2
    tone = square(glide(220, 520, d), 0.125) * 0.15
    return (whoosh * 0.9 + smooth(tone, 6)) * sweep


def jump():
    d = 0.13
    return smooth(square(glide(320, 960, d), 0.25) * envelope(d, release=0.05), 3) * 0.7


def land():
    d = 0.11
    thud = sine(glide(150, 55, d)) * decay(d, 0.035)
    scuff = smooth(noise(d, 51), 10) * decay(d, 0.012)
    return thud + 0.5 * scuff


def pella_injured():
    d = 0.34
    wobble = glide(700, 260, d) * (1.0 + 0.08 * np.sign(np.sin(2 * np.pi * 30 * np.arange(seconds(d)) / RATE)))
    return smooth(square(wobble, 0.5) * envelope(d, release=0.08, sustain=0.5, decay_time=0.1), 3) * 0.6


def notes(sequence, shape=0.5, gap=0.1):
    """Consecutive square notes: (midi note, seconds)."""
    parts, at = [], 0.0
    for note, length in sequence:
        played = length * (1.0 - gap)
        tone = square(steady(midi(note), played), shape) * envelope(played, release=min(0.03, played / 3))
        parts.append((at, smooth(tone, 3)))
        at += length
    return mix(*parts) * 0.6


def menu_change():
    return notes([(88, 0.05)], 0.25)


def menu_select():
    return notes([(84, 0.06), (91, 0.11)], 0.25)


def stage_selected():
    return notes([(72, 0.07), (76, 0.07), (79, 0.07), (84, 0.25)], 0.5)


def subtank_fill():
    return notes([(79, 0.05), (84, 0.05), (88, 0.05), (91, 0.12)], 0.125)


def health_recover():
    return notes([(81, 0.04), (88, 0.08)], 0.25)


def pella_dying():
    fall = notes([(76, 0.1), (72, 0.1), (69, 0.1), (64, 0.1), (60, 0.3)], 0.5, gap=0.05)
    burst = smooth(noise(0.5, 61), 5) * decay(0.5, 0.1) * 0.4
    return mix((0.0, fall), (0.55, burst))


def teleport(rising):
    d = 0.5
    frequency = glide(200, 1800, d) if rising else glide(1800, 200, d)
    flutter = 0.6 + 0.4 * np.sign(np.sin(2 * np.pi * 24 * np.arange(seconds(d)) / RATE))
    return smooth(triangle(frequency) * flutter * envelope(d, attack=0.02, release=0.1), 3) * 0.8


def boss_door(opening):
    d = 1.0 if opening else 0.35
    rumble = smooth(noise(d, 71 if opening else 72), 40) * 4.0
    grind = square(steady(55, d), 0.3) * 0.25
    body = (rumble + smooth(grind, 20)) * envelope(d, attack=0.05, release=0.15)
    clunk = sine(glide(120, 40, 0.2)) * decay(0.2, 0.05)
    return mix((0.0, body), (d - 0.2 if opening else 0.0, clunk * 1.2))


def enemy_shot():
    """A cannon's cough: a falling square thump over a puff of noise."""
    d = 0.18
    thump = square(glide(260, 70, d), 0.4) * decay(d, 0.05) * 0.6
    puff = smooth(noise(d, 101), 6) * decay(d, 0.04)
    return (thump + puff) * envelope(d, attack=0.001, release=0.04)


def enemy_zap():
    """An electric crackle: a buzzing saw of noise gated at 60 Hz."""
    d = 0.25
    gate = np.where(np.mod(phase(steady(60, d)), 1.0) < 0.5, 1.0, 0.3)
    buzz = square(glide(900, 500, d, curve="lin"), 0.2) * 0.5 + noise(d, 102) * 0.5
    return buzz * gate * envelope(d, attack=0.002, release=0.06)


def enemy_boing():
    """A spring let go: a triangle that wobbles up and settles."""
    d = 0.3
    wobble = 1.0 + 0.12 * np.sin(2 * np.pi * 18 * np.arange(seconds(d)) / RATE)
    return triangle(glide(150, 420, d) * wobble) * envelope(d, attack=0.003, release=0.08, sustain=0.2,
                                                           decay_time=0.12)


def enemy_hurt():
    d = 0.1
    crunch = square(glide(420, 180, d), 0.5) * 0.4 + smooth(noise(d, 81), 3) * 0.4
    return crunch * decay(d, 0.03)


def explosion():
    d = 0.8
    roar = smooth(noise(d, 91), 12) * 3.0 * decay(d, 0.22)
    crackle = smooth(noise(d, 92), 3) * decay(d, 0.06) * 0.6
    boom = sine(glide(90, 30, d)) * decay(d, 0.25)
    return (roar + crackle + boom) * envelope(d, attack=0.002, release=0.1)


# Roster enemies: a bolt, a zap, a cannon, cracking stone and ice, a swung axe.
def killbot_bolt():
    d = 0.18
    return square(glide(1400, 300, d), 0.3) * decay(d, 0.06)


def shrimp_zap():
    d = 0.3
    buzz = square(steady(90, d), 0.5) * 0.5 * (0.6 + 0.4 * square(steady(31, d)))
    return (buzz + brighten(noise(d, 101), 4) * 0.8) * envelope(d, attack=0.005, release=0.08)


def duo_cannon():
    d = 0.3
    return (sine(glide(160, 50, d)) + smooth(noise(d, 102), 6) * 2.0) * decay(d, 0.07)


def stone_crack():
    d = 0.35
    return (smooth(noise(d, 103), 8) * 3.0 + sine(glide(110, 60, d)) * 0.6) * decay(d, 0.08)


def icicle_shatter():
    d = 0.4
    chimes = sum(sine(steady(f, d)) * decay(d, 0.05 + 0.02 * k) for k, f in enumerate((2300, 3100, 3900)))
    return chimes * 0.5 + brighten(noise(d, 104), 3) * decay(d, 0.04)


def axe_swish():
    d = 0.25
    whoosh = smooth(noise(d, 105), 10) * 3.0 * np.sin(np.linspace(0.0, np.pi, seconds(d)))
    return whoosh * envelope(d, attack=0.01, release=0.05)


def drill_hop():
    """The drill jumper's spring: a short grinding buzz that leaps up."""
    d = 0.16
    grind = square(glide(140, 420, d), 0.3) * (0.7 + 0.3 * np.sign(np.sin(2 * np.pi * 55 * np.arange(seconds(d)) / RATE)))
    return smooth(grind * envelope(d, release=0.05), 4) + 0.3 * smooth(noise(d, 101), 5) * decay(d, 0.04)


def sentinel_shot():
    """The sentinel's bolt: a bright zap with a quick fall."""
    d = 0.09
    zap = square(glide(1900, 700, d), 0.125) * envelope(d, attack=0.002, release=0.03)
    return smooth(zap, 2)


# Name: (generator, peak). The names are the sounds the engine plays by name;
# EnemyHurt and Explosion are for enemy scripts. Square waves are loud for
# their peak, so the tonal effects peak lower than the noisy ones.
EFFECTS = {
    "Rank1BusterShot": (rank1_buster_shot, 0.45),
    "Rank2BusterShot": (rank2_buster_shot, 0.7),
    "Rank3BusterShot": (rank3_buster_shot, 0.8),
    "BusterCharging": (buster_charging, 0.5),
    "Dash": (dash, 0.6),
    "Jump": (jump, 0.35),
    "Land": (land, 0.7),
    "PellaInjured": (pella_injured, 0.45),
    "PellaDying": (pella_dying, 0.5),
    "TeleportIn": (lambda: teleport(True), 0.6),
    "TeleportOut": (lambda: teleport(False), 0.6),
    "SubtankFill": (subtank_fill, 0.3),
    "HealthRecover": (health_recover, 0.3),
    "MenuChange": (menu_change, 0.3),
    "MenuSelect": (menu_select, 0.32),
    "StageSelected": (stage_selected, 0.36),
    "BossDoorOpen": (lambda: boss_door(True), 0.7),
    "BossDoorClose": (lambda: boss_door(False), 0.7),
    "EnemyShot": (enemy_shot, 0.6),
    "EnemyZap": (enemy_zap, 0.4),
    "EnemyBoing": (enemy_boing, 0.4),
    "EnemyHurt": (enemy_hurt, 0.6),
    "Explosion": (explosion, 0.9),
    "KillbotBolt": (killbot_bolt, 0.4),
    "ShrimpZap": (shrimp_zap, 0.5),
    "DuoCannon": (duo_cannon, 0.8),
    "StoneCrack": (stone_crack, 0.8),
    "IcicleShatter": (icicle_shatter, 0.6),
    "AxeSwish": (axe_swish, 0.6),
    "DrillHop": (drill_hop, 0.4),
    "SentinelShot": (sentinel_shot, 0.3),
}


# --- Music -------------------------------------------------------------------

BPM = 150
SIXTEENTH = 60.0 / BPM / 4      # 0.1 s
BAR = 16 * SIXTEENTH            # 1.6 s
INTRO_BARS = 1
LOOP_BARS = 8
LOOP_START = INTRO_BARS * BAR   # 1.6 s
LOOP_END = (INTRO_BARS + LOOP_BARS) * BAR  # 14.4 s

A, B, C, D, E, F, G = 57, 59, 60, 62, 64, 65, 67   # one octave from A3
# The loop's chords (root, third, fifth as MIDI notes): Am F C G Am F G E.
CHORDS = [(A, C, E), (F - 12, A, C), (C, E, G), (G - 12, B - 12, D),
          (A, C, E), (F - 12, A, C), (G - 12, B - 12, D), (E - 12, E - 12 + 4, B - 12)]
# The melody, bar by bar: (MIDI note, length in sixteenths).
MELODY = [
    [(76, 4), (81, 2), (83, 2), (84, 4), (83, 2), (81, 2)],
    [(81, 6), (79, 2), (77, 4), (76, 4)],
    [(79, 4), (84, 2), (86, 2), (88, 4), (86, 2), (84, 2)],
    [(86, 6), (83, 2), (79, 8)],
    [(76, 4), (81, 2), (83, 2), (84, 4), (88, 4)],
    [(89, 4), (88, 2), (86, 2), (84, 4), (81, 4)],
    [(83, 4), (86, 2), (84, 2), (83, 4), (79, 4)],
    [(80, 8), (83, 4), (76, 4)],
]


def music_note(frequency, length, voice, vibrato=False):
    """One note: released inside its length, so nothing rings past it."""
    played = length * 0.9
    curve = steady(frequency, played)
    if vibrato and played > 0.3:
        t = np.arange(len(curve)) / RATE
        curve = curve * (1.0 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1.0, t / 0.25))
    return voice(curve) * envelope(played, attack=0.005, release=0.04, sustain=0.75, decay_time=0.15)


def kick():
    d = 0.13
    return sine(glide(150, 48, d)) * decay(d, 0.05) * envelope(d, attack=0.001, release=0.02)


def snare(seed):
    d = 0.11
    rattle = smooth(noise(d, seed), 2) * decay(d, 0.035)
    body = triangle(steady(190, d)) * decay(d, 0.03)
    return (rattle * 0.8 + body * 0.5) * envelope(d, attack=0.001, release=0.02)


def hat(seed):
    d = 0.035
    return brighten(noise(d, seed), 4) * decay(d, 0.01) * envelope(d, attack=0.0005, release=0.01)


def drum_bar(bar, fill):
    start = bar * BAR
    parts = [(start, kick() * 0.9), (start + 8 * SIXTEENTH, kick() * 0.9)]
    snares = [4, 12] if not fill else [4, 10, 12, 13, 14, 15]
    parts += [(start + s * SIXTEENTH, snare(1000 + bar * 16 + s) * 0.45) for s in snares]
    parts += [(start + s * SIXTEENTH, hat(2000 + bar * 16 + s) * 0.25) for s in range(0, 16, 2)]
    return parts


def bass_bar(bar, root):
    """Eighth notes on a triangle, root and octave."""
    start = bar * BAR
    pattern = [0, 12, 0, 12, 0, 12, 7, 12]
    return [(start + i * 2 * SIXTEENTH,
             music_note(midi(root - 12 + step), 2 * SIXTEENTH, triangle) * 0.55)
            for i, step in enumerate(pattern)]


def arpeggio_bar(bar, chord):
    """Quiet sixteenth-note arpeggios an octave up, on a thin square."""
    start = bar * BAR
    order = [0, 1, 2, 1] * 4
    return [(start + i * SIXTEENTH,
             smooth(music_note(midi(chord[step] + 12), SIXTEENTH, lambda f: square(f, 0.125)), 4) * 0.09)
            for i, step in enumerate(order)]


def melody_bar(bar, phrase):
    start = bar * BAR
    parts, at = [], 0
    for note, length in phrase:
        tone = music_note(midi(note), length * SIXTEENTH, lambda f: square(f, 0.25), vibrato=True)
        parts.append((start + at * SIXTEENTH, smooth(tone, 4) * 0.2))
        at += length
    return parts


def music():
    """Stereo: the melody a little right, the arpeggio a little left."""
    centre, left, right = [], [], []
    # Intro: the drums with a fill, and the bass on A.
    centre += drum_bar(0, fill=True) + bass_bar(0, A)
    for i in range(LOOP_BARS):
        bar = INTRO_BARS + i
        centre += drum_bar(bar, fill=(i == LOOP_BARS - 1)) + bass_bar(bar, CHORDS[i][0])
        left += arpeggio_bar(bar, CHORDS[i])
        right += melody_bar(bar, MELODY[i])
    length = seconds(LOOP_END)

    def track(parts):
        signal = mix((0.0, np.zeros(length)), *parts)
        return signal[:length]

    c, l, r = track(centre), track(left), track(right)
    stereo = np.stack([c + 0.8 * l + 0.5 * r, c + 0.4 * l + 0.9 * r], axis=1)
    return normalise(stereo, 0.85)


# --- Files -------------------------------------------------------------------

def write_wav(path, signal):
    samples = np.clip(np.round(signal * 32767.0), -32768, 32767).astype("<i2")
    channels = 1 if samples.ndim == 1 else samples.shape[1]
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def write_ogg(path, signal):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "music.wav")
        write_wav(source, signal)
        # -R: sox's own random numbers (the Ogg serial number) repeat from run to run.
        subprocess.run(["sox", "-R", source, "-C", "6", path], check=True)


def outputs():
    return [f"Sounds/{name}.wav" for name in EFFECTS] + ["Music/StageSelect.ogg"]


def main(audio_dir):
    os.makedirs(os.path.join(audio_dir, "Sounds"), exist_ok=True)
    os.makedirs(os.path.join(audio_dir, "Music"), exist_ok=True)
    for name, (generate, peak) in EFFECTS.items():
        write_wav(os.path.join(audio_dir, "Sounds", name + ".wav"), normalise(generate(), peak))
    write_ogg(os.path.join(audio_dir, "Music", "StageSelect.ogg"), music())


if __name__ == "__main__":
    if sys.argv[1] == "--list":
        print(";".join(outputs()))
    else:
        main(sys.argv[1])
