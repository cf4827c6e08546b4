"""A small deterministic synthesiser for the game's effects and music (standard library only).

Sounds are described by recipes (assets/sounds/*.json): an effect is a list of voices, a music loop
a tempo, a length in bars and tracks of notes for a few instruments. Everything is rendered at one
sample rate into a list of floats; music loops wrap their note tails around to the start so the loop
point is seamless.
"""

import math
import random
import struct
import wave

RATE = 22050
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_frequency(name):
    """'A4' -> 440.0; accepts sharps ('F#4') and flats ('Bb3')."""
    letter, rest = name[0].upper(), name[1:]
    semitone = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave + 1) - 69) / 12)


def oscillator(wave_name, phase, rnd):
    p = phase % 1.0
    if wave_name == "sine":
        return math.sin(2 * math.pi * p)
    if wave_name == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if wave_name == "square":
        return 1.0 if p < 0.5 else -1.0
    if wave_name == "saw":
        return 2 * p - 1
    if wave_name == "soft":   # a rounded square: odd harmonics falling off quickly
        x = 2 * math.pi * p
        return math.sin(x) + math.sin(3 * x) / 5 + math.sin(5 * x) / 14
    if wave_name == "noise":
        return rnd.uniform(-1, 1)
    raise ValueError("unknown wave %r" % wave_name)


def envelope(t, duration, attack, decay, release):
    """Linear attack, exponential decay (time constant `decay`, 0 for none), linear release at the end."""
    if t < attack:
        level = t / attack if attack > 0 else 1.0
    else:
        level = math.exp(-(t - attack) / decay) if decay > 0 else 1.0
    if release > 0 and t > duration - release:
        level *= max(0.0, (duration - t) / release)
    return level


def render_voice(voice, out, start_sample, rnd, wrap=False):
    """Adds one voice to `out` (a list of floats). Keys: wave, start, dur, freq ([f0, f1] glides
    exponentially), amp, attack, decay, release, vibrato ([rate, depth in semitones]), lowpass
    (a one-pole smoothing factor from 0 to 1), harmonics ([[multiple, level], ...])."""
    duration = float(voice["dur"])
    count = int(duration * RATE)
    freq = voice.get("freq", 440.0)
    f0, f1 = (float(freq[0]), float(freq[-1])) if isinstance(freq, list) else (float(freq), float(freq))
    amp = float(voice.get("amp", 0.5))
    attack = float(voice.get("attack", 0.005))
    decay = float(voice.get("decay", 0))
    release = float(voice.get("release", min(0.05, duration / 3)))
    vib_rate, vib_depth = voice.get("vibrato", [0, 0])
    smooth = float(voice.get("lowpass", 0))
    harmonics = voice.get("harmonics", [[1, 1.0]])
    shape = voice.get("wave", "sine")
    phases = [0.0] * len(harmonics)
    last = 0.0
    size = len(out)
    for i in range(count):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / duration) if f1 != f0 else f0
        if vib_depth:
            f *= 2 ** (vib_depth * math.sin(2 * math.pi * vib_rate * t) / 12)
        sample = 0.0
        for k, (multiple, level) in enumerate(harmonics):
            phases[k] += f * multiple / RATE
            sample += level * oscillator(shape, phases[k], rnd)
        if smooth:
            last += (sample - last) * (1 - smooth)
            sample = last
        index = start_sample + i
        if wrap:
            index %= size
        elif index >= size:
            break
        out[index] += amp * envelope(t, duration, attack, decay, release) * sample


INSTRUMENTS = {
    "pluck": {"wave": "triangle", "attack": 0.004, "decay": 0.28, "harmonics": [[1, 1.0], [2, 0.25]], "amp": 0.35},
    "bell": {"wave": "sine", "attack": 0.002, "decay": 0.6, "harmonics": [[1, 1.0], [2.76, 0.3], [5.4, 0.1]], "amp": 0.25},
    "pad": {"wave": "sine", "attack": 0.25, "decay": 0, "release": 0.35, "harmonics": [[1, 1.0], [2, 0.4], [3, 0.2], [1.005, 0.6]], "amp": 0.08},
    "bass": {"wave": "sine", "attack": 0.01, "decay": 0.45, "harmonics": [[1, 1.0], [2, 0.3]], "amp": 0.4},
    "lead": {"wave": "soft", "attack": 0.01, "decay": 0.5, "vibrato": [5.5, 0.12], "amp": 0.16, "lowpass": 0.35},
    "kick": {"wave": "sine", "attack": 0.001, "decay": 0.09, "amp": 0.55},
    "snare": {"wave": "noise", "attack": 0.001, "decay": 0.06, "amp": 0.22, "lowpass": 0.3},
    "hat": {"wave": "noise", "attack": 0.001, "decay": 0.018, "amp": 0.12},
}
DRUMS = {"k": "kick", "s": "snare", "h": "hat"}


def parse_pattern(pattern):
    """'C5:1 E5+G5:0.5 r:0.5' -> [(start beat, [notes], beats)]; drum tokens are k, s, h."""
    events = []
    beat = 0.0
    for token in pattern.split():
        name, _, length = token.partition(":")
        beats = float(length) if length else 1.0
        if name != "r":
            events.append((beat, name.split("+"), beats))
        beat += beats
    return events, beat


def render_music(recipe):
    bpm = float(recipe["bpm"])
    beat_seconds = 60.0 / bpm
    beats = float(recipe["bars"]) * float(recipe.get("beatsPerBar", 4))
    size = int(round(beats * beat_seconds * RATE))
    out = [0.0] * size
    rnd = random.Random(recipe.get("seed", 1))
    for track in recipe["tracks"]:
        events, length = parse_pattern(track["pattern"])
        repeats = int(round(beats / length)) if length else 0
        instrument = dict(INSTRUMENTS[track["instrument"]])
        instrument.update(track.get("voice", {}))
        volume = float(track.get("volume", 1.0))
        for r in range(repeats):
            for beat, names, dur in events:
                start = int(round((r * length + beat) * beat_seconds * RATE))
                for name in names:
                    voice = dict(instrument)
                    hold = dur * beat_seconds * float(track.get("legato", 0.95))
                    if name in DRUMS:
                        voice.update(INSTRUMENTS[DRUMS[name]])
                        voice["dur"] = 0.25
                        voice["freq"] = [120.0, 45.0] if name == "k" else 200.0
                    else:
                        voice["dur"] = hold + float(voice.get("release", 0.05)) + (voice.get("decay", 0) * 2)
                        voice["release"] = min(voice["dur"] / 2, 0.08 + float(voice.get("release", 0.05)))
                        voice["freq"] = note_frequency(name)
                    voice["amp"] = float(voice.get("amp", 0.3)) * volume
                    render_voice(voice, out, start, rnd, wrap=True)
    return out


def render_effect(recipe):
    length = max(float(v.get("start", 0)) + float(v["dur"]) for v in recipe["voices"]) + 0.02
    out = [0.0] * int(length * RATE)
    rnd = random.Random(recipe.get("seed", 1))
    for voice in recipe["voices"]:
        render_voice(voice, out, int(float(voice.get("start", 0)) * RATE), rnd)
    return out


def fade_edges(samples, fade=0.006):
    """Short linear fades at both ends, so an effect starts and stops without a click."""
    n = len(samples)
    edge = int(fade * RATE)
    if not edge:
        return list(samples)
    return [s * min(1.0, i / edge, (n - 1 - i) / edge) for i, s in enumerate(samples)]


def write_wav(samples, path):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))
