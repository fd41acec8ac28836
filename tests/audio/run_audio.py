#!/usr/bin/env python3
"""Audio output tests: the game's audio path plays into a real device whose
output is recorded and measured with sox.

Each case writes its tones (sox synth) and a Lua scenario, runs zx_audio_probe,
and checks the recording in windows measured from the first sound heard, so the
device's start-up latency does not matter.

Devices: OpenAL Soft's wave writer (Allegro's OpenAL driver, no sound server
needed), or a private PulseAudio daemon with a null sink recorded by parec.

    run_audio.py CASE --probe PATH [--game DIR]
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TONE = 0.5                      # peak amplitude of every test tone
TONE_RMS = TONE / 2 ** 0.5      # RMS of a sine of that peak
MUSIC_VOLUME = 0.5              # the audio manager's starting volumes
SOUND_VOLUME = 0.65
SILENT_RMS = 0.001


class Failure(Exception):
    pass


def run(cmd, **kwargs):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kwargs)


def synth(path, *parts):
    """A 44.1 kHz stereo WAV of consecutive parts: (seconds, frequency or None for silence)."""
    pieces = []
    for i, (seconds, frequency) in enumerate(parts):
        piece = f"{path}.{i}.wav"
        effect = ["synth", str(seconds), "sine", str(frequency), "vol", str(TONE)] if frequency \
            else ["trim", "0", str(seconds)]
        run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", piece] + effect)
        pieces.append(piece)
    if len(pieces) == 1:
        os.replace(pieces[0], path)
    else:
        run(["sox"] + pieces + [path])
        for piece in pieces:
            os.remove(piece)


def duration(path):
    return float(run(["soxi", "-D", path]).stdout)


def onset(path):
    """Seconds of silence before the first sound."""
    trimmed = path + ".trimmed.wav"
    run(["sox", path, trimmed, "silence", "1", "0.005", "0.5%"])
    if duration(trimmed) <= 0.0:
        raise Failure(f"{path} is silent from start to end")
    return duration(path) - duration(trimmed)


def window(path, start, length):
    """RMS, peak and rough frequency of the left channel in a window."""
    out = run(["sox", path, "-n", "trim", f"{start:.3f}", f"{length:.3f}", "remix", "1", "stat"]).stderr
    values = dict(re.findall(r"^(.+?):\s+(-?[\d.]+)\s*$", out, re.M))
    return {"rms": float(values["RMS     amplitude"]), "peak": float(values["Maximum amplitude"]),
            "frequency": float(values["Rough   frequency"])}


def expect_near(what, value, expected, tolerance):
    print(f"{what}: {value:.4f} (expected {expected:.4f} +- {tolerance:.4f})")
    if abs(value - expected) > tolerance:
        raise Failure(f"{what} is {value:.4f}, expected {expected:.4f} +- {tolerance:.4f}")


def expect_silent(what, measured):
    print(f"{what}: RMS {measured['rms']:.5f} (expected below {SILENT_RMS})")
    if measured["rms"] >= SILENT_RMS:
        raise Failure(f"{what} should be silent, RMS is {measured['rms']:.5f}")


class OpenALWaveDevice:
    """OpenAL Soft writes the mix to a WAV file instead of a sound card."""
    driver = "openal"

    def __init__(self, work):
        self.recording = os.path.join(work, "recording.wav")
        self.config = os.path.join(work, "alsoft.conf")
        with open(self.config, "w") as f:
            f.write(f"[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile={self.recording}\n")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        return False

    def environment(self):
        return dict(os.environ, ALSOFT_CONF=self.config)


class PulseNullSinkDevice:
    """A private PulseAudio daemon with a null sink, recorded from its monitor."""
    driver = "pulseaudio"

    def __init__(self, work):
        self.work = work
        self.recording = os.path.join(work, "recording.wav")
        self.runtime = os.path.join(work, "pulse")
        os.makedirs(self.runtime, mode=0o700)
        self.env = dict(os.environ, PULSE_RUNTIME_PATH=self.runtime, PULSE_STATE_PATH=self.runtime,
                        XDG_RUNTIME_DIR=self.runtime, PULSE_SERVER="unix:" + os.path.join(self.runtime, "native"),
                        HOME=work)
        self.daemon = None
        self.recorder = None

    def __enter__(self):
        # Not daemonized: this process keeps the daemon's id and ends it itself.
        self.daemon = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "-n",
             "--load=module-null-sink", "--load=module-native-protocol-unix", "--log-target=stderr"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline or self.daemon.poll() is not None:
                raise Failure("the PulseAudio daemon did not start")
            time.sleep(0.05)
        self.recorder = subprocess.Popen(
            ["parec", "-d", "null.monitor", "--latency-msec=20", "--file-format=wav", self.recording],
            env=self.env)
        return self

    def __exit__(self, *exc):
        for process in (self.recorder, self.daemon):
            if process and process.poll() is None:
                process.send_signal(signal.SIGINT)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        return False

    def environment(self):
        return self.env


def play(device, work, scenario, ticks, switches=(), cwd=None):
    script = os.path.join(work, "scenario.lua")
    with open(script, "w") as f:
        f.write(scenario)
    result = subprocess.run([ARGS.probe, "--driver", device.driver, "--ticks", str(ticks), script, *switches],
                            env=device.environment(), cwd=cwd or work, capture_output=True, text=True,
                            timeout=60)
    print(result.stderr, end="")
    if result.returncode != 0:
        raise Failure(f"the probe failed ({result.returncode}): the device did not open")
    return result.stderr


def lua_path(path):
    return "'" + path.replace("\\", "\\\\").replace("'", "\\'") + "'"


# --- Cases -------------------------------------------------------------------

def case_sound_level(work, device_class=OpenALWaveDevice, tolerance=0.03, ticks=150):
    """A sound plays at its file's level times the sound volume."""
    tone = os.path.join(work, "tone.wav")
    synth(tone, (1.0, 440))
    scenario = f"""
AudioManager_Register('Beep', 'AsSound', 'AsSample', {lua_path(tone)})
function OnTick(t) if t == 10 then AudioManager_PlaySound('Beep') end end
"""
    with device_class(work) as device:
        play(device, work, scenario, ticks)
    start = onset(device.recording)
    measured = window(device.recording, start + 0.2, 0.5)
    expect_near("sound RMS", measured["rms"], TONE_RMS * SOUND_VOLUME, TONE_RMS * SOUND_VOLUME * tolerance)
    expect_near("sound frequency", measured["frequency"], 440, 15)


def case_volume_ratio(work):
    """Two registrations of one file, one at local volume 0.25, differ by that ratio."""
    tone = os.path.join(work, "tone.wav")
    synth(tone, (1.0, 440))
    scenario = f"""
AudioManager_Register('Loud', 'AsSound', 'AsSample', {lua_path(tone)})
AudioManager_Register('Quiet', 'AsSound', 'AsSample', {lua_path(tone)})
AudioPackage_SetLocalVolume(0.25)
function OnTick(t)
    if t == 10 then AudioManager_PlaySound('Loud') end
    if t == 100 then AudioManager_PlaySound('Quiet') end
end
"""
    with OpenALWaveDevice(work) as device:
        play(device, work, scenario, 190)
    start = onset(device.recording)
    loud = window(device.recording, start + 0.2, 0.5)["rms"]
    quiet = window(device.recording, start + 1.7, 0.5)["rms"]
    expect_near("quiet / loud", quiet / loud, 0.25, 0.01)


def case_loop_point(work):
    """A stream looping from 0.5 s to 1.0 s repeats its second part, not its start,
    long after the file itself has gone silent."""
    music = os.path.join(work, "segments.ogg")
    wav = os.path.join(work, "segments.wav")
    synth(wav, (0.5, 440), (0.5, 880), (2.0, None))
    run(["sox", wav, music])
    scenario = f"""
AudioManager_Register('Segments', 'AsMusic', 'AsStream', {lua_path(music)})
AudioPackage_ActivateLoop(0.5, 1.0)
function OnTick(t) if t == 10 then AudioManager_PlayMusic('Segments') end end
"""
    with OpenALWaveDevice(work) as device:
        play(device, work, scenario, 240)
    start = onset(device.recording)
    first = window(device.recording, start + 0.1, 0.3)
    expect_near("first part frequency", first["frequency"], 440, 15)
    looped = window(device.recording, start + 1.5, 2.0)
    expect_near("looped RMS", looped["rms"], TONE_RMS * MUSIC_VOLUME, TONE_RMS * MUSIC_VOLUME * 0.05)
    expect_near("looped frequency", looped["frequency"], 880, 20)


def case_fade_out(work):
    """"NULL" fades the current track linearly to silence over 120 ticks."""
    tone = os.path.join(work, "tone.wav")
    synth(tone, (5.0, 440))
    scenario = f"""
AudioManager_Register('Tone', 'AsMusic', 'AsStream', {lua_path(tone)})
function OnTick(t)
    if t == 10 then AudioManager_PlayMusic('Tone') end
    if t == 40 then AudioManager_PlayMusic('NULL') end
end
"""
    with OpenALWaveDevice(work) as device:
        play(device, work, scenario, 250)
    start = onset(device.recording)
    full = TONE_RMS * MUSIC_VOLUME
    expect_near("before the fade", window(device.recording, start + 0.1, 0.3)["rms"], full, full * 0.03)
    # The fade runs from 0.5 s to 2.5 s after the start: halfway at 1.5 s.
    expect_near("halfway", window(device.recording, start + 1.45, 0.1)["rms"], full / 2, full * 0.1)
    expect_silent("after the fade", window(device.recording, start + 2.7, 1.0))


def case_block_music(work):
    """With -blockmusic the music stays silent while a sound still plays."""
    tone = os.path.join(work, "tone.wav")
    beep = os.path.join(work, "beep.wav")
    synth(tone, (3.0, 440))
    synth(beep, (0.3, 660))
    scenario = f"""
AudioManager_Register('Tone', 'AsMusic', 'AsStream', {lua_path(tone)})
AudioManager_Register('Beep', 'AsSound', 'AsSample', {lua_path(beep)})
function OnTick(t)
    if t == 10 then AudioManager_PlayMusic('Tone') end
    if t == 70 then AudioManager_PlaySound('Beep') end
end
"""
    with OpenALWaveDevice(work) as device:
        play(device, work, scenario, 220, switches=["-blockmusic"])
    # Had the music played, it would be the first sound and still be playing
    # long after the beep.
    start = onset(device.recording)
    beep_window = window(device.recording, start + 0.05, 0.2)
    expect_near("sound frequency", beep_window["frequency"], 660, 15)
    expect_near("sound RMS", beep_window["rms"], TONE_RMS * SOUND_VOLUME, TONE_RMS * SOUND_VOLUME * 0.03)
    expect_silent("blocked music", window(device.recording, start + 0.4, 1.6))


def case_pulse_smoke(work):
    """The same sound through a sound server: PulseAudio with a null sink. The
    server may hold back the first sound for up to 2 s, so the run is longer."""
    case_sound_level(work, PulseNullSinkDevice, tolerance=0.05, ticks=300)


def case_game_content(work):
    """The game's own registration script loads every generated file without a
    complaint; the music plays without clipping; the charge hum repeats its
    steady part past the end of its file until it is stopped."""
    scenario = """
dofile('Data/Scripts/Audio/RegisterAudio.lua')
function OnTick(t)
    if t == 5 then AudioManager_PlayMusic('StageSelect') end
    if t == 50 then AudioManager_StopMusic() end
    if t == 60 then AudioManager_PlaySound('BusterCharging') end
    if t == 210 then AudioManager_StopSound('BusterCharging') end
end
"""
    with OpenALWaveDevice(work) as device:
        errors = play(device, work, scenario, 250, cwd=os.path.abspath(ARGS.game))
    if "rror" in errors or "Failed" in errors:
        raise Failure(f"registering the game's sounds reported errors:\n{errors}")
    start = onset(device.recording) - 5 / 60.0   # the recording's tick 0
    music = window(device.recording, start + 0.3, 0.4)
    print(f"music: RMS {music['rms']:.4f}, peak {music['peak']:.4f}")
    if music["rms"] < 0.02 or music["peak"] >= 0.99:
        raise Failure("the music is too quiet or clips")
    # The hum file lasts 1.4 s; 1.6 s to 2.4 s after its start only its loop plays.
    looped = window(device.recording, start + 1.0 + 1.6, 0.8)
    print(f"charge hum, looping: RMS {looped['rms']:.4f}, frequency {looped['frequency']:.0f}")
    if looped["rms"] < 0.02:
        raise Failure("the charge hum does not loop")
    expect_silent("charge hum, stopped", window(device.recording, start + 3.7, 0.4))


def case_level_music(work):
    """Every level song registers, plays audibly without clipping, and the
    next one replaces it."""
    scenario = """
dofile('Data/Scripts/Audio/RegisterAudio.lua')
function OnTick(t)
    local index = math.floor(t / 40) + 1
    local track = ZX.MusicTracks[index]
    if t % 40 == 5 and track then AudioManager_PlayMusic(track[1]) end
    if t % 40 == 35 then AudioManager_StopMusic() end
end
"""
    with open(os.path.join(ARGS.game, "Data/Scripts/Audio/MusicTracks.lua")) as manifest:
        count = len(re.findall(r'^\s*\{"', manifest.read(), re.M))
    if count < 6:
        raise Failure(f"expected a song for each of six levels at least, the manifest lists {count}")
    with OpenALWaveDevice(work) as device:
        errors = play(device, work, scenario, 40 * count + 10, cwd=os.path.abspath(ARGS.game))
    if "rror" in errors or "Failed" in errors:
        raise Failure(f"registering or playing the songs reported errors:\n{errors}")
    start = onset(device.recording) - 5 / 60.0
    for i in range(count):
        song = window(device.recording, start + (40 * i + 10) / 60.0, 0.3)
        print(f"song {i + 1}: RMS {song['rms']:.4f}, peak {song['peak']:.4f}")
        if song["rms"] < 0.02 or song["peak"] >= 0.99:
            raise Failure(f"song {i + 1} is too quiet or clips")

CASES = {name[len("case_"):]: function for name, function in globals().items() if name.startswith("case_")}


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--probe", required=True)
    parser.add_argument("--game")
    ARGS = parser.parse_args()
    ARGS.probe = os.path.abspath(ARGS.probe)
    with tempfile.TemporaryDirectory(prefix="zx-audio-") as work:
        try:
            CASES[ARGS.case](work)
        except (Failure, subprocess.CalledProcessError) as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            if isinstance(failure, subprocess.CalledProcessError):
                print(failure.stderr, file=sys.stderr)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
