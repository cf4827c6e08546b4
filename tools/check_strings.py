"""Checks that every language's string table is whole and can be drawn.

    check_strings.py LOCAL_DIR FONT [--expect-failure]

LOCAL_DIR holds strings-en.plist and one strings-<code>.plist per language. Each table must be a
dictionary of texts with exactly the keys of the English table; each text must carry the same
format markers ("%s", "%d", ...) in the same order as its English text, and every character must be
a glyph of FONT (a TrueType file; its character map decides). With --expect-failure every table but
the English one must be rejected, which is how the check proves it still catches each fault.
"""

import argparse
import glob
import os
import plistlib
import re
import struct
import sys

MARKER = re.compile(r"%[-+ #0-9.]*[a-zA-Z%]")


def read_character_map(font_path):
    """The code points the font's Unicode character map gives a glyph (formats 4 and 12)."""
    with open(font_path, "rb") as f:
        data = f.read()
    tables = {}
    count = struct.unpack_from(">H", data, 4)[0]
    for i in range(count):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag] = offset
    cmap = tables[b"cmap"]
    covered = set()
    subtables = struct.unpack_from(">H", data, cmap + 2)[0]
    for i in range(subtables):
        platform, encoding, offset = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
            continue
        start = cmap + offset
        form = struct.unpack_from(">H", data, start)[0]
        if form == 4:
            covered |= read_format4(data, start)
        elif form == 12:
            covered |= read_format12(data, start)
    return covered


def read_format4(data, start):
    segments = struct.unpack_from(">H", data, start + 6)[0] // 2
    ends = struct.unpack_from(">%dH" % segments, data, start + 14)
    starts = struct.unpack_from(">%dH" % segments, data, start + 16 + 2 * segments)
    deltas = struct.unpack_from(">%dh" % segments, data, start + 16 + 4 * segments)
    range_at = start + 16 + 6 * segments
    ranges = struct.unpack_from(">%dH" % segments, data, range_at)
    covered = set()
    for i in range(segments):
        for code in range(starts[i], ends[i] + 1):
            if code == 0xFFFF:
                continue
            if ranges[i] == 0:
                glyph = (code + deltas[i]) & 0xFFFF
            else:
                at = range_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                glyph = struct.unpack_from(">H", data, at)[0]
                glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
            if glyph:
                covered.add(code)
    return covered


def read_format12(data, start):
    groups = struct.unpack_from(">I", data, start + 12)[0]
    covered = set()
    for i in range(groups):
        first, last, glyph = struct.unpack_from(">III", data, start + 16 + 12 * i)
        covered |= {code for code in range(first, last + 1) if glyph + code - first}
    return covered


def load_table(path):
    try:
        with open(path, "rb") as f:
            table = plistlib.load(f)
    except Exception as error:  # any broken file is a finding, not a crash of the check
        return None, ["does not read as a property list (%s)" % error]
    if not isinstance(table, dict):
        return None, ["is not a dictionary"]
    return table, []


def check_table(table, english, glyphs):
    errors = []
    for key in sorted(set(english) - set(table)):
        errors.append("lacks the key %r" % key)
    for key in sorted(set(table) - set(english)):
        errors.append("has the key %r, which English has not" % key)
    for key in sorted(set(table) & set(english)):
        text = table[key]
        if not isinstance(text, str) or not text:
            errors.append("%s: is not a text" % key)
            continue
        if MARKER.findall(text) != MARKER.findall(english[key]):
            errors.append("%s: markers %s, English has %s" % (key, MARKER.findall(text), MARKER.findall(english[key])))
        missing = sorted({c for c in text if ord(c) not in glyphs})
        if missing:
            errors.append("%s: no glyph for %s" % (key, ", ".join("U+%04X %r" % (ord(c), c) for c in missing)))
    return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("local_dir")
    parser.add_argument("font")
    parser.add_argument("--expect-failure", action="store_true")
    args = parser.parse_args()

    glyphs = read_character_map(args.font)
    english, errors = load_table(os.path.join(args.local_dir, "strings-en.plist"))
    if english is None:
        print("strings-en.plist " + errors[0])
        return 1
    findings = {"en": check_table(english, english, glyphs)}
    for path in sorted(glob.glob(os.path.join(args.local_dir, "strings-*.plist"))):
        code = os.path.basename(path)[len("strings-"):-len(".plist")]
        if code == "en":
            continue
        table, errors = load_table(path)
        findings[code] = errors if table is None else check_table(table, english, glyphs)

    for code, errors in findings.items():
        for error in errors:
            print("strings-%s.plist: %s" % (code, error))
    if args.expect_failure:
        passed = [code for code, errors in findings.items() if code != "en" and not errors]
        if findings["en"] or passed or len(findings) < 2:
            print("expected every table but English to be rejected; passed: %s" % (passed or findings["en"]))
            return 1
        return 0
    print("%d languages checked" % len(findings))
    return 1 if any(findings.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
