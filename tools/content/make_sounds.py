#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ and writes the mixer asset
content/audio/MainMix.json. Run from anywhere:

    python3 tools/content/make_sounds.py

Everything is mono at 22050 Hz. Short effects are 16-bit WAV files, so that a loop (footsteps)
repeats without a gap; the jingles and the two music loops are Ogg Vorbis, encoded by oggenc
(Debian package vorbis-tools, installed by tools/setup.sh) with a fixed stream serial so that
the same script writes the same bytes. Random choices come from a fixed-seed generator.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

# LANTERN_CONTENT_OUT writes elsewhere, so a test can compare a fresh run with the committed files.
ROOT = os.environ.get("LANTERN_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                             "content")
RATE = 22050
PEAK = 0.8
OGG_QUALITY = "1"
OGG_SERIAL = "20261224"


class Noise:
    """A small linear congruential generator: the same numbers on every machine and Python."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(into, sound, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, value in enumerate(sound):
        into[start + i] += value * gain
    return into


def envelope(count, attack, release, hold=None):
    """Linear attack, then an exponential fall that reaches about -60 dB over `release` seconds."""
    out = []
    attack_n = max(1, int(attack * RATE))
    for i in range(count):
        t = i / RATE
        if i < attack_n:
            out.append(i / attack_n)
        elif hold is not None and t < hold:
            out.append(1.0)
        else:
            since = t - max(attack, hold or 0)
            out.append(math.exp(-6.9 * since / release))
    return out


def tone(frequency, seconds, shape="sine", attack=0.005, release=None, vibrato=0.0, slide_to=None):
    """A note whose pitch may glide linearly to `slide_to`; soft shapes only, for a toy sound."""
    count = int(round(seconds * RATE))
    gains = envelope(count, attack, release or seconds)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = frequency if slide_to is None else frequency + (slide_to - frequency) * (i / count)
        if vibrato:
            f *= 1 + 0.02 * math.sin(2 * math.pi * vibrato * t)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            value = math.sin(phase)
        elif shape == "soft":
            # A rounded square: sine with a little of its third and fifth harmonics.
            value = math.sin(phase) + 0.3 * math.sin(3 * phase) + 0.12 * math.sin(5 * phase)
            value /= 1.3
        elif shape == "triangle":
            value = 2 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(shape)
        out.append(value * gains[i])
    return out


def noise(seconds, seed, smooth=0.5, attack=0.002, release=None):
    """Noise through a one-pole low-pass; `smooth` near 1 is darker."""
    count = int(round(seconds * RATE))
    gains = envelope(count, attack, release or seconds)
    source = Noise(seed)
    out = []
    last = 0.0
    for i in range(count):
        last = smooth * last + (1 - smooth) * source.next()
        out.append(last * gains[i])
    return out


def fade_edges(samples, seconds=0.004):
    """Takes the click out of a sound's first and last few milliseconds."""
    n = min(int(seconds * RATE), len(samples) // 2)
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def note(name):
    """Frequency of a note such as "C4", "F#5"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


# --- the effects ---

def click():
    return tone(900, 0.06, "sine", attack=0.001, release=0.04, slide_to=600)


def coin():
    out = tone(note("B5"), 0.09, "soft", release=0.09)
    return mix(out, tone(note("E6"), 0.35, "soft", release=0.3), at=0.07)


def speed():
    out = tone(300, 0.4, "triangle", attack=0.01, release=0.5, vibrato=18, slide_to=1300)
    return mix(out, tone(600, 0.4, "sine", attack=0.01, release=0.5, slide_to=2600), gain=0.3)


def door():
    swing = noise(0.35, seed=11, smooth=0.92, attack=0.15, release=0.2)
    creak = tone(210, 0.3, "triangle", attack=0.05, release=0.3, vibrato=9, slide_to=260)
    out = mix(swing, creak, gain=0.25)
    return mix(out, tone(120, 0.18, "sine", release=0.12, slide_to=80), at=0.3)


def paint():
    out = noise(0.25, seed=23, smooth=0.75, release=0.18)
    return mix(out, tone(420, 0.3, "sine", release=0.25, slide_to=110), gain=0.8)


def portal():
    out = []
    for index, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        mix(out, tone(note(name), 0.3, "sine", attack=0.01, release=0.25, vibrato=7), at=index * 0.07)
    return mix(out, tone(200, 0.6, "triangle", attack=0.2, release=0.4, slide_to=800), gain=0.35)


def catch():
    out = []
    # A small cage bell: partials that are not harmonics of each other ring like metal.
    for frequency, gain in [(523, 1.0), (1307, 0.5), (2093, 0.3), (2880, 0.15)]:
        mix(out, tone(frequency, 0.7, "sine", attack=0.002, release=0.6), gain=gain)
    return mix(out, tone(150, 0.2, "sine", release=0.15, slide_to=70), gain=0.9)


def footsteps():
    """Two soft steps in 0.6 s, which loops while a character runs."""
    out = silence(0.6)
    for at, seed in [(0.0, 31), (0.3, 37)]:
        mix(out, noise(0.07, seed=seed, smooth=0.85, release=0.06), at=at)
        mix(out, tone(95, 0.08, "sine", release=0.06), at=at, gain=0.6)
    return out[: int(0.6 * RATE)]


def jingle(notes, chord, beat, shape="soft"):
    out = []
    at = 0.0
    for name, beats in notes:
        mix(out, tone(note(name), beats * beat * 1.1, shape, release=beats * beat * 1.3), at=at)
        at += beats * beat
    for name in chord:
        mix(out, tone(note(name), 1.0, "sine", attack=0.02, release=0.9), at=at, gain=0.5)
    return out


def win():
    return jingle([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 1), ("C6", 3)], ["C5", "E5", "G5", "C6"],
                  beat=0.12)


def lose():
    return jingle([("G4", 2), ("F#4", 2), ("F4", 2), ("E4", 5)], ["C4", "E4", "G3"], beat=0.16, shape="triangle")


# --- the music loops ---

def drum_kit(out, bars, beat, seed):
    for step in range(bars * 8):
        at = step * beat / 2
        if step % 4 == 0:
            mix(out, tone(110, 0.15, "sine", attack=0.001, release=0.12, slide_to=45), at=at, gain=0.7)
        if step % 4 == 2:
            mix(out, noise(0.1, seed=seed + step, smooth=0.3, release=0.08), at=at, gain=0.35)
        mix(out, noise(0.03, seed=seed + 100 + step, smooth=0.0, release=0.02), at=at, gain=0.12)


def music(chords, scale, bpm, seed, shape, bars=8):
    """A loop of `bars` bars of four beats: a bass and a pad on each chord, a melody drawn from
    `scale` with a fixed seed, and a light drum kit. It ends exactly where it began."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    out = silence(length)
    chooser = Noise(seed)
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        start = bar * 4 * beat
        for b in range(4):
            mix(out, tone(note(root) / 2, beat * 0.9, "triangle", release=beat), at=start + b * beat, gain=0.5)
        for name in (root, third, fifth):
            mix(out, tone(note(name), 4 * beat, "sine", attack=0.08, release=5 * beat), at=start, gain=0.12)
        step = 0
        while step < 8:
            beats = 1 if chooser.next() > -0.3 else 2
            if chooser.next() > -0.6:
                pick = scale[int((chooser.next() + 1) / 2 * len(scale)) % len(scale)]
                mix(out, tone(note(pick), beats * beat / 2 * 0.95, shape, release=beats * beat / 2), at=start +
                    step * beat / 2, gain=0.35)
            step += beats
    drum_kit(out, bars, beat, seed)
    # Notes that ring past the end come round to the beginning, so the loop has no seam.
    tail = out[len(silence(length)):]
    out = out[: len(silence(length))]
    for i, value in enumerate(tail):
        out[i % len(out)] += value
    return out


def music_1():
    """The calm menu loop: major, unhurried."""
    return music([("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
                 ["C5", "D5", "E5", "G5", "A5", "C6"], bpm=112, seed=5, shape="soft")


def music_2():
    """The match loop: minor and quicker, for the chase."""
    return music([("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")],
                 ["A4", "C5", "D5", "E5", "G5", "A5"], bpm=138, seed=9, shape="triangle")


EFFECTS = {"click": click, "coin": coin, "speed": speed, "door": door, "paint": paint, "portal": portal,
           "catch": catch, "footsteps": footsteps}
ENCODED = {"win": win, "lose": lose, "music_1": music_1, "music_2": music_2}
LOOPS = {"footsteps", "music_1", "music_2"}


def pcm(samples):
    return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples)


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm(samples))


def write_ogg(path, samples):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "source.wav")
        write_wav(source, samples)
        subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-s", OGG_SERIAL, "--discard-comments", "-o", path,
                        source], check=True)


def mixer():
    return {
        "groups": [{"name": "Master", "volume": 0, "children": [{"name": "Music", "volume": 0},
                                                                 {"name": "SFX", "volume": 0}]}],
        "exposed": {"MusicVol": "Master/Music", "SFXVol": "Master/SFX"},
    }


def main():
    try:
        subprocess.run(["oggenc", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        print("make_sounds: oggenc is missing; run tools/setup.sh (package vorbis-tools)", file=sys.stderr)
        return 1
    folder = os.path.join(ROOT, "sounds")
    for name, make in EFFECTS.items():
        samples = normalise(make())
        write_wav(os.path.join(folder, f"{name}.wav"), samples if name in LOOPS else fade_edges(samples))
    for name, make in ENCODED.items():
        samples = normalise(make())
        write_ogg(os.path.join(folder, f"{name}.ogg"), samples if name in LOOPS else fade_edges(samples))
    os.makedirs(os.path.join(ROOT, "audio"), exist_ok=True)
    with open(os.path.join(ROOT, "audio", "MainMix.json"), "w") as out:
        out.write(json.dumps(mixer(), indent=2) + "\n")
    for name in list(EFFECTS) + list(ENCODED):
        extension = "wav" if name in EFFECTS else "ogg"
        size = os.path.getsize(os.path.join(folder, f"{name}.{extension}"))
        print(f"make_sounds: {name}.{extension} {size // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
