"""How the bot gets from platform to platform, moved the way the game moves it.

A bounce sets the bot's vertical speed to the platform's "Velocity"; gravity pulls it down in the
physics world's time, which runs PHYSICS_SPEED times faster than the real one, in steps of one frame.
The tilt moves it sideways by at most TILT_SPEED points a second, and past one screen edge by its
half width it comes in at the other. It bounces only coming down onto a platform's top edge, on the
first one under its feet: rising, it passes up through everything. Landing on spikes ends the run,
so does touching an enemy, and so does falling below the screen (the camera never follows the bot
down). A breaking platform holds for one bounce; on a lasting one (static, jumpy, a moving one that
swings to and fro) the bot can bounce as long as it likes, which is how a player waits for the
moment to pass a crossing enemy or meet a moving platform. Between two lasting platforms there is
one such moment to choose, so one timed thing per chain of breaking or passing platforms.

Every figure is the game's: the body outlines come from physics_bodies.json, the rest are the
values the game sets (game/app/KvoGame.cpp, game/gameplay, game/objects, game/app/ScreenType.cpp),
which a play-field dump of the program also carries (see field_verdict.py).
"""

import math

GRAVITY = 98.0                   # KvoGame: gravity
PHYSICS_SPEED = 4.2              # KvoGame: physics speed
TILT_SPEED = 100.0 * 25.0        # GamePlayScene: dt x tilt x 100 x KvoGame's tilt velocity
FRAME = 1.0 / 60.0               # the fixed frame clock
WIDTH = 800.0                    # the play area's width
BOT_SIZE = (124.0, 148.0)        # Bot: content size; its outline is centred on its position
JUMPING_UP = 61.0                # Bot: above this vertical speed no platform catches it
GROUND_BELOW_SCREEN = 148.0      # the ground line, this far below the screen's bottom edge
PHONE_SCREEN = 1420.0            # the design height of a 16:9 screen (ScreenType.cpp)
SQUAREST_SCREEN = 1067.5         # and of the squarest type, 4:3
ENEMY_SIZES = {"enemy_winged.png": (117.0, 73.0)}
OTHER_ENEMY_SIZE = (86.0, 86.0)
CURVE_DROP = 400.0               # a curved enemy ends its pass this far above or below its start
STANDARD_VELOCITY = 290.0


class Physics:
    """The rules of motion: the game's figures, or those a play-field dump says the game ran with."""

    def __init__(self, gravity=GRAVITY, physics_speed=PHYSICS_SPEED, tilt_speed=TILT_SPEED,
                 width=WIDTH, screen_height=PHONE_SCREEN):
        self.gravity, self.physics_speed, self.tilt_speed = gravity, physics_speed, tilt_speed
        self.width, self.screen_height = width, screen_height

    def bounce_height(self, velocity):
        return velocity * velocity / (2.0 * self.gravity)


class Body:
    """The bot's outline around its position: how far its feet reach sideways, its widest half and
    how far it reaches down and up."""

    def __init__(self, outline):
        w, h = BOT_SIZE
        points = [(float(p["x"]) * w - w / 2.0, float(p["y"]) * w - h / 2.0) for p in outline]
        self.bottom = min(y for _, y in points)
        self.top = max(y for _, y in points)
        self.half_width = max(abs(x) for x, _ in points)
        feet = [abs(x) for x, y in points if y <= self.bottom + 1e-6]
        self.feet_reach = max(feet)


class Rules:
    def __init__(self, name, jump_factor, tilt, wrap):
        self.name, self.jump_factor, self.tilt, self.wrap = name, jump_factor, tilt, wrap


EXPERT = Rules("player", 0.9, 1.0, True)
BEGINNER = Rules("beginner", 0.6, 0.15, False)


class Platform:
    """kind: static, breaking, spiky, jumpy or moving; motion (moving ones): "swing" (to and fro
    between the edges, so x0..x1 is the band it sweeps) or "pass" (across and out, now and then).
    A platform that may not be there when the bot comes down does not catch it: moving ones, and
    the stand-in for where the next stage begins."""

    def __init__(self, x0, x1, top, velocity, kind, motion="", label="the ground", catches=None):
        self.x0, self.x1, self.top, self.velocity = x0, x1, top, velocity
        self.kind, self.motion, self.label = kind, motion, label
        self.catches = kind != "moving" if catches is None else catches

    @property
    def lasting(self):
        return self.kind in ("static", "jumpy") or (self.kind == "moving" and self.motion == "swing")

    def describe(self):
        return "%s (%s%s at x %.0f..%.0f, top %.0f)" % (self.label, self.kind, " " + self.motion if self.motion else "",
                                                       self.x0, self.x1, self.top)


class Enemy:
    """crossing: it moves through the band y0..y1, width points wide, so the bot keeps beside it
    when it has room, or a player times the pass; otherwise it stays inside the box x0..x1, y0..y1
    and the bot must keep out of it."""

    def __init__(self, x0, x1, y0, y1, crossing, label, width=0.0):
        self.x0, self.x1, self.y0, self.y1, self.crossing, self.label = x0, x1, y0, y1, crossing, label
        self.width = width


def map_enemy(texture, motion, x, y, height_property, label):
    """An enemy of a stage map, from its object's lower-left corner."""
    w, h = ENEMY_SIZES.get(texture, OTHER_ENEMY_SIZE)
    if motion == "flying_up_down":
        return Enemy(x, x + w, y, y + h + max(0.0, height_property or 0.0), False, label)
    if motion == "curved":
        return Enemy(-w, WIDTH + w, y - CURVE_DROP, y + h + CURVE_DROP, True, label, w)
    return Enemy(-w, WIDTH + w, y, y + h, True, label, w)


class XSet:
    """Where the bot's centre can be: closed intervals of x. With wrap-around the line closes into a
    circle one screen and one bot wide."""

    def __init__(self, physics, body, wrap, intervals):
        self.lo = -body.half_width
        self.length = physics.width + 2.0 * body.half_width
        self.wrap = wrap
        self.parts = []
        for a, b in intervals:
            self._add(a, b)
        self.parts = self._merged(self.parts)

    def _add(self, a, b):
        if not self.wrap:
            a, b = max(a, self.lo), min(b, self.lo + self.length)
            if a <= b:
                self.parts.append((a, b))
            return
        if b - a >= self.length:
            self.parts.append((self.lo, self.lo + self.length))
            return
        shift = math.floor((a - self.lo) / self.length) * self.length
        a, b = a - shift, b - shift
        end = self.lo + self.length
        if b <= end:
            self.parts.append((a, b))
        else:
            self.parts += [(a, end), (self.lo, b - self.length)]

    @staticmethod
    def _merged(parts):
        parts = sorted(parts)
        out = []
        for a, b in parts:
            if out and a <= out[-1][1]:
                out[-1] = (out[-1][0], max(out[-1][1], b))
            else:
                out.append((a, b))
        return out

    def empty(self):
        return not self.parts

    def grow(self, d):
        parts, self.parts = self.parts, []
        for a, b in parts:
            self._add(a - d, b + d)
        self.parts = self._merged(self.parts)

    def _shifted(self, a, b):
        return [(a + s, b + s) for s in ((-self.length, 0.0, self.length) if self.wrap else (0.0,))]

    def remove(self, a, b):
        for ra, rb in self._shifted(a, b):
            out = []
            for pa, pb in self.parts:
                if pb <= ra or pa >= rb:
                    out.append((pa, pb))
                    continue
                if pa < ra:
                    out.append((pa, ra))
                if pb > rb:
                    out.append((rb, pb))
            self.parts = out

    def size(self):
        return sum(b - a for a, b in self.parts)

    def overlap(self, a, b):
        """How much of a..b the set holds."""
        return sum(max(0.0, min(pb, rb) - max(pa, ra)) for ra, rb in self._shifted(a, b) for pa, pb in self.parts)


class Flight:
    """One bounce followed frame by frame: the platforms the bot can come down on, each with whether
    getting there needs a timed moment."""

    def __init__(self, field, rules, start_x, feet, velocity, highest_landing):
        physics, body = field.physics, field.body
        self.landings = []
        xs = XSet(physics, body, rules.wrap, start_x)
        side = physics.tilt_speed * rules.tilt * FRAME
        step = FRAME * physics.physics_speed
        # The bounce sets the speed inside a step, and gravity acts on it before the next move.
        centre, vy, timed = feet - body.bottom, velocity - physics.gravity * step, False
        # The camera follows the bot up, and the ground lies below the screen's bottom edge.
        self.apex_centre = centre
        found = set()
        while not xs.empty() and (vy > 0 or centre + body.bottom > self.apex_centre - physics.screen_height / 2.0
                                  - GROUND_BELOW_SCREEN):
            old_feet = centre + body.bottom
            centre += vy * step
            vy -= physics.gravity * step
            self.apex_centre = max(self.apex_centre, centre)
            new_feet = centre + body.bottom
            xs.grow(side)
            for enemy in field.enemies:
                if centre + body.bottom >= enemy.y1 or centre + body.top <= enemy.y0:
                    continue
                if enemy.crossing:
                    # Wherever it is, some place the bot can be is clear of it, or the pass is timed.
                    timed = timed or xs.size() <= enemy.width + 2.0 * body.half_width
                else:
                    xs.remove(enemy.x0 - body.half_width, enemy.x1 + body.half_width)
            if vy > JUMPING_UP:
                continue
            crossed = [p for p in field.platforms if new_feet <= p.top < old_feet]
            for p in sorted(crossed, key=lambda p: -p.top):
                a, b = p.x0 - body.feet_reach, p.x1 + body.feet_reach
                held = xs.overlap(a, b)
                if p.kind == "spiky":
                    xs.remove(a, b)
                    continue
                if held > 0 and p.top <= highest_landing and id(p) not in found:
                    # A moving platform is met at a chosen moment unless the bot can be over all it sweeps.
                    needs_timing = timed or (p.kind == "moving" and (p.motion == "pass" or held < b - a - 1e-6))
                    found.add(id(p))
                    self.landings.append((p, needs_timing))
                if p.catches:
                    xs.remove(a, b)


class Field:
    """What the climb can use: platforms, enemies, the rules of motion and the bot's outline."""

    def __init__(self, platforms, enemies, physics, body):
        self.platforms, self.enemies, self.physics, self.body = platforms, enemies, physics, body
        self._flights = {}

    def flight_from(self, platform, rules):
        key = (id(platform), rules.name)
        if key not in self._flights:
            r = self.body.feet_reach
            highest = platform.top + self.physics.bounce_height(platform.velocity) * rules.jump_factor
            self._flights[key] = Flight(self, rules, [(platform.x0 - r, platform.x1 + r)], platform.top,
                                        platform.velocity, highest)
        return self._flights[key]


def climb(field, rules, start, camera, done):
    """Searches the climb from `start` (a Flight the bot is in) for a platform `done` accepts.
    `camera`: the highest centre the camera has followed so far. Returns (the platform found or
    None, the highest platform reached, the chain of platforms to what was returned). Each state
    keeps the breaking platforms its way has used up and whether it may still choose its moment."""
    physics = field.physics
    best = (None, [])
    todo = []
    seen = {}

    def land(flight, cam, free, broken, path):
        cam = max(cam, flight.apex_centre)
        floor = cam - physics.screen_height / 2.0 - GROUND_BELOW_SCREEN
        for p, timed in flight.landings:
            if id(p) in broken or p.top <= floor or (timed and not free):
                continue
            now_free = p.lasting or (free and not timed)
            now_broken = broken | {id(p)} if p.kind == "breaking" else broken
            states = seen.setdefault((id(p), now_free), [])
            if any(c <= cam and b <= now_broken for c, b in states):
                continue
            states.append((cam, now_broken))
            todo.append((p, cam, now_free, now_broken, path + [p]))

    land(start, camera, True, frozenset(), [])
    while todo:
        p, cam, free, broken, path = todo.pop()
        if best[0] is None or p.top > best[0].top:
            best = (p, path)
        if done(p):
            return p, best[0], path
        land(field.flight_from(p, rules), cam, free, broken, path)
    return None, best[0], best[1]
