"""Renders the effects and music loops of assets/sounds/*.json to mp3 (mono, 22.05 kHz, 56 kbit/s).

    effects.json: { "<file>.mp3": { "voices": [ ... ] } }
    music.json:   { "<file>.mp3": { "bpm", "bars", "tracks": [ ... ] } }   seamless loops

See tools/synth.py for the recipe members. Every file is brought to its group's loudness
(tools/loudness.py): effects sit a few dB above the music. The build prints each rendered file's
figure, writes them all to loudness.txt in the work folder, and fails on a file far from its target.

The mp3 frames are large enough to hold the encoder's gapless header (encoder delay and padding),
which the decoder honours: a music loop decodes to exactly its bars at its tempo and an effect
sounds from its first sample. Smaller frames (under 56 kbit/s at this rate) have no room for the
header, and every file would then start 50 ms late and loop 50 ms long.

Outputs whose recipe is unchanged are not rendered again.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

import assetcache
import loudness
import synth

WORKERS = 6
BITRATE = "56"
TARGET_DB = {"music": -17.0, "effect": -14.0}
TOLERANCE_DB = 1.0


def render(kind, recipe, lame, out_path):
    """Writes `out_path` and returns its loudness in dBFS."""
    samples = synth.render_music(recipe) if kind == "music" else synth.render_effect(recipe)
    if kind == "effect":
        samples = synth.fade_edges(samples)
    samples = loudness.fit(samples, synth.RATE, TARGET_DB[kind])
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        synth.write_wav(samples, wav)
        subprocess.run([lame, "--quiet", "-m", "m", "-b", BITRATE, "-q", "2", wav, out_path], check=True)
    return loudness.measure(samples, synth.RATE)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("work")
    parser.add_argument("--lame", default="lame")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    cache = assetcache.BuildCache(os.path.join(args.work, "cache.json"))
    figures_path = os.path.join(args.work, "loudness.json")
    figures = {}
    if os.path.exists(figures_path):
        with open(figures_path, encoding="utf-8") as f:
            figures = json.load(f)
    tools = os.path.dirname(os.path.abspath(__file__))
    tool_text = ""
    for tool in ("synth.py", "loudness.py", "build_sounds.py"):
        with open(os.path.join(tools, tool), encoding="utf-8") as f:
            tool_text += f.read()

    groups = {}
    jobs = {}
    with ProcessPoolExecutor(max_workers=WORKERS) as pool:
        for kind, file_name in (("effect", "effects.json"), ("music", "music.json")):
            with open(os.path.join(args.source, file_name), encoding="utf-8") as f:
                recipes = json.load(f)
            for name in sorted(recipes):
                groups[name] = kind
                out_path = os.path.join(args.out, name)
                key = assetcache.digest(kind, json.dumps(recipes[name], sort_keys=True), tool_text)
                if cache.fresh(out_path, key) and name in figures:
                    continue
                jobs[name] = pool.submit(render, kind, recipes[name], args.lame, out_path)
                cache.record(out_path, key)
        for name, job in jobs.items():
            figures[name] = job.result()
            print("sounds: %-28s %6.1f dBFS (target %.0f)" % (name, figures[name], TARGET_DB[groups[name]]))
    cache.save()
    figures = {name: figures[name] for name in groups}
    with open(figures_path, "w", encoding="utf-8") as f:
        json.dump(figures, f, indent=1, sort_keys=True)
    with open(os.path.join(args.work, "loudness.txt"), "w", encoding="utf-8") as f:
        for name in sorted(figures):
            f.write("%-28s %-6s %6.1f dBFS (target %.0f)\n" % (name, groups[name], figures[name], TARGET_DB[groups[name]]))

    far = [name for name in figures if abs(figures[name] - TARGET_DB[groups[name]]) > TOLERANCE_DB]
    for kind in ("music", "effect"):
        values = [figures[n] for n in figures if groups[n] == kind]
        print("sounds: %s loudness %.1f to %.1f dBFS, target %.0f" % (kind, min(values), max(values), TARGET_DB[kind]))
    if far:
        sys.exit("sounds far from their loudness target (more than %.0f dB): %s" % (TOLERANCE_DB, ", ".join(sorted(far))))


if __name__ == "__main__":
    main()
