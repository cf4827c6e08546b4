"""Renders our SVG sources to PNG with rsvg-convert.

A source may use the shared definitions (gradients, filters, reusable shapes) of art/common.svg by
referring to them as href="common.svg#id" or url(common.svg#id); before rendering, the definitions
of common.svg are copied into the picture and the references made local, so every file stays a
valid SVG that editors open as it is.
"""

import os
import re
import subprocess

_DEFS = re.compile(r"<defs>(.*?)</defs>", re.S)
_SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
_SIZE = re.compile(r'\bwidth="([0-9.]+)"[^>]*?\bheight="([0-9.]+)"', re.S)


class SvgRenderer:
    def __init__(self, rsvg, common_path):
        self.rsvg = rsvg
        self.common_defs = ""
        if common_path and os.path.exists(common_path):
            with open(common_path, encoding="utf-8") as f:
                match = _DEFS.search(f.read())
            if match:
                self.common_defs = match.group(1)

    def resolve(self, text):
        """The SVG text with the shared definitions inlined."""
        if "common.svg#" not in text:
            return text
        text = text.replace("common.svg#", "#")
        opening = _SVG_OPEN.search(text)
        if not opening:
            raise ValueError("no <svg> element")
        end = opening.end()
        return text[:end] + "<defs>" + self.common_defs + "</defs>" + text[end:]

    def render(self, text, zoom, out_path, size=None):
        """Renders at a zoom factor, or stretched to exactly size = (width, height) pixels."""
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        scale = ["--width", str(size[0]), "--height", str(size[1])] if size else ["--zoom", str(zoom)]
        subprocess.run([self.rsvg] + scale + ["--format", "png", "--output", out_path],
                       input=self.resolve(text).encode("utf-8"), check=True)


def svg_size(text):
    """The (width, height) the SVG declares on its root element, in design points."""
    opening = _SVG_OPEN.search(text)
    match = _SIZE.search(opening.group(0)) if opening else None
    if not match:
        raise ValueError("the <svg> element needs width and height")
    return float(match.group(1)), float(match.group(2))
