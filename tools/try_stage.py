"""Plays one stage map: every stage of the first level becomes that map, so a run shows it from the
launch on. The map is read from the sources (assets/levels/...), so an edit saved in Tiled shows
without rebuilding the assets; the rest of the game comes from a release build (scripts/play).

    python3 tools/try_stage.py "atmosphere 2/stage3.json" [skyplink options...]

For example, with the game playing itself and a picture after 20 seconds:

    python3 tools/try_stage.py "atmosphere 2/stage3.json" --headless --autopilot --frames 1200 \\
        --screenshot /tmp/stage.png

The map is checked first (tools/check_reachability.py), and the run uses a data folder of its own,
so nothing of the player's saved progress is touched.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.join(ROOT, "build")


def level_one_stages(levels_dir):
    with open(os.path.join(levels_dir, "levels.json"), encoding="utf-8") as f:
        set_size = int(json.load(f)[0].get("set-size", 0))
    return [25] + list(range(1, set_size + 1))


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(sys.argv) >= 2 else 2
    stage_map = os.path.join(ROOT, "assets", "levels", sys.argv[1])
    if not os.path.isfile(stage_map):
        print("try_stage: no map %s" % stage_map, file=sys.stderr)
        return 2
    subprocess.run(["cmake", "--build", BUILD, "--target", "skyplink", "assets"], check=True)

    with tempfile.TemporaryDirectory(prefix="skyplink-stage-") as work:
        assets = os.path.join(work, "assets")
        os.makedirs(assets)
        built = os.path.join(BUILD, "assets")
        for name in os.listdir(built):
            if name != "levels":
                os.symlink(os.path.join(built, name), os.path.join(assets, name))
        levels = os.path.join(assets, "levels")
        shutil.copytree(os.path.join(built, "levels"), levels)
        for stage in level_one_stages(levels):
            shutil.copyfile(stage_map, os.path.join(levels, "atmosphere 1", "stage%d.json" % stage))

        check = [sys.executable, os.path.join(HERE, "check_reachability.py"), levels,
                 "--pictures", os.path.join(built, "w800"),
                 "--project", os.path.join(ROOT, "assets", "levels", "skyplink.tiled-project")]
        if subprocess.run(check).returncode != 0:
            print("try_stage: the map has problems (above); playing it anyway", file=sys.stderr)
        program = os.path.join(BUILD, "host", "desktop", "skyplink")
        data = os.path.join(work, "data")
        return subprocess.run([program, "--assets", assets, "--data-dir", data] + sys.argv[2:]).returncode


if __name__ == "__main__":
    sys.exit(main())
