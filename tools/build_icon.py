"""Builds the game's icon from its own art: the robot as it waits on the loading screen, standing
on a rounded square of sky.

    build_icon.py ART_DIR OUT_PNG --rsvg RSVG_CONVERT

The icon is 256 x 256 pixels; the desktop program uses it for its window and the install puts it
where desktops look for application icons.
"""

import argparse
import os
import tempfile

from PIL import Image, ImageDraw

import svgrender

SIZE = 256
CORNER_RADIUS = 48
# The robot's height on the icon, in pixels.
ROBOT_HEIGHT = 232
SKY_TOP = (38, 92, 170)
SKY_BOTTOM = (140, 206, 240)


def sky():
    """The rounded square of sky, light at the bottom as the first level's sky is."""
    gradient = Image.new("RGBA", (SIZE, SIZE))
    draw = ImageDraw.Draw(gradient)
    for y in range(SIZE):
        t = y / (SIZE - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))
        draw.line([(0, y), (SIZE - 1, y)], fill=colour + (255,))
    mask = Image.new("L", (SIZE, SIZE), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, SIZE - 1, SIZE - 1], CORNER_RADIUS, fill=255)
    icon = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    icon.paste(gradient, (0, 0), mask)
    return icon


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("art_dir")
    parser.add_argument("out_png")
    parser.add_argument("--rsvg", required=True)
    args = parser.parse_args()

    renderer = svgrender.SvgRenderer(args.rsvg, os.path.join(args.art_dir, "common.svg"))
    with open(os.path.join(args.art_dir, "pictures", "bot-while-preload.svg"), encoding="utf-8") as f:
        text = f.read()
    width, height = svgrender.svg_size(text)
    with tempfile.TemporaryDirectory() as work:
        robot_path = os.path.join(work, "robot.png")
        renderer.render(text, ROBOT_HEIGHT / height, robot_path)
        with Image.open(robot_path) as robot:
            robot = robot.convert("RGBA")
            # Cropped to what it draws, so the robot stands in the middle of the icon.
            robot = robot.crop(robot.getbbox())
            robot.thumbnail((SIZE - 16, SIZE - 16))
            icon = sky()
            icon.alpha_composite(robot, ((SIZE - robot.width) // 2, (SIZE - robot.height) // 2))
    os.makedirs(os.path.dirname(os.path.abspath(args.out_png)), exist_ok=True)
    icon.save(args.out_png, optimize=True)


if __name__ == "__main__":
    main()
