"""The climb model on small fields, each showing one way a stage can look climbable and not be."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

from climb_model import BEGINNER, EXPERT, Body, Enemy, Field, Physics, Platform, climb  # noqa: E402

with open(os.path.join(TOOLS, "..", "assets", "levels", "physics_bodies.json"), encoding="utf-8") as f:
    BODY = Body(json.load(f)["bot"])


def static(x, top, kind="static", velocity=290.0, motion=""):
    return Platform(x, x + 170.0, top, velocity, kind, motion, "%s at %g" % (kind, top))


def reaches(platforms, goal, enemies=(), rules=EXPERT):
    """Whether the bot, bouncing from a full-width floor at 0, comes down on `goal`."""
    floor = Platform(0.0, 800.0, 0.0, 290.0, "static", label="floor")
    field = Field(platforms + [floor], list(enemies), Physics(), BODY)
    found, _, _ = climb(field, rules, field.flight_from(floor, rules), 74.0, lambda p: p is goal)
    return found is goal


class ClimbTest(unittest.TestCase):
    def test_cases(self):
        goal = static(300.0, 700.0)
        top = static(300.0, 1100.0)
        passing = static(0.0, 350.0, "moving", motion="pass")
        passing.x1 = 800.0
        passing_high = static(0.0, 1000.0, "moving", motion="pass")
        passing_high.x1 = 800.0
        cases = [
            ("a step within a bounce", [static(300.0, 350.0), goal], goal, [], True),
            ("a gap higher than a bounce", [goal], goal, [], False),
            # Coming down on the goal means crossing the spikes just above it first.
            ("spikes over the only step", [static(300.0, 350.0), goal,
                                           Platform(250.0, 520.0, 710.0, 290.0, "spiky", label="spikes")], goal, [], False),
            ("spikes beside the only step", [static(300.0, 350.0), goal,
                                             Platform(500.0, 770.0, 710.0, 290.0, "spiky", label="spikes")], goal, [], True),
            # A breaking step holds one bounce: the passing platform above it needs a wait.
            ("a wait on a breaking step", [static(300.0, 350.0, "breaking"), passing_high, top], top, [], False),
            ("a wait on a lasting step", [static(300.0, 350.0), static(300.0, 700.0), passing_high, top], top, [], True),
            ("two passing platforms with no step between", [passing, static(300.0, 700.0, "moving", motion="pass")],
             None, [], False),
            ("an enemy standing over the step", [static(300.0, 350.0), goal], goal,
             [Enemy(280.0, 490.0, 720.0, 900.0, False, "enemy")], False),
            ("an enemy crossing beside the step", [static(300.0, 350.0), goal], goal,
             [Enemy(-117.0, 917.0, 720.0, 793.0, True, "enemy", 117.0)], True),
        ]
        for name, platforms, target, enemies, expected in cases:
            with self.subTest(name):
                target = target or platforms[-1]
                self.assertEqual(reaches(platforms, target, enemies), expected)

    def test_a_spring_too_strong_throws_the_bot_off_the_screen(self):
        for velocity, expected in ((400.0, True), (520.0, False)):
            with self.subTest(velocity=velocity):
                goal = static(500.0, 650.0)
                self.assertEqual(reaches([static(300.0, 200.0, "jumpy", velocity), goal], goal), expected)

    def test_a_beginner_cannot_come_down_between_higher_steps(self):
        # The goal lies under three steps a beginner cannot reach but would land on.
        goal = static(104.0, 1172.0)
        shade = [Platform(10.0, 180.0, 1355.0, 290.0, "static"), Platform(128.0, 298.0, 1428.0, 290.0, "static"),
                 Platform(228.0, 468.0, 1340.0, 290.0, "static")]
        start = Platform(162.0, 402.0, 1017.0, 290.0, "static")
        for rules, expected in ((EXPERT, True), (BEGINNER, False)):
            with self.subTest(rules.name):
                field = Field([goal, start] + shade, [], Physics(), BODY)
                found, _, _ = climb(field, rules, field.flight_from(start, rules), 1091.0, lambda p: p is goal)
                self.assertEqual(found is goal, expected)


class FieldVerdictTest(unittest.TestCase):
    def verdict(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            f.write(text)
        try:
            return subprocess.run([sys.executable, os.path.join(TOOLS, "field_verdict.py"), f.name],
                                  capture_output=True, text=True)
        finally:
            os.unlink(f.name)

    def field(self, platforms, **changes):
        run = {"run": 1, "end": "gave up", "width": 800, "height": 1420, "screenBottom": 0, "gravity": 98,
               "physicsSpeed": 4.2, "tiltSpeed": 2500, "powerUp": 0, "bot": {"x": 400, "y": 574, "vy": 290},
               "platforms": platforms, "enemies": []}
        run.update(changes)
        return json.dumps(run) + "\n"

    def test_tells_whether_a_platform_above_was_in_reach(self):
        near = {"type": "static", "x": 300, "y": 820, "width": 170, "height": 30, "vx": 0, "vy": 0, "hitVelocity": 290}
        far = dict(near, y=1400)
        for platforms, expected in (([near], "reachable above: in one bounce a static platform at x 300, y 850"),
                                    ([far], "none reachable above")):
            with self.subTest(expected):
                result = self.verdict(self.field(platforms))
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertIn(expected, result.stdout)

    def test_a_broken_dump_is_told_not_crashed_on(self):
        for text in ("{not json\n", "[1, 2]\n", self.field([{"type": "static"}]), self.field([], bot="here")):
            with self.subTest(text[:30]):
                result = self.verdict(text)
                self.assertEqual(result.returncode, 1)
                self.assertIn("not a play field", result.stdout)
                self.assertNotIn("Traceback", result.stderr)

    def test_rules_other_than_the_map_checkers_fail(self):
        result = self.verdict(self.field([], gravity=50))
        self.assertEqual(result.returncode, 1)
        self.assertIn("gravity is 50 in the game", result.stdout)


if __name__ == "__main__":
    unittest.main()
