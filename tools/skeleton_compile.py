#!/usr/bin/env python3
"""Compiles a skeleton's JSON source into the shipped .skel and .atlas files.

Usage: skeleton_compile.py SOURCE.json OUT_DIR

Writes OUT_DIR/<name>.skel and OUT_DIR/<name>.atlas (docs/skeleton-format.md). The output depends on
the source alone, byte for byte. On an error prints one line and exits with status 1, writing nothing.
"""

import json
import math
import os
import struct
import sys

MAGIC = b"SKYB"
VERSION = 1
ATLAS_HEADER = "skyplink-atlas 1"
NONE = 0xFFFF
MAX_COUNT = 0xFFFE

CURVE_LINEAR, CURVE_STEPPED, CURVE_BEZIER = 0, 1, 2
BONE_TIMELINES = {"translate": 0, "rotate": 1, "scale": 2}
SLOT_ATTACHMENT, SLOT_COLOR = 0, 1
REGION, BOUNDING_BOX = 0, 1


class SourceError(Exception):
    pass


def fail(message):
    raise SourceError(message)


class Writer:
    def __init__(self):
        self.parts = []

    def u8(self, value):
        self.parts.append(struct.pack("<B", value))

    def u16(self, value):
        self.parts.append(struct.pack("<H", value))

    def f32(self, value):
        self.parts.append(struct.pack("<f", value))

    def string(self, text):
        data = text.encode("utf-8")
        if len(data) > 0xFFFF:
            fail("name too long: %.40s..." % text)
        self.u16(len(data))
        self.parts.append(data)

    def color(self, rgba):
        self.parts.append(bytes(rgba))

    def count(self, items, what):
        if len(items) > MAX_COUNT:
            fail("too many %s (%d)" % (what, len(items)))
        self.u16(len(items))

    def bytes(self):
        return b"".join(self.parts)


def number(obj, key, default, where):
    value = obj.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        fail("%s: %s must be a number" % (where, key))
    value = float(value)
    if not math.isfinite(value):
        fail("%s: %s must be finite" % (where, key))
    # Round through f32 so that validation sees the value the game will read.
    return struct.unpack("<f", struct.pack("<f", value))[0]


def integer(obj, key, default, where):
    value = obj.get(key, default)
    if isinstance(value, bool) or not isinstance(value, int) or value < 0:
        fail("%s: %s must be a whole number >= 0" % (where, key))
    return value


def name_of(obj, key, where):
    value = obj.get(key)
    if not isinstance(value, str) or value == "":
        fail("%s: %s must be a non-empty string" % (where, key))
    return value


def object_of(value, where):
    if not isinstance(value, dict):
        fail("%s must be an object" % where)
    return value


def list_of(value, where):
    if not isinstance(value, list):
        fail("%s must be a list" % where)
    return value


def parse_color(value, where):
    if not isinstance(value, str) or len(value) not in (6, 8):
        fail('%s: colour must be "rrggbb" or "rrggbbaa"' % where)
    try:
        channels = bytes.fromhex(value)
    except ValueError:
        fail('%s: colour must be "rrggbb" or "rrggbbaa"' % where)
    return channels + b"\xff" if len(channels) == 3 else channels


def index_by_name(items, what):
    index = {}
    for position, item in enumerate(items):
        if item["name"] in index:
            fail('duplicate %s "%s"' % (what, item["name"]))
        index[item["name"]] = position
    return index


def load_json(path):
    try:
        with open(path, "r", encoding="utf-8") as handle:
            return json.load(handle)
    except OSError as error:
        fail("cannot read %s: %s" % (path, error.strerror))
    except ValueError as error:
        fail("%s: not valid JSON: %s" % (path, error))


# --- Atlas ----------------------------------------------------------------------------------------

def read_atlas(source, source_path, name):
    atlas = source.get("atlas")
    if isinstance(atlas, str):
        atlas = load_json(os.path.join(os.path.dirname(source_path), atlas))
    atlas = object_of(atlas, "atlas")
    page = atlas.get("page", name + ".png")
    if not isinstance(page, str) or page == "" or any(c.isspace() for c in page):
        fail("atlas: page must be a file name without spaces")
    size = list_of(atlas.get("size"), "atlas: size")
    if len(size) != 2 or not all(isinstance(v, int) and not isinstance(v, bool) and v > 0 for v in size):
        fail("atlas: size must be [width, height] in whole pixels")
    regions = {}
    for region_name, rect in object_of(atlas.get("regions", {}), "atlas: regions").items():
        where = 'region "%s"' % region_name
        if region_name == "" or "\n" in region_name or region_name != region_name.strip():
            fail("%s: bad name" % where)
        rect = object_of(rect, where)
        x, y = integer(rect, "x", None, where), integer(rect, "y", None, where)
        w, h = integer(rect, "w", None, where), integer(rect, "h", None, where)
        rotate = rect.get("rotate", False)
        if not isinstance(rotate, bool):
            fail("%s: rotate must be true or false" % where)
        page_w, page_h = (h, w) if rotate else (w, h)
        if w == 0 or h == 0 or x + page_w > size[0] or y + page_h > size[1]:
            fail("%s: rectangle outside the page" % where)
        offset = list_of(rect.get("offset", [0, 0]), where + ": offset")
        original = list_of(rect.get("original", [w, h]), where + ": original")
        pairs = {"offset": offset, "original": original}
        for key, pair in pairs.items():
            if len(pair) != 2 or not all(isinstance(v, int) and not isinstance(v, bool) and v >= 0 for v in pair):
                fail("%s: %s must be two whole numbers >= 0" % (where, key))
        if offset[0] + w > original[0] or offset[1] + h > original[1]:
            fail("%s: trimmed part does not fit the original size" % where)
        regions[region_name] = (x, y, w, h, int(rotate), offset[0], offset[1], original[0], original[1])
    return page, size, regions


def atlas_text(page, size, regions):
    lines = [ATLAS_HEADER, "page %s %d %d" % (page, size[0], size[1])]
    for region_name, fields in regions.items():
        lines.append("region " + " ".join(str(v) for v in fields) + " " + region_name)
    return "\n".join(lines) + "\n"


# --- Skeleton -------------------------------------------------------------------------------------

def read_bones(source):
    bones = []
    for position, bone in enumerate(list_of(source.get("bones"), "bones")):
        bone = object_of(bone, "bone %d" % position)
        name = name_of(bone, "name", "bone %d" % position)
        where = 'bone "%s"' % name
        parent = bone.get("parent")
        bones.append({
            "name": name, "parent": parent,
            "values": [number(bone, key, default, where) for key, default in
                       (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1), ("length", 0))],
        })
    if not bones:
        fail("a skeleton needs at least one bone")
    index = index_by_name(bones, "bone")
    for position, bone in enumerate(bones):
        parent = bone["parent"]
        if position == 0:
            if parent is not None:
                fail('bone "%s": the first bone has no parent' % bone["name"])
            bone["parent"] = NONE
            continue
        if not isinstance(parent, str) or parent not in index or index[parent] >= position:
            fail('bone "%s": parent must name an earlier bone' % bone["name"])
        bone["parent"] = index[parent]
    return bones, index


def read_slots(source, bone_index):
    slots = []
    for position, slot in enumerate(list_of(source.get("slots", []), "slots")):
        slot = object_of(slot, "slot %d" % position)
        name = name_of(slot, "name", "slot %d" % position)
        where = 'slot "%s"' % name
        bone = slot.get("bone")
        if bone not in bone_index:
            fail('%s: unknown bone "%s"' % (where, bone))
        attachment = slot.get("attachment")
        if attachment is not None and (not isinstance(attachment, str) or attachment == ""):
            fail("%s: attachment must be a name or null" % where)
        slots.append({"name": name, "bone": bone_index[bone],
                      "color": parse_color(slot.get("color", "ffffffff"), where),
                      "attachment": attachment or ""})
    return slots, index_by_name(slots, "slot")


def read_attachment(name, attachment, regions, where):
    attachment = object_of(attachment, where)
    kind = attachment.get("type", "region")
    if kind == "region":
        region = attachment.get("region", name)
        if region not in regions:
            fail('%s: no atlas region "%s"' % (where, region))
        original_w, original_h = regions[region][7], regions[region][8]
        values = [number(attachment, key, default, where) for key, default in
                  (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1),
                   ("width", original_w), ("height", original_h))]
        return {"type": REGION, "region": region, "values": values,
                "color": parse_color(attachment.get("color", "ffffffff"), where)}
    if kind == "boundingbox":
        vertices = list_of(attachment.get("vertices"), where + ": vertices")
        if len(vertices) < 6 or len(vertices) % 2 != 0:
            fail("%s: vertices must hold at least three x, y pairs" % where)
        points = [number({"v": v}, "v", None, where + ": vertices") for v in vertices]
        return {"type": BOUNDING_BOX, "vertices": points}
    fail('%s: unknown attachment type "%s"' % (where, kind))


def read_skins(source, slot_index, regions):
    skins_source = object_of(source.get("skins", {"default": {}}), "skins")
    if "default" not in skins_source:
        fail('skins: a skin named "default" is required')
    order = ["default"] + [name for name in skins_source if name != "default"]
    skins = []
    for skin_name in order:
        if skin_name == "":
            fail("skins: a skin needs a name")
        entries = []
        for slot_name, attachments in object_of(skins_source[skin_name], 'skin "%s"' % skin_name).items():
            if slot_name not in slot_index:
                fail('skin "%s": unknown slot "%s"' % (skin_name, slot_name))
            for attachment_name, attachment in object_of(attachments, 'skin "%s" slot "%s"' % (skin_name, slot_name)).items():
                if attachment_name == "":
                    fail('skin "%s" slot "%s": an attachment needs a name' % (skin_name, slot_name))
                where = 'skin "%s" slot "%s" attachment "%s"' % (skin_name, slot_name, attachment_name)
                entries.append((slot_index[slot_name], attachment_name,
                                read_attachment(attachment_name, attachment, regions, where)))
        skins.append({"name": skin_name, "entries": entries})
    return skins


def read_curve(key, where):
    curve = key.get("curve", "linear")
    if curve == "linear":
        return (CURVE_LINEAR,)
    if curve == "stepped":
        return (CURVE_STEPPED,)
    if isinstance(curve, list) and len(curve) == 4:
        points = [number({"v": v}, "v", None, where + ": curve") for v in curve]
        if not (0 <= points[0] <= 1 and 0 <= points[2] <= 1):
            fail("%s: curve control x values must lie in 0..1" % where)
        return (CURVE_BEZIER, *points)
    fail('%s: curve must be "linear", "stepped" or [cx1, cy1, cx2, cy2]' % where)


def read_times(keys, where):
    times = []
    for position, key in enumerate(keys):
        key = object_of(key, "%s key %d" % (where, position))
        time = number(key, "time", None, "%s key %d" % (where, position))
        if time < 0 or (times and time < times[-1]):
            fail("%s: key times must be >= 0 and in increasing order" % where)
        times.append(time)
    if not times:
        fail("%s: a timeline needs at least one key" % where)
    return times


def read_animation(name, animation, bone_index, slot_index, event_index):
    animation = object_of(animation, 'animation "%s"' % name)
    last_time = 0.0
    bone_timelines = []
    for bone_name, timelines in object_of(animation.get("bones", {}), 'animation "%s": bones' % name).items():
        if bone_name not in bone_index:
            fail('animation "%s": unknown bone "%s"' % (name, bone_name))
        for kind_name, keys in object_of(timelines, 'animation "%s" bone "%s"' % (name, bone_name)).items():
            where = 'animation "%s" bone "%s" %s' % (name, bone_name, kind_name)
            if kind_name not in BONE_TIMELINES:
                fail("%s: unknown timeline" % where)
            keys = list_of(keys, where)
            times = read_times(keys, where)
            last_time = max(last_time, times[-1])
            values = []
            for key, time in zip(keys, times):
                if kind_name == "rotate":
                    pair = (number(key, "angle", 0, where), 0.0)
                else:
                    default = 1 if kind_name == "scale" else 0
                    pair = (number(key, "x", default, where), number(key, "y", default, where))
                values.append((time, pair, read_curve(key, where)))
            bone_timelines.append((bone_index[bone_name], BONE_TIMELINES[kind_name], values))

    slot_timelines = []
    for slot_name, timelines in object_of(animation.get("slots", {}), 'animation "%s": slots' % name).items():
        if slot_name not in slot_index:
            fail('animation "%s": unknown slot "%s"' % (name, slot_name))
        for kind_name, keys in object_of(timelines, 'animation "%s" slot "%s"' % (name, slot_name)).items():
            where = 'animation "%s" slot "%s" %s' % (name, slot_name, kind_name)
            keys = list_of(keys, where)
            times = read_times(keys, where)
            last_time = max(last_time, times[-1])
            if kind_name == "attachment":
                values = []
                for key, time in zip(keys, times):
                    shown = key.get("name")
                    if shown is not None and (not isinstance(shown, str) or shown == ""):
                        fail("%s: name must be an attachment name or null" % where)
                    values.append((time, shown or ""))
                slot_timelines.append((slot_index[slot_name], SLOT_ATTACHMENT, values))
            elif kind_name == "color":
                values = [(time, parse_color(key.get("color"), where), read_curve(key, where))
                          for key, time in zip(keys, times)]
                slot_timelines.append((slot_index[slot_name], SLOT_COLOR, values))
            else:
                fail("%s: unknown timeline" % where)

    events = []
    event_keys = list_of(animation.get("events", []), 'animation "%s": events' % name)
    if event_keys:
        where = 'animation "%s" events' % name
        for key, time in zip(event_keys, read_times(event_keys, where)):
            event_name = key.get("name")
            if event_name not in event_index:
                fail('%s: unknown event "%s"' % (where, event_name))
            events.append((time, event_index[event_name]))
            last_time = max(last_time, time)

    duration = number(animation, "duration", last_time, 'animation "%s"' % name)
    if duration < last_time:
        fail('animation "%s": duration is shorter than its last key' % name)
    return {"name": name, "duration": duration, "bones": bone_timelines,
            "slots": slot_timelines, "events": events}


def write_curve(out, curve):
    out.u8(curve[0])
    for value in curve[1:]:
        out.f32(value)


def skeleton_bytes(name, bones, slots, skins, event_names, animations):
    out = Writer()
    out.parts.append(MAGIC)
    out.u16(VERSION)
    out.u16(0)
    out.string(name)

    out.count(bones, "bones")
    for bone in bones:
        out.string(bone["name"])
        out.u16(bone["parent"])
        for value in bone["values"]:
            out.f32(value)

    out.count(slots, "slots")
    for slot in slots:
        out.string(slot["name"])
        out.u16(slot["bone"])
        out.color(slot["color"])
        out.string(slot["attachment"])

    out.count(skins, "skins")
    for skin in skins:
        out.string(skin["name"])
        out.count(skin["entries"], "skin entries")
        for slot, attachment_name, attachment in skin["entries"]:
            out.u16(slot)
            out.string(attachment_name)
            out.u8(attachment["type"])
            if attachment["type"] == REGION:
                out.string(attachment["region"])
                for value in attachment["values"]:
                    out.f32(value)
                out.color(attachment["color"])
            else:
                out.count(attachment["vertices"][::2], "vertices")
                for value in attachment["vertices"]:
                    out.f32(value)

    out.count(event_names, "events")
    for event_name in event_names:
        out.string(event_name)

    out.count(animations, "animations")
    for animation in animations:
        out.string(animation["name"])
        out.f32(animation["duration"])
        out.count(animation["bones"], "bone timelines")
        for bone, kind, keys in animation["bones"]:
            out.u16(bone)
            out.u8(kind)
            out.count(keys, "keys")
            for time, (first, second), curve in keys:
                out.f32(time)
                out.f32(first)
                out.f32(second)
                write_curve(out, curve)
        out.count(animation["slots"], "slot timelines")
        for slot, kind, keys in animation["slots"]:
            out.u16(slot)
            out.u8(kind)
            out.count(keys, "keys")
            for key in keys:
                out.f32(key[0])
                if kind == SLOT_ATTACHMENT:
                    out.string(key[1])
                else:
                    out.color(key[1])
                    write_curve(out, key[2])
        out.count(animation["events"], "event keys")
        for time, event in animation["events"]:
            out.f32(time)
            out.u16(event)
    return out.bytes()


def compile_source(source_path):
    source = object_of(load_json(source_path), "the source")
    default_name = os.path.splitext(os.path.basename(source_path))[0]
    name = source.get("name", default_name)
    if not isinstance(name, str) or name == "" or "/" in name or "\\" in name or name.startswith("."):
        fail("name must be a plain file name")

    page, size, regions = read_atlas(source, source_path, name)
    bones, bone_index = read_bones(source)
    slots, slot_index = read_slots(source, bone_index)
    skins = read_skins(source, slot_index, regions)

    event_names = list_of(source.get("events", []), "events")
    if not all(isinstance(e, str) and e != "" for e in event_names):
        fail("events must be non-empty names")
    event_index = index_by_name([{"name": e} for e in event_names], "event")

    animations = [read_animation(animation_name, animation, bone_index, slot_index, event_index)
                  for animation_name, animation in
                  object_of(source.get("animations", {}), "animations").items()]

    return name, skeleton_bytes(name, bones, slots, skins, event_names, animations), atlas_text(page, size, regions)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: skeleton_compile.py SOURCE.json OUT_DIR\n")
        return 2
    source_path, out_dir = argv[1], argv[2]
    try:
        name, skeleton, atlas = compile_source(source_path)
    except SourceError as error:
        sys.stderr.write("%s: %s\n" % (source_path, error))
        return 1
    os.makedirs(out_dir, exist_ok=True)
    for extension, data in ((".skel", skeleton), (".atlas", atlas.encode("utf-8"))):
        path = os.path.join(out_dir, name + extension)
        temporary = path + ".tmp"
        with open(temporary, "wb") as handle:
            handle.write(data)
        os.replace(temporary, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
