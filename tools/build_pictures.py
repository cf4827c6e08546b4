"""Builds the pictures of the asset root from the SVG sources under assets/art.

    art/pictures/<name>.svg   -> w800/<name>.png and w1600/<name>.png (loose pictures)
    art/particles/<name>.svg  -> w800/particles/<name>.png and w1600/... (particle textures)
    art/<sheet>/<frame>.svg   -> frame "<frame>.png" of the sprite sheet <sheet>.png / <sheet>.plist
                                 in w800/ and w1600/ (sheets: splash, game1, game2, game3)

An SVG's width and height are its size in design points: pixels in w800, twice that in w1600.
Soft pictures (blurred all over) are stored at fewer pixels where the folder has more of them than
their softness needs; the PNG names the share of the folder's resolution in its "Resolution" text,
and the game draws them at the same size in points.
"""

import argparse
import math
import os
import plistlib
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, PngImagePlugin

import assetcache
import sheetpacker
import svgrender

SHEETS = ("splash", "game1", "game2", "game3")
FACTORS = (("w800", 1), ("w1600", 2))
WORKERS = 6
# Soft loose pictures and the most pixels per design point they are stored at: blurred all over
# (or, for the star field, small round dots), they look the same drawn from that many (compared on
# screenshots of both).
SOFT_PICTURES = {"outer-screen-glow": 1, "stars-layer": 1}


def svg_files(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".svg"))


def base_name(path):
    return os.path.splitext(os.path.basename(path))[0]


class PictureBuilder:
    def __init__(self, renderer, cache):
        self.renderer = renderer
        self.cache = cache
        self.pool = ThreadPoolExecutor(max_workers=WORKERS)
        self.jobs = []

    def render(self, svg_path, zoom, out_path, size=None, resolution=1):
        """Queues a render unless the output is already made from the same source and scale."""
        with open(svg_path, encoding="utf-8") as f:
            text = f.read()
        key = assetcache.digest(self.renderer.resolve(text), zoom, size, resolution)
        if self.cache.fresh(out_path, key):
            return
        self.jobs.append(self.pool.submit(self._render, text, zoom, out_path, size, resolution))
        self.cache.record(out_path, key)

    def _render(self, text, zoom, out_path, size, resolution):
        if resolution == 1:
            self.renderer.render(text, zoom, out_path, size)
        else:
            self.renderer.render(text, zoom * resolution, out_path, size)
            mark_resolution(out_path, resolution)

    def finish(self):
        for job in self.jobs:
            job.result()
        self.jobs = []


def mark_resolution(path, resolution):
    """Names the share of its folder's resolution a picture is stored at."""
    info = PngImagePlugin.PngInfo()
    info.add_text("Resolution", repr(resolution))
    with Image.open(path) as picture:
        picture.load()
        picture.save(path, pnginfo=info, optimize=True)


def frame_entry(x, y, w, h):
    return {
        "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
        "offset": "{0,0}",
        "rotated": False,
        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
        "sourceSize": "{%d,%d}" % (w, h),
    }


def write_sheet(sheet, frames, work, root):
    """frames: frame name -> svg path. Packs the rendered frames and writes both sizes."""
    sizes = {}
    for name, path in frames.items():
        with open(path, encoding="utf-8") as f:
            w, h = svgrender.svg_size(f.read())
        sizes[name] = (math.ceil(w), math.ceil(h))
    page_w, page_h, places = sheetpacker.pack(sizes)
    for folder, factor in FACTORS:
        page = Image.new("RGBA", (page_w * factor, page_h * factor), (0, 0, 0, 0))
        entries = {}
        for name in sorted(frames):
            x, y = places[name]
            w, h = sizes[name][0] * factor, sizes[name][1] * factor
            with Image.open(os.path.join(work, folder, sheet, name)) as picture:
                picture = picture.convert("RGBA")
                if picture.size != (w, h):
                    picture = picture.resize((w, h), Image.LANCZOS)
                page.paste(picture, (x * factor, y * factor))
            entries[name] = frame_entry(x * factor, y * factor, w, h)
        out_dir = os.path.join(root, folder)
        os.makedirs(out_dir, exist_ok=True)
        page.save(os.path.join(out_dir, sheet + ".png"), optimize=True)
        plist = {
            "frames": entries,
            "metadata": {
                "format": 2,
                "realTextureFileName": sheet + ".png",
                "textureFileName": sheet + ".png",
                "size": "{%d,%d}" % (page_w * factor, page_h * factor),
            },
        }
        with open(os.path.join(out_dir, sheet + ".plist"), "wb") as f:
            plistlib.dump(plist, f, sort_keys=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("art")
    parser.add_argument("root")
    parser.add_argument("work")
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    renderer = svgrender.SvgRenderer(args.rsvg, os.path.join(args.art, "common.svg"))
    cache = assetcache.BuildCache(os.path.join(args.work, "cache.json"))
    builder = PictureBuilder(renderer, cache)

    for source, target in (("pictures", ""), ("particles", "particles")):
        for path in svg_files(os.path.join(args.art, source)):
            most = SOFT_PICTURES.get(base_name(path), math.inf)
            for folder, factor in FACTORS:
                out = os.path.join(args.root, folder, target, base_name(path) + ".png")
                builder.render(path, factor, out, resolution=min(1, most / factor))

    sheets = {}
    owner = {}
    for sheet in SHEETS:
        frames = {base_name(p) + ".png": p for p in svg_files(os.path.join(args.art, sheet))}
        for name in frames:
            if name in owner:
                raise SystemExit('frame "%s" is in both %s and %s' % (name, owner[name], sheet))
            owner[name] = sheet
        sheets[sheet] = frames
        for name, path in frames.items():
            for folder, factor in FACTORS:
                builder.render(path, factor, os.path.join(args.work, folder, sheet, name))
    builder.finish()
    cache.save()

    for sheet, frames in sheets.items():
        if frames:
            write_sheet(sheet, frames, args.work, args.root)


if __name__ == "__main__":
    main()
