"""Renders the effects and music loops of assets/sounds/*.json to mp3 (mono, 22.05 kHz).

    effects.json: { "<file>.mp3": { "voices": [ ... ] } }               effects, 48 kbit/s
    music.json:   { "<file>.mp3": { "bpm", "bars", "tracks": [ ... ] } } seamless loops, 40 kbit/s

See tools/synth.py for the recipe members. Outputs whose recipe is unchanged are not rendered again.
"""

import argparse
import json
import os
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor

import assetcache
import synth

WORKERS = 6


def render(kind, recipe, lame, out_path):
    samples = synth.render_music(recipe) if kind == "music" else synth.render_effect(recipe)
    samples = synth.normalise(samples, peak=0.8 if kind == "music" else 0.9)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        synth.write_wav(samples, wav)
        bitrate = "40" if kind == "music" else "48"
        subprocess.run([lame, "--quiet", "-m", "m", "-b", bitrate, "-q", "2", wav, out_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("work")
    parser.add_argument("--lame", default="lame")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    cache = assetcache.BuildCache(os.path.join(args.work, "cache.json"))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "synth.py"), encoding="utf-8") as f:
        synth_text = f.read()
    jobs = []
    with ProcessPoolExecutor(max_workers=WORKERS) as pool:
        for kind, file_name in (("effect", "effects.json"), ("music", "music.json")):
            with open(os.path.join(args.source, file_name), encoding="utf-8") as f:
                recipes = json.load(f)
            for name in sorted(recipes):
                out_path = os.path.join(args.out, name)
                key = assetcache.digest(kind, json.dumps(recipes[name], sort_keys=True), synth_text)
                if cache.fresh(out_path, key):
                    continue
                jobs.append(pool.submit(render, kind, recipes[name], args.lame, out_path))
                cache.record(out_path, key)
        for job in jobs:
            job.result()
    cache.save()


if __name__ == "__main__":
    main()
