"""Checks that the built asset root holds every asset the game names, at both picture sizes.

    check_manifest.py MANIFEST ASSET_ROOT

Manifest lines (blank lines and lines starting with # are ignored):

    sheet NAME                      w800/ and w1600/ hold NAME.png and NAME.plist (frames of both agree)
    frame SHEET|* NAME              a frame of that sheet (or of any sheet), at both sizes
    picture NAME                    a loose picture w800/NAME and w1600/NAME, the large one twice the size
                                    (in the pixels it stands for, when stored at fewer)
    file PATH                       a file at the root of the asset root
    string KEY                      a key of local/strings-en.plist
    particle NAME                   particles/NAME parses, and its texture resolves at both sizes
                                    (beside the particle file, or from the root)
    skeleton NAME; what=a,b; ...    spine/NAME.skel and .atlas with their page at both sizes; what is
                                    animations, skins, events, slots or bones, each name must exist

Besides the manifest, the data files are cross-checked: every accessory of levels/accessories.json
has a skin on the bot, a shop picture "<id>.png" (except "chefhat", shown as an animated orb) and,
when it has a feature, that feature's text; every platform texture of the stage maps is a frame and
every enemy texture names a skeleton (winged ones also their "_coonhat" variant).
"""

import glob
import json
import os
import plistlib
import sys

from PIL import Image

import skeleton_names

SIZES = ("w800", "w1600")


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.frames = {size: {} for size in SIZES}
        self.strings = None
        self.skeletons = {}

    def fail(self, message):
        self.errors.append(message)

    def load_frames(self):
        for size in SIZES:
            for plist in sorted(glob.glob(os.path.join(self.root, size, "*.plist"))):
                sheet = os.path.splitext(os.path.basename(plist))[0]
                with open(plist, "rb") as f:
                    data = plistlib.load(f)
                for name, entry in data.get("frames", {}).items():
                    self.frames[size].setdefault(name, {})[sheet] = entry

    def sheet(self, name):
        for size in SIZES:
            for ext in (".png", ".plist"):
                if not os.path.isfile(os.path.join(self.root, size, name + ext)):
                    self.fail("sheet %s: no %s/%s%s" % (name, size, name, ext))

    def frame(self, sheet, name):
        sizes = []
        for size in SIZES:
            sheets = self.frames[size].get(name, {})
            if not sheets or (sheet != "*" and sheet not in sheets):
                self.fail('frame "%s" is not in %s sheet %s' % (name, size, sheet))
                return
            entry = next(iter(sheets.values())) if sheet == "*" else sheets[sheet]
            sizes.append(tuple(int(v) for v in entry["sourceSize"].strip("{}").split(",")))
        if sizes[1] != (sizes[0][0] * 2, sizes[0][1] * 2):
            self.fail('frame "%s": w1600 size %s is not twice %s' % (name, sizes[1], sizes[0]))

    def picture(self, name):
        dims = []
        for size in SIZES:
            path = os.path.join(self.root, size, name)
            if not os.path.isfile(path):
                self.fail("picture %s/%s is missing" % (size, name))
                return
            with Image.open(path) as image:
                # A soft picture stored at a share of its folder's resolution stands for more pixels.
                share = float(image.info.get("Resolution", 1))
                dims.append((round(image.size[0] / share), round(image.size[1] / share)))
        if dims[1] != (dims[0][0] * 2, dims[0][1] * 2):
            self.fail("picture %s: w1600 size %s is not twice %s" % (name, dims[1], dims[0]))

    def file(self, path):
        if not os.path.isfile(os.path.join(self.root, path)):
            self.fail("file %s is missing" % path)

    def string(self, key):
        if self.strings is None:
            with open(os.path.join(self.root, "local", "strings-en.plist"), "rb") as f:
                self.strings = plistlib.load(f)
        if not isinstance(self.strings.get(key), str) or not self.strings[key]:
            self.fail('no text for the key "%s"' % key)

    def particle(self, name):
        path = os.path.join(self.root, "particles", name)
        try:
            with open(path, "rb") as f:
                data = plistlib.load(f)
        except (OSError, ValueError) as problem:
            self.fail("particle %s: %s" % (name, problem))
            return
        texture = data.get("textureFileName", "")
        for size in SIZES:
            # Looked up beside the particle file first, then from the root, in each picture size.
            if not any(os.path.isfile(os.path.join(self.root, size, candidate))
                       for candidate in (os.path.join("particles", texture), texture)):
                self.fail("particle %s: texture %s missing in %s" % (name, texture, size))

    def skeleton(self, name):
        if name in self.skeletons:
            return self.skeletons[name]
        names = None
        try:
            names = skeleton_names.read(os.path.join(self.root, "spine", name + ".skel"))
        except (OSError, ValueError) as problem:
            self.fail("skeleton %s: %s" % (name, problem))
        self.check_atlas(name)
        self.skeletons[name] = names
        return names

    def check_atlas(self, name):
        path = os.path.join(self.root, "spine", name + ".atlas")
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
        except OSError:
            self.fail("skeleton %s: no atlas" % name)
            return
        page = next((l.split() for l in lines if l.startswith("page ")), None)
        if not page:
            self.fail("skeleton %s: the atlas names no page" % name)
            return
        _, file_name, width, height = page
        for factor, size in ((1, "w800"), (2, "w1600")):
            picture = os.path.join(self.root, size, "spine", file_name)
            if not os.path.isfile(picture):
                self.fail("skeleton %s: no page %s/spine/%s" % (name, size, file_name))
                continue
            with Image.open(picture) as image:
                if image.size != (int(width) * factor, int(height) * factor):
                    self.fail("skeleton %s: page %s/spine/%s is %s, not %d x %s" % (name, size, file_name, image.size, factor, (width, height)))

    def skeleton_line(self, text):
        parts = [p.strip() for p in text.split(";")]
        names = self.skeleton(parts[0])
        if names is None:
            return
        for part in parts[1:]:
            what, _, values = part.partition("=")
            have = set(names["skins"]) if what == "skins" else set(names.get(what, []))
            for value in (v.strip() for v in values.split(",")):
                if value and value not in have:
                    self.fail('skeleton %s: no %s "%s"' % (parts[0], what[:-1], value))
            if what == "slots":
                default = {slot for slot, _, _ in names["skins"].get("default", [])}
                for value in (v.strip() for v in values.split(",")):
                    if value == "bounding box" and value not in default:
                        self.fail('skeleton %s: the slot "bounding box" has no attachment' % parts[0])

    def cross_check(self):
        with open(os.path.join(self.root, "levels", "accessories.json"), encoding="utf-8") as f:
            items = json.load(f)
        bot = self.skeleton("bot")
        for item in items:
            name = item["item-name"]
            if name != "chefhat":
                self.frame("*", name + ".png")
            if item.get("feature"):
                self.string(item["feature"])
            if bot is not None and name not in bot["skins"]:
                self.fail('skeleton bot: no skin "%s"' % name)
        textures, enemies = set(), set()
        for path in glob.glob(os.path.join(self.root, "levels", "atmosphere *", "stage*.json")):
            with open(path, encoding="utf-8") as f:
                for layer in json.load(f).get("layers", []):
                    props = layer.get("properties", {})
                    if props.get("Type") == "platform":
                        textures.add(props.get("Texture"))
                    elif props.get("Type") == "enemy":
                        enemies.add(props.get("Texture"))
        for texture in sorted(textures):
            self.frame("*", texture)
        for texture in sorted(enemies):
            base = texture[:-4]
            self.skeleton(base)
            if texture == "enemy_winged.png":
                self.skeleton(base + "_coonhat")


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    manifest, root = argv[1], argv[2]
    checker = Checker(root)
    checker.load_frames()
    count = 0
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            kind, _, rest = line.partition(" ")
            count += 1
            if kind == "frame":
                sheet, _, name = rest.partition(" ")
                checker.frame(sheet, name)
            elif kind == "skeleton":
                checker.skeleton_line(rest)
            elif kind in ("sheet", "picture", "file", "string", "particle"):
                getattr(checker, kind)(rest)
            else:
                checker.fail("manifest: unknown line %r" % line)
    checker.cross_check()
    for error in checker.errors:
        print(error)
    print("%d manifest entries checked, %d problems" % (count, len(checker.errors)))
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
