"""Tells, for each run of a play-field dump, whether a platform above was within the bot's reach
when the run was decided.

    field_verdict.py DUMP [--levels LEVELS_DIR]

DUMP is what `skyplink --autopilot --field-dump DUMP` writes: a line of JSON for each finished run
with the platforms, enemies and bot in view as the autopilot gave up (or, for other ends, as it
last steered). From the bot's flight at that moment the climb is searched with the map checker's
model (climb_model.py), under the rules of motion the dump says the game ran with, for a platform
whose bounce would take the bot higher than the camera has been: those the bot could come down on
from the flight it was in, and the highest it could get to with the platforms on the way.

A moving platform is taken as one that passes now and then (one timed meeting, no waiting on it);
an enemy moving sideways, or waiting beyond a side of the screen, as one to pass beside or time;
one standing still sideways as a box to keep out of, stretched by the distance it bobs in a second.
LEVELS_DIR (default: the sources' assets/levels) gives the bot's outline. The exit status is 1 when
the dump cannot be read or the game's rules differ from those the stage maps are checked with.
"""

import argparse
import json
import os
import sys

from climb_model import EXPERT, GRAVITY, PHYSICS_SPEED, TILT_SPEED, Body, Enemy, Field, Flight, Physics, Platform, climb

HERE = os.path.dirname(os.path.abspath(__file__))
PLATFORM_KINDS = ("static", "breaking", "spiky", "jumpy", "moving")
BOB_TIME = 1.0
# A bounce starts up to this far below a platform's top (the bot sinks in during the frame that
# touches it, and the platform dips), so a bounce must promise this much more to climb on.
SINK = 50.0


class DumpError(Exception):
    pass


def number(entry, name):
    value = entry.get(name) if isinstance(entry, dict) else None
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise DumpError('"%s" must be a number' % name)
    return float(value)


def read_field(run, body):
    """(Field, the bot's start Flight, the camera's centre) from one dump line."""
    physics = Physics(number(run, "gravity"), number(run, "physicsSpeed"), number(run, "tiltSpeed"),
                      number(run, "width"), number(run, "height"))
    if physics.gravity <= 0 or physics.physics_speed <= 0 or physics.width <= 0 or physics.screen_height <= 0:
        raise DumpError("the rules of motion must be above 0")
    platforms, enemies = [], []
    for i, entry in enumerate(run.get("platforms") or []):
        kind = entry.get("type") if isinstance(entry, dict) else None
        if kind not in PLATFORM_KINDS:
            raise DumpError("platform %d: unknown type %r" % (i, kind))
        x, y, w, h = (number(entry, n) for n in ("x", "y", "width", "height"))
        label = "a %s platform at x %.0f, y %.0f" % (kind, x, y + h)
        if kind == "moving":
            label += " moving %+.0f points a second" % number(entry, "vx")
            platforms.append(Platform(0.0, physics.width, y + h, number(entry, "hitVelocity"), kind, "pass", label))
        else:
            platforms.append(Platform(x, x + w, y + h, number(entry, "hitVelocity"), kind, "", label))
    for i, entry in enumerate(run.get("enemies") or []):
        x, y, w, h, vx, vy = (number(entry, n) for n in ("x", "y", "width", "height", "vx", "vy"))
        label = "an enemy at x %.0f, y %.0f" % (x, y)
        # Standing still beyond a side of the screen, it waits to cross.
        if abs(vx) > 1.0 or x >= physics.width or x + w <= 0.0:
            enemies.append(Enemy(-w, physics.width + w, y, y + h, True, label, w))
        else:
            reach = abs(vy) * BOB_TIME
            enemies.append(Enemy(x, x + w, y - reach, y + h + reach, False, label))
    bot = run.get("bot")
    bx, by, bvy = number(bot, "x"), number(bot, "y"), number(bot, "vy")
    field = Field(platforms, enemies, physics, body)
    feet = by + body.bottom
    rise = physics.bounce_height(bvy) if bvy > 0 else 0.0
    start = Flight(field, EXPERT, [(bx, bx)], feet, bvy, feet + rise)
    return field, start, number(run, "screenBottom") + physics.screen_height / 2.0


def verdict(run, body):
    field, start, camera = read_field(run, body)
    physics = field.physics

    def climbs_on(p):
        return p.top - body.bottom + physics.bounce_height(p.velocity) > camera + SINK

    direct, furthest = [], None
    for target in sorted((p for p in field.platforms if climbs_on(p)), key=lambda p: p.top):
        reached, _, path = climb(field, EXPERT, start, camera, lambda p: p is target)
        if reached is None:
            continue
        if len(path) == 1:
            direct.append(target.label)
        furthest = path
    if furthest is None:
        _, best, _ = climb(field, EXPERT, start, camera, lambda p: False)
        return "none reachable above; the highest the bot could get to: %s" % (best.label if best else "nothing")
    return "reachable above: in one bounce %s; the highest, %s, by %s" % (
        "; ".join(direct) if direct else "none", furthest[-1].label, " -> ".join(p.label for p in furthest))


def rules_differ(run):
    """The game's figures the map checker assumes, where the dump says otherwise."""
    expected = (("gravity", GRAVITY), ("physicsSpeed", PHYSICS_SPEED), ("tiltSpeed", TILT_SPEED))
    return ["%s is %g in the game, %g for the map checker" % (name, number(run, name), value)
            for name, value in expected if abs(number(run, name) - value) > 1e-3 * value]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dump")
    parser.add_argument("--levels", default=os.path.join(HERE, "..", "assets", "levels"))
    args = parser.parse_args()
    try:
        with open(os.path.join(args.levels, "physics_bodies.json"), encoding="utf-8") as f:
            body = Body(json.load(f)["bot"])
    except (OSError, ValueError, KeyError, TypeError) as problem:
        print("%s: no usable bot outline: %s" % (args.levels, problem))
        return 1
    status = 0
    try:
        with open(args.dump, encoding="utf-8") as f:
            lines = [line for line in f if line.strip()]
    except OSError as problem:
        print("%s: cannot read: %s" % (args.dump, problem))
        return 1
    for number_, line in enumerate(lines, 1):
        try:
            run = json.loads(line)
            if not isinstance(run, dict):
                raise DumpError("not an object")
            differ = rules_differ(run)
            print("run %s, end %s: %s" % (run.get("run"), run.get("end"), verdict(run, body)))
        except (ValueError, DumpError) as problem:
            print("%s:%d: not a play field: %s" % (args.dump, number_, problem))
            status = 1
            continue
        for line_ in differ:
            print("  the rules differ: %s" % line_)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
