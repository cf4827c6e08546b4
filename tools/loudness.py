"""Loudness of the game's sounds, measured the same way for every file.

The figure is a gated RMS in dBFS: the mean power of the 50 ms blocks that sound (louder than
-50 dBFS), so the silence of a short effect's tail or a pause in a tune does not count. Music and
effects each have a target; `fit` brings rendered samples to it, taming peaks with a soft limiter
rather than letting them clip.
"""

import math

BLOCK_SECONDS = 0.05
GATE_DB = -50.0
CEILING = 0.97          # the highest sample after fitting; above KNEE peaks are bent, not cut
KNEE = 0.75


def measure(samples, rate):
    """The gated RMS of `samples` (floats, full scale 1.0) in dBFS; -inf for silence."""
    size = max(1, int(BLOCK_SECONDS * rate))
    powers = []
    for start in range(0, max(1, len(samples) - size + 1), size):
        block = samples[start:start + size]
        power = sum(s * s for s in block) / len(block) if block else 0.0
        if power > 0 and 10 * math.log10(power) > GATE_DB:
            powers.append(power)
    if not powers:
        return float("-inf")
    return 10 * math.log10(sum(powers) / len(powers))


def _limit(x):
    magnitude = abs(x)
    if magnitude <= KNEE:
        return x
    room = CEILING - KNEE
    bent = KNEE + room * math.tanh((magnitude - KNEE) / room)
    return math.copysign(bent, x)


def fit(samples, rate, target_db):
    """`samples` scaled to `target_db`, with peaks above the knee bent under the ceiling. Limiting
    takes some power away, so the gain is corrected a few times."""
    current = measure(samples, rate)
    if current == float("-inf"):
        return list(samples)
    gain = 10 ** ((target_db - current) / 20)
    result = samples
    for _ in range(8):
        result = [_limit(s * gain) for s in samples]
        error = target_db - measure(result, rate)
        if abs(error) < 0.05:
            break
        gain *= 10 ** (error / 20)
    return result
