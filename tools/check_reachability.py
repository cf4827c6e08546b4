"""Checks the shipped stage maps: structure, properties, platforms that do not overlap, and that
every stage can be climbed.

    check_reachability.py LEVELS_DIR [--pictures W800_DIR] [--coverage] [--project TILED_PROJECT]
                          [--screen-height POINTS] [--expect-failure]

LEVELS_DIR holds levels.json, physics_bodies.json and "atmosphere N/stageK.json". Every map that the
level catalogue can ask for is checked (stage 25 opens level 1; levels 4 to 6 close with map
set-size + 1). With --pictures, the platform sizes come from the sprite sheets there (and the maps'
object sizes must match them); without, from the objects' width and height.

The climb follows the game's motion (see climb_model.py): bounces, gravity and the physics speed
frame by frame, the tilt, wrap-around at the screen edges, breaking platforms that hold once,
spikes and enemies that end the run, moving platforms and crossing enemies that a player meets or
passes by waiting on a lasting platform, and the screen's bottom edge below which the bot is lost.
A stage is climbable when, starting on a floor half a standard jump below its bottom (where the
stage below left the bot), the bot can come down at or above the floor the next stage would start
on, half a jump below its top, so stages can be stacked in any order. The stages of level 1 must also be climbable by a beginner:
smaller jumps (60 % of the bounce), gentle tilt, no wrap-around.
"""

import argparse
import glob
import json
import os
import plistlib
import sys

from climb_model import (BEGINNER, EXPERT, PHONE_SCREEN, SQUAREST_SCREEN, STANDARD_VELOCITY, WIDTH, Body, Field,
                         Physics, Platform, climb, map_enemy)

PLATFORM_TYPES = ("static", "breaking", "spiky", "jumpy", "moving")
DIRECTIONS = ("left-right", "right-end", "left-end")
MOTIONS = ("linear_left_end", "linear_right_end", "curved", "flying_linear", "flying_up_down")
CURVES = ("bottom-left", "top-left", "bottom-right", "top-right")
SIZES = ("small", "medium", "large")


def climbable(platforms, enemies, height, rules, body, physics):
    """(True, None) or (False, the highest platform the climb reaches). The stage below leaves the
    bot on a floor half a standard jump below this stage's bottom, and the stage above takes it from
    a floor half a jump below its own: the climb is done when the bot comes down there or higher."""
    half = physics.bounce_height(STANDARD_VELOCITY) * rules.jump_factor * 0.5
    floor = Platform(0.0, WIDTH, -half, STANDARD_VELOCITY, "static", label="the floor below")
    next_floor = Platform(0.0, WIDTH, height - half, STANDARD_VELOCITY, "static", label="the floor above",
                          catches=False)
    field = Field(platforms + [floor, next_floor], enemies, physics, body)
    found, best, _ = climb(field, rules, field.flight_from(floor, rules), floor.top - body.bottom,
                           lambda p: p.top >= next_floor.top)
    return (True, None) if found is not None else (False, best or floor)


def layer_properties(layer):
    """name -> (type, value), from either form Tiled writes: an object of values beside
    "propertytypes", or a list of {name, type, value} (Tiled 1.2 and later)."""
    props = layer.get("properties", {})
    if isinstance(props, list):
        return {p.get("name"): (p.get("type"), p.get("value")) for p in props if isinstance(p, dict)}
    if not isinstance(props, dict):
        return {}
    types = layer.get("propertytypes", {})
    types = types if isinstance(types, dict) else {}
    return {name: (types.get(name), value) for name, value in props.items()}


class MapChecker:
    def __init__(self, levels_dir, frame_sizes, enums=None, physics=None):
        self.levels_dir = levels_dir
        self.frame_sizes = frame_sizes
        self.enums = enums or {}
        self.physics = physics or Physics()
        self.errors = []
        self.seen = {"types": set(), "textures": set(), "directions": set(), "motions": set(), "enemy textures": set()}
        with open(os.path.join(levels_dir, "physics_bodies.json"), encoding="utf-8") as f:
            self.bodies = json.load(f)
        self.body = self.bot_body()

    def bot_body(self):
        outline = self.bodies.get("bot") if isinstance(self.bodies, dict) else None
        try:
            return Body(outline)
        except (KeyError, TypeError, ValueError):
            self.errors.append("physics_bodies.json: no usable \"bot\" outline")
            return Body([{"x": 0.0, "y": 0.0}, {"x": 1.0, "y": 0.0}, {"x": 1.0, "y": 1.0}, {"x": 0.0, "y": 1.0}])

    def error(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def prop(self, where, layer, name, kind, required=True):
        props = layer_properties(layer)
        if name not in props:
            if required:
                self.error(where, 'layer "%s" lacks "%s"' % (layer.get("name"), name))
            return None
        declared, value = props[name]
        expected = "string" if kind is str else "float"
        if declared != expected or (kind is str and not isinstance(value, str)) or \
                (kind is float and (isinstance(value, bool) or not isinstance(value, (int, float)))):
            self.error(where, 'layer "%s": "%s" must be a %s property' % (layer.get("name"), name, expected))
            return None
        if name in self.enums and value not in self.enums[name]:
            self.error(where, 'layer "%s": "%s" is %r, which the Tiled project does not offer' % (layer.get("name"), name, value))
        return value

    def platform_size(self, where, texture, obj):
        if self.frame_sizes is not None:
            if texture not in self.frame_sizes:
                self.error(where, 'no sprite frame "%s"' % texture)
                return None
            w, h = self.frame_sizes[texture]
            if abs(obj.get("width", 0) / 2 - w) > 1 or abs(obj.get("height", 0) / 2 - h) > 1:
                self.error(where, 'object %s: its size differs from its picture "%s"' % (obj.get("id"), texture))
            return w, h
        return obj.get("width", 0) / 2, obj.get("height", 0) / 2

    def top_edge(self, where, texture, w):
        outline = self.bodies.get(texture)
        if not isinstance(outline, list) or len(outline) < 4:
            self.error(where, 'no outline of at least four points for "%s"' % texture)
            return None
        try:
            return max(float(outline[2]["y"]), float(outline[3]["y"])) * w
        except (KeyError, TypeError, ValueError):
            self.error(where, 'bad outline for "%s"' % texture)
            return None

    def check_map(self, level, stage, beginner):
        where = "atmosphere %d/stage%d.json" % (level, stage)
        path = os.path.join(self.levels_dir, "atmosphere %d" % level, "stage%d.json" % stage)
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as problem:
            self.error(where, "cannot read: %s" % problem)
            return
        try:
            width = data["width"] * data["tilewidth"] / 2
            height = data["height"] * data["tileheight"] / 2
            layers = data["layers"]
        except (KeyError, TypeError):
            self.error(where, "not a map: needs width, height, tilewidth, tileheight and layers")
            return
        if width != WIDTH:
            self.error(where, "map is %g points wide, not %g" % (width, WIDTH))
        platforms = []
        enemies = []
        orbs = 0
        for layer in layers:
            kind = self.prop(where, layer, "Type", str)
            objects = layer.get("objects", [])
            for obj in objects:
                if not (0 <= obj.get("x", -1) <= width * 2 and 0 <= obj.get("y", -1) <= height * 2):
                    self.error(where, 'object %s of layer "%s" lies outside the map' % (obj.get("id"), layer.get("name")))
            if kind == "platform":
                platforms += self.check_platforms(where, layer, objects, height)
            elif kind == "enemy":
                enemies += self.check_enemies(where, layer, objects, height)
            elif kind == "orb":
                orbs += len(objects)
            else:
                self.error(where, 'layer "%s" has an unknown Type' % layer.get("name"))
        if orbs == 0:
            self.error(where, "no orbs")
        self.check_overlaps(where, platforms)
        platforms = [p for p, _ in platforms]
        for rules in ((EXPERT, BEGINNER) if beginner else (EXPERT,)):
            ok, best = climbable(platforms, enemies, height, rules, self.body, self.physics)
            if not ok:
                self.error(where, "unreachable for a %s: the climb stops on %s at %.0f of %.0f points" %
                           (rules.name, best.label, best.top, height))
        return platforms

    def check_overlaps(self, where, platforms):
        """No two platforms may overlap, counting the whole band a platform sweeps when it moves."""
        for i, (a, a_height) in enumerate(platforms):
            for b, b_height in platforms[i + 1:]:
                if a.x0 < b.x1 and b.x0 < a.x1 and abs(a.top - b.top) < max(a_height, b_height):
                    self.error(where, "platforms overlap near height %.0f: %s and %s" % (min(a.top, b.top), a.label, b.label))

    def check_platforms(self, where, layer, objects, height):
        texture = self.prop(where, layer, "Texture", str)
        sub = self.prop(where, layer, "Sub Type", str)
        velocity = self.prop(where, layer, "Velocity", float)
        if sub not in PLATFORM_TYPES:
            self.error(where, 'layer "%s": unknown Sub Type %r' % (layer.get("name"), sub))
            return []
        if velocity is None or velocity <= 0 or texture is None:
            return []
        direction = motion = ""
        if sub == "moving":
            direction = self.prop(where, layer, "Direction", str)
            speed = self.prop(where, layer, "Speed", float)
            if direction not in DIRECTIONS:
                self.error(where, 'layer "%s": unknown Direction %r' % (layer.get("name"), direction))
            if speed is None or speed <= 0:
                self.error(where, 'layer "%s": Speed must be above 0' % layer.get("name"))
            if direction in ("right-end", "left-end"):
                for name in ("Start Delay", "Delay"):
                    value = self.prop(where, layer, name, float)
                    if value is not None and value < 0:
                        self.error(where, 'layer "%s": %s below 0' % (layer.get("name"), name))
            self.seen["directions"].add(direction)
            motion = "swing" if direction == "left-right" else "pass"
        self.seen["types"].add(sub)
        self.seen["textures"].add(texture)
        result = []
        for obj in objects:
            size = self.platform_size(where, texture, obj)
            if size is None:
                continue
            w, _ = size
            top = self.top_edge(where, texture, w)
            if top is None:
                continue
            x = obj["x"] / 2
            y = height - obj["y"] / 2
            x0, x1 = (0.0, WIDTH) if sub == "moving" else (x, x + w)
            label = 'object %s of layer "%s"' % (obj.get("id"), layer.get("name"))
            result.append((Platform(x0, x1, y + top, velocity, sub, motion, label), size[1]))
        return result

    def check_enemies(self, where, layer, objects, height):
        texture = self.prop(where, layer, "Texture", str)
        motion = self.prop(where, layer, "Sub Type", str)
        speed = self.prop(where, layer, "Speed", float)
        if texture is None or not texture.endswith(".png"):
            self.error(where, 'layer "%s": enemy Texture must name a picture' % layer.get("name"))
        if motion not in MOTIONS:
            self.error(where, 'layer "%s": unknown enemy Sub Type %r' % (layer.get("name"), motion))
            return []
        if speed is None or speed <= 0:
            self.error(where, 'layer "%s": Speed must be above 0' % layer.get("name"))
        if motion in MOTIONS[:3]:
            self.prop(where, layer, "Start Delay", float)
            self.prop(where, layer, "Delay", float)
        if motion == "curved" and self.prop(where, layer, "Curve To", str) not in CURVES:
            self.error(where, 'layer "%s": Curve To must be one of %s' % (layer.get("name"), ", ".join(CURVES)))
        h = None
        if motion == "flying_up_down":
            h = self.prop(where, layer, "Height", float)
            if h is None or h <= 0:
                self.error(where, 'layer "%s": Height must be above 0' % layer.get("name"))
        self.seen["motions"].add(motion)
        self.seen["enemy textures"].add(texture)
        return [map_enemy(texture, motion, obj["x"] / 2, height - obj["y"] / 2, h,
                          'enemy %s of layer "%s"' % (obj.get("id"), layer.get("name"))) for obj in objects]

    def check_coverage(self):
        wanted = {
            "types": set(PLATFORM_TYPES),
            "directions": set(DIRECTIONS),
            "motions": set(MOTIONS),
            "enemy textures": {"enemy_winged.png"},
            "textures": {"platform-%s-%s.png" % (k, s) for k in PLATFORM_TYPES if k != "jumpy" for s in SIZES} | {"platform-jumpy.png"},
        }
        for key, values in wanted.items():
            missing = values - self.seen[key]
            if missing:
                self.error("all maps", "no %s %s" % (key, ", ".join(sorted(missing))))


def project_enums(path, errors):
    """The Tiled project's choices (name -> values), checked to offer every value the game knows."""
    with open(path, encoding="utf-8") as f:
        project = json.load(f)
    enums = {t["name"]: set(t["values"]) for t in project.get("propertyTypes", []) if t.get("type") == "enum"}
    known = {"Type": {"platform", "enemy", "orb"}, "Sub Type": set(PLATFORM_TYPES) | set(MOTIONS),
             "Direction": set(DIRECTIONS), "Curve To": set(CURVES)}
    for name, values in known.items():
        missing = values - enums.get(name, set())
        if missing:
            errors.append("%s: \"%s\" does not offer %s" % (os.path.basename(path), name, ", ".join(sorted(missing))))
    return enums


def frame_sizes_from(folder):
    sizes = {}
    for plist in glob.glob(os.path.join(folder, "*.plist")):
        with open(plist, "rb") as f:
            frames = plistlib.load(f).get("frames", {})
        for name, entry in frames.items():
            w, h = entry["sourceSize"].strip("{}").split(",")
            sizes[name] = (float(w), float(h))
    return sizes


def catalogue_maps(levels_dir):
    with open(os.path.join(levels_dir, "levels.json"), encoding="utf-8") as f:
        levels = json.load(f)
    maps = []
    for index, entry in enumerate(levels[:6]):
        level = index + 1
        numbers = list(range(1, int(entry.get("set-size", 0)) + 1))
        if level == 1:
            numbers.insert(0, 25)
        if level >= 4:
            numbers.append(int(entry.get("set-size", 0)) + 1)
        maps += [(level, n, level >= 4 and n == numbers[-1]) for n in numbers]
    return maps


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels")
    parser.add_argument("--pictures")
    parser.add_argument("--coverage", action="store_true")
    parser.add_argument("--screen-height", type=float, default=PHONE_SCREEN,
                        help="the design height of the screen the climb must fit (default %g, a 16:9 phone; "
                             "%g is the squarest screen, 4:3)" % (PHONE_SCREEN, SQUAREST_SCREEN))
    parser.add_argument("--project", help="the Tiled project whose property choices the maps must keep to")
    parser.add_argument("--expect-failure", action="store_true",
                        help="succeed only if some stage is found unreachable (tests the checker)")
    args = parser.parse_args()

    problems = []
    enums = project_enums(args.project, problems) if args.project else None
    checker = MapChecker(args.levels, frame_sizes_from(args.pictures) if args.pictures else None, enums,
                         Physics(screen_height=args.screen_height))
    checker.errors += problems
    maps = catalogue_maps(args.levels)
    for level, stage, closing in maps:
        platforms = checker.check_map(level, stage, beginner=(level == 1))
        if closing and platforms is not None and not any(p.kind == "jumpy" for p in platforms):
            checker.error("atmosphere %d/stage%d.json" % (level, stage), "the closing stage has no jumpy platform")
    if args.coverage:
        checker.check_coverage()

    for line in checker.errors:
        print(line)
    if args.expect_failure:
        unreachable = any("unreachable" in line for line in checker.errors)
        print("broken map %s" % ("rejected" if unreachable else "NOT rejected"))
        return 0 if unreachable else 1
    print("%d maps checked, %d problems" % (len(maps), len(checker.errors)))
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main())
