"""Builds the data part of the asset root: the stage maps, the catalogues and collision outlines,
the string tables, the particle files and the font.

    levels/atmosphere N/*.json -> levels/atmosphere N/ (stage maps, edited in Tiled; checked to parse)
    levels/*.json              -> levels/ (checked to parse)
    local/*.plist            -> local/  (checked to parse)
    particles/*.plist        -> particles/
    fonts/README.md          -> names the system font file copied to fonts/MuseoSansRounded-1000.ttf
"""

import argparse
import gzip
import json
import os
import plistlib
import shutil

FONT_SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
FONT_LICENSE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
FONT_NAME = "MuseoSansRounded-1000.ttf"


def copy_checked(src, dst, check):
    with open(src, "rb") as f:
        data = f.read()
    try:
        check(data)
    except Exception as error:
        raise SystemExit("%s: %s" % (src, error))
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if os.path.exists(dst):
        with open(dst, "rb") as f:
            if f.read() == data:
                return
    with open(dst, "wb") as f:
        f.write(data)


def copy_folder(source, root, folder, suffix, check):
    src_dir = os.path.join(source, folder)
    if not os.path.isdir(src_dir):
        return
    for name in sorted(os.listdir(src_dir)):
        if name.endswith(suffix):
            copy_checked(os.path.join(src_dir, name), os.path.join(root, folder, name), check)


def install_font(root):
    fonts = os.path.join(root, "fonts")
    os.makedirs(fonts, exist_ok=True)
    shutil.copyfile(FONT_SOURCE, os.path.join(fonts, FONT_NAME))
    with gzip.open(FONT_LICENSE, "rb") as f:
        licence = f.read()
    with open(os.path.join(fonts, "FONT-LICENSE.txt"), "wb") as f:
        f.write(licence)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("root")
    args = parser.parse_args()

    copy_folder(args.source, args.root, "levels", ".json", json.loads)
    levels = os.path.join(args.source, "levels")
    for folder in sorted(os.listdir(levels)):
        if folder.startswith("atmosphere "):
            copy_folder(args.source, args.root, os.path.join("levels", folder), ".json", json.loads)
    copy_folder(args.source, args.root, "local", ".plist", plistlib.loads)
    copy_folder(args.source, args.root, "particles", ".plist", plistlib.loads)
    install_font(args.root)


if __name__ == "__main__":
    main()
