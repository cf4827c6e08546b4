"""Builds the skeletons: atlas pages at both sizes and the compiled .skel and .atlas files.

    assets/spine/<name>.json          the skeleton source (docs/skeleton-format.md), with
                                      "atlas": "<name>.sheet.json" and two members of the pipeline:
                                      "renderScale" (0.5): pixels per skeleton unit in the w800 page,
                                      "art" ([name]): folders under assets/spine whose SVGs are the
                                      regions, or "folder/region" for a single one
    assets/spine/<folder>/<region>.svg  a region's picture, its size in skeleton units

The regions are rendered at renderScale (w800) and twice that (w1600), packed into one page, and the
rectangles written into <name>.sheet.json beside a copy of the source in the work folder; region
attachments without a width and height get the size of their picture. tools/skeleton_compile.py
then writes spine/<name>.skel and spine/<name>.atlas; the pages go to w800/spine and w1600/spine.
"""

import argparse
import json
import math
import os
import subprocess
import sys

from PIL import Image

import assetcache
import build_pictures
import sheetpacker
import svgrender

COMPILER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "skeleton_compile.py")


def region_sources(spine_dir, source, name):
    regions = {}
    for entry in source.get("art", [name]):
        folder, _, single = entry.partition("/")
        for path in build_pictures.svg_files(os.path.join(spine_dir, folder)):
            region = build_pictures.base_name(path)
            if not single or region == single:
                regions[region] = path
    return regions


def fill_attachment_sizes(source, units):
    for skin in source.get("skins", {}).values():
        for attachments in skin.values():
            for attachment_name, attachment in attachments.items():
                if attachment.get("type", "region") != "region":
                    continue
                region = attachment.get("region", attachment_name)
                if region in units:
                    attachment.setdefault("width", units[region][0])
                    attachment.setdefault("height", units[region][1])


def build_one(spine_dir, name, root, work, builder):
    with open(os.path.join(spine_dir, name + ".json"), encoding="utf-8") as f:
        source = json.load(f)
    scale = float(source.get("renderScale", 0.5))
    regions = region_sources(spine_dir, source, name)
    units, pixels = {}, {}
    for region, path in regions.items():
        with open(path, encoding="utf-8") as f:
            units[region] = svgrender.svg_size(f.read())
        w, h = units[region]
        pixels[region] = (max(1, math.ceil(w * scale)), max(1, math.ceil(h * scale)))
        for folder, factor in build_pictures.FACTORS:
            size = (pixels[region][0] * factor, pixels[region][1] * factor)
            builder.render(path, None, os.path.join(work, folder, name, region + ".png"), size)
    return source, units, pixels


def write_one(name, source, units, pixels, root, work):
    page_w, page_h, places = sheetpacker.pack(pixels)
    for folder, factor in build_pictures.FACTORS:
        page = Image.new("RGBA", (page_w * factor, page_h * factor), (0, 0, 0, 0))
        for region in sorted(places):
            with Image.open(os.path.join(work, folder, name, region + ".png")) as picture:
                page.paste(picture.convert("RGBA"), (places[region][0] * factor, places[region][1] * factor))
        out_dir = os.path.join(root, folder, "spine")
        os.makedirs(out_dir, exist_ok=True)
        page.save(os.path.join(out_dir, name + ".png"), optimize=True)
    atlas = {"page": name + ".png", "size": [page_w, page_h],
             "regions": {r: {"x": places[r][0], "y": places[r][1], "w": pixels[r][0], "h": pixels[r][1]}
                         for r in sorted(places)}}
    fill_attachment_sizes(source, units)
    source["atlas"] = name + ".sheet.json"
    source_dir = os.path.join(work, "sources")
    os.makedirs(source_dir, exist_ok=True)
    with open(os.path.join(source_dir, name + ".sheet.json"), "w", encoding="utf-8") as f:
        json.dump(atlas, f, indent=1, sort_keys=True)
    with open(os.path.join(source_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(source, f, indent=1)
    result = subprocess.run([sys.executable, COMPILER, os.path.join(source_dir, name + ".json"),
                             os.path.join(root, "spine")], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(result.stderr.strip() or "skeleton_compile.py failed for %s" % name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("spine")
    parser.add_argument("root")
    parser.add_argument("work")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--art", help="the art folder, for the shared definitions of common.svg")
    args = parser.parse_args()

    common = os.path.join(args.art, "common.svg") if args.art else None
    renderer = svgrender.SvgRenderer(args.rsvg, common)
    cache = assetcache.BuildCache(os.path.join(args.work, "cache.json"))
    builder = build_pictures.PictureBuilder(renderer, cache)
    names = sorted(f[:-5] for f in os.listdir(args.spine) if f.endswith(".json"))
    built = {name: build_one(args.spine, name, args.root, args.work, builder) for name in names}
    builder.finish()
    cache.save()
    for name, (source, units, pixels) in built.items():
        write_one(name, source, units, pixels, args.root, args.work)


if __name__ == "__main__":
    main()
