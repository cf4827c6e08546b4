"""Proposes stage maps (JSON maps of the Tiled editor) from the compact description in
assets/levels/generator/stages.json. The same description always gives the same maps.

The shipped maps under assets/levels/atmosphere N/ are sources of their own, edited in Tiled; this
tool only writes proposals into a folder of your choice, to be looked at, played and copied over
by hand:

    python3 tools/stagegen.py assets/levels/generator/stages.json /tmp/proposals

A map is 1600 map pixels wide (800 design points: one map pixel is half a point) and a whole number
of 80-pixel tiles high. Each object layer holds the objects that share one set of properties; an
object's (x, y) is its bottom-left corner in map pixels, y counted down from the top of the map.

Stages are laid out in rows from the bottom up. Every row has a platform the bot can land on; the gap
between rows stays within the bounce height of the level (see tools/check_reachability.py, which
checks the result). Spiky platforms only ever sit beside a safe one, and the platforms that pass
across the screen and leave again come on top of the rows, never instead of one.
"""

import argparse
import json
import os
import random

MAP_WIDTH_POINTS = 800
TILE = 80
GRAVITY = 98.0

TEXTURE_SIZES = {"small": (110, 34), "medium": (170, 34), "large": (240, 34)}
SPIKY_HEIGHT = 46
JUMPY_SIZE = (130, 48)
ENEMY_SIZES = {"enemy_winged.png": (117, 73), "enemy_spiral.png": (86, 86)}
ORB = 21


def platform_texture(kind, size):
    return "platform-jumpy.png" if kind == "jumpy" else "platform-%s-%s.png" % (kind, size)


def platform_size(kind, size):
    if kind == "jumpy":
        return JUMPY_SIZE
    w, h = TEXTURE_SIZES[size]
    return (w, SPIKY_HEIGHT) if kind == "spiky" else (w, h)


def bounce_height(velocity):
    return velocity * velocity / (2 * GRAVITY)


def weighted(rnd, table):
    keys = sorted(table)
    total = sum(table[k] for k in keys)
    pick = rnd.uniform(0, total)
    for key in keys:
        pick -= table[key]
        if pick <= 0:
            return key
    return keys[-1]


class StageBuilder:
    """Collects objects in design points (bottom-left corners, y up) and writes the Tiled map."""

    def __init__(self, height):
        self.height = height
        self.layers = {}

    def add(self, properties, x, y, w, h):
        key = tuple(sorted(properties.items()))
        self.layers.setdefault(key, []).append((x, y, w, h))

    def tiled(self):
        layers = []
        next_id = 1
        for index, (key, objects) in enumerate(sorted(self.layers.items(), key=lambda item: str(item[0]))):
            properties = dict(key)
            types = {name: ("string" if isinstance(value, str) else "float") for name, value in properties.items()}
            items = []
            for x, y, w, h in objects:
                items.append({"id": next_id, "name": "", "type": "", "rotation": 0, "visible": True,
                              "x": round(x * 2), "y": round((self.height - y) * 2),
                              "width": round(w * 2), "height": round(h * 2)})
                next_id += 1
            name = "%s %d" % (properties["Type"], index + 1)
            layers.append({"name": name, "type": "objectgroup", "draworder": "topdown", "opacity": 1,
                           "visible": True, "x": 0, "y": 0, "objects": items,
                           "properties": properties, "propertytypes": types})
        return {"type": "map", "version": 1, "tiledversion": "1.1.5", "orientation": "orthogonal",
                "renderorder": "right-down", "infinite": False,
                "width": MAP_WIDTH_POINTS * 2 // TILE, "height": round(self.height * 2 / TILE),
                "tilewidth": TILE, "tileheight": TILE, "nextobjectid": next_id, "tilesets": [], "layers": layers}


class StageGenerator:
    def __init__(self, config, level, recipe, seed):
        self.config = config
        self.recipe = recipe
        self.rnd = random.Random(seed)
        self.velocities = config["velocities"]
        self.reach = bounce_height(config["standardVelocity"])
        tiles = self.rnd.randint(*recipe["heightTiles"])
        self.builder = StageBuilder(tiles * TILE / 2)
        self.rows = []      # (x, y_top, w, kind) of the safe platform of each row
        self.occupied = []  # rectangles (x, y, w, h) already used

    def free(self, x, y, w, h, margin=16):
        for ox, oy, ow, oh in self.occupied:
            if x < ox + ow + margin and ox < x + w + margin and y < oy + oh + margin and oy < y + h + margin:
                return False
        return True

    def platform(self, kind, size, x, y, extra=None):
        w, h = platform_size(kind, size)
        props = {"Type": "platform", "Texture": platform_texture(kind, size), "Sub Type": kind,
                 "Velocity": float(self.velocities[kind])}
        props.update(extra or {})
        self.builder.add(props, x, y, w, h)
        # A moving platform sweeps its whole band, so nothing else may sit in it.
        self.occupied.append((0, y, MAP_WIDTH_POINTS, h) if kind == "moving" else (x, y, w, h))
        return w, h

    def mover(self, direction, kind_size, x, y):
        speed = round(self.rnd.uniform(*self.recipe["moverSpeed"]), 1)
        extra = {"Direction": direction, "Speed": speed}
        if direction != "left-right":
            extra["Start Delay"] = round(self.rnd.uniform(0, 2.5), 1)
            extra["Delay"] = round(self.rnd.uniform(1.5, 4.0), 1)
        return self.platform("moving", kind_size, x, y, extra)

    def layout_rows(self):
        recipe = self.recipe
        gap_min, gap_max = recipe["gap"]
        y = self.rnd.uniform(*recipe["firstRow"])
        cx = self.rnd.uniform(250, 550)
        top_limit = self.builder.height - recipe.get("topMargin", 0.42 * self.reach)
        while True:
            kind = weighted(self.rnd, recipe["mix"])
            size = weighted(self.rnd, recipe["sizes"])
            w, h = platform_size(kind, size)
            # Lean towards the middle: the further right the last row, the likelier a step left.
            side = -1 if self.rnd.random() < cx / MAP_WIDTH_POINTS else 1
            shift = self.rnd.uniform(recipe["shift"][0], recipe["shift"][1]) * side
            cx = min(max(cx + shift, w / 2 + 12), MAP_WIDTH_POINTS - w / 2 - 12)
            x = cx - w / 2
            base = y - (h - 4)
            if kind == "moving":
                self.mover("left-right", size, x, base)
            else:
                self.platform(kind, size, x, base)
            self.rows.append((x, y, w, kind))
            if kind != "moving" and self.rnd.random() < recipe.get("second", 0):
                self.second_platform(x, w, y)
            if y >= top_limit:
                break
            gap = self.rnd.uniform(gap_min, gap_max)
            if kind == "jumpy":
                gap = min(gap * 1.3, 0.85 * self.reach)
            y = min(y + gap, max(top_limit, y + gap_min), self.builder.height - 12)

    def second_platform(self, x, w, y):
        kind = "spiky" if self.rnd.random() < self.recipe.get("spiky", 0) else weighted(self.rnd, {"static": 2, "breaking": 1})
        size = weighted(self.rnd, self.recipe["sizes"])
        w2, h2 = platform_size(kind, size)
        left_room = x - 40
        right_room = MAP_WIDTH_POINTS - (x + w) - 40
        if max(left_room, right_room) < w2:
            return
        if right_room >= w2 and (left_room < w2 or self.rnd.random() < 0.5):
            x2 = self.rnd.uniform(x + w + 40, MAP_WIDTH_POINTS - w2)
        else:
            x2 = self.rnd.uniform(0, x - 40 - w2)
        y2 = y + self.rnd.uniform(-30, 30)
        if y2 < self.builder.height - 10 and self.free(x2, y2 - h2, w2, h2):
            self.platform(kind, size, x2, y2 - (h2 - 4))

    def passers(self):
        """Platforms that cross the screen and leave again, between the rows."""
        for _ in range(self.recipe.get("passers", 0)):
            if len(self.rows) < 3:
                return
            i = self.rnd.randrange(1, len(self.rows) - 1)
            y = (self.rows[i][1] + self.rows[i + 1][1]) / 2
            size = weighted(self.rnd, self.recipe["sizes"])
            w, h = platform_size("moving", size)
            if self.free(0, y - h, MAP_WIDTH_POINTS, h, margin=30):
                self.mover(self.rnd.choice(("right-end", "left-end")), size, 300, y - h)

    def enemies(self):
        low, high = self.recipe["enemies"]
        count = self.rnd.randint(low, high)
        motions = ["linear_left_end", "linear_right_end", "curved", "flying_linear", "flying_up_down"]
        for _ in range(count):
            if len(self.rows) < 4:
                return
            motion = self.rnd.choice(motions)
            winged = motion.startswith("flying") or self.rnd.random() < 0.3
            texture = "enemy_winged.png" if winged else "enemy_spiral.png"
            ew, eh = ENEMY_SIZES[texture]
            i = self.rnd.randrange(2, len(self.rows) - 1)
            low_y, high_y = self.rows[i][1], self.rows[i + 1][1]
            gap = high_y - low_y
            if gap < eh + 90:
                continue
            y = low_y + (gap - eh) / 2
            props = {"Type": "enemy", "Texture": texture, "Sub Type": motion,
                     "Speed": round(self.rnd.uniform(*self.recipe["enemySpeed"]), 1)}
            if motion in ("linear_left_end", "linear_right_end", "curved"):
                props["Start Delay"] = round(self.rnd.uniform(0, 3), 1)
                props["Delay"] = round(self.rnd.uniform(1, 4), 1)
            if motion == "curved":
                props["Curve To"] = self.rnd.choice(("bottom-left", "top-left", "bottom-right", "top-right"))
            height = 0
            if motion == "flying_up_down":
                height = round(max(40.0, min(160.0, gap - eh - 90)), 1)
                props["Height"] = height
                props["Speed"] = round(self.rnd.uniform(8, 14), 1)
            x = self.rnd.uniform(40, MAP_WIDTH_POINTS - ew - 40)
            if motion == "flying_up_down":
                y = low_y + 45
            if self.free(x, y, ew, eh + height, margin=30):
                self.builder.add(props, x, y, ew, eh)
                self.occupied.append((x, y, ew, eh + height))

    def orb(self, cx, cy):
        x, y = cx - ORB / 2, cy - ORB / 2
        if 0 <= x <= MAP_WIDTH_POINTS - ORB and 0 < y < self.builder.height - ORB and self.free(x, y, ORB, ORB, margin=4):
            self.builder.add({"Type": "orb"}, x, y, ORB, ORB)
            self.occupied.append((x, y, ORB, ORB))

    def orbs(self):
        for _ in range(self.recipe["orbPatterns"]):
            if len(self.rows) < 2:
                return
            i = self.rnd.randrange(0, len(self.rows) - 1)
            x, y, w, _ = self.rows[i]
            nx, ny, nw, _ = self.rows[i + 1]
            pattern = self.rnd.choice(("column", "line", "arc", "arc"))
            if pattern == "column":
                for k in range(4):
                    self.orb(x + w / 2, y + 70 + 42 * k)
            elif pattern == "line":
                cx = self.rnd.uniform(120, 680)
                for k in range(5):
                    self.orb(cx + (k - 2) * 40, (y + ny) / 2 + 10)
            else:
                x0, x1 = x + w / 2, nx + nw / 2
                apex = max(y, ny) + 60
                for k in range(7):
                    t = (k + 0.5) / 7
                    px = x0 + (x1 - x0) * t
                    py = y + 40 + (apex - y - 40) * (1 - (2 * t - 1) ** 2) * 1.2 + (ny - y) * t * 0.5
                    self.orb(px, py)

    def closing(self):
        """The last stage of a level: a jumpy platform with a ring of orbs above it."""
        jw, jh = JUMPY_SIZE
        middle = len(self.rows) // 2
        for index in sorted(range(len(self.rows)), key=lambda i: (abs(i - middle), i)):
            x, y, w, kind = self.rows[index]
            if kind == "moving":
                continue
            for candidate in (x + w + 60, x - 60 - jw, 20, MAP_WIDTH_POINTS - jw - 20):
                if 0 <= candidate <= MAP_WIDTH_POINTS - jw and self.free(candidate, y - jh, jw, jh + 200):
                    self.platform("jumpy", None, candidate, y - (jh - 4))
                    for k in range(8):
                        self.orb(candidate + jw / 2 + (k - 3.5) * 34, y + 150 + 40 * (1 - ((k - 3.5) / 3.5) ** 2))
                    return
        raise ValueError("no room for the closing jumpy platform")

    def build(self, closing=False):
        self.layout_rows()
        if closing:
            self.closing()
        self.passers()
        self.enemies()
        self.orbs()
        return self.builder.tiled()


def generate(description):
    """(level, stage number) -> Tiled map, for every map the description asks for."""
    maps = {}
    for level_key in sorted(description["levels"], key=int):
        level = int(level_key)
        recipe = description["levels"][level_key]
        for number in range(1, recipe["setSize"] + 1):
            seed = recipe["seed"] * 100 + number
            maps[(level, number)] = StageGenerator(description, level, recipe, seed).build()
        if recipe.get("closing"):
            number = recipe["setSize"] + 1
            maps[(level, number)] = StageGenerator(description, level, recipe, recipe["seed"] * 100 + number).build(closing=True)
        if "opening" in recipe:
            opening = dict(recipe)
            opening.update(recipe["opening"])
            maps[(level, 25)] = StageGenerator(description, level, opening, recipe["seed"] * 100 + 25).build()
    return maps


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("description", help="the generator's description, assets/levels/generator/stages.json")
    parser.add_argument("out", help="folder for the proposed maps (atmosphere N/stageK.json)")
    args = parser.parse_args()
    with open(args.description, encoding="utf-8") as f:
        description = json.load(f)
    for (level, stage), tiled_map in generate(description).items():
        folder = os.path.join(args.out, "atmosphere %d" % level)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "stage%d.json" % stage), "w", encoding="utf-8") as f:
            f.write(json.dumps(tiled_map, indent=1, sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
