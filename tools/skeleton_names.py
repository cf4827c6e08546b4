"""Reads the names a compiled skeleton (.skel, docs/skeleton-format.md) defines: bones, slots, skins
with their attachments, events and animations. Used by the asset checks."""

import struct


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("file ends early")
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def f32(self):
        return struct.unpack("<f", self.take(4))[0]

    def string(self):
        return self.take(self.u16()).decode("utf-8")

    def curve(self):
        if self.u8() == 2:
            self.take(16)


def read(path):
    with open(path, "rb") as f:
        r = Reader(f.read())
    if r.take(4) != b"SKYB" or r.u16() != 1:
        raise ValueError("not a skeleton file of version 1")
    r.u16()
    names = {"name": r.string(), "bones": [], "slots": [], "skins": {}, "events": [], "animations": []}
    for _ in range(r.u16()):
        names["bones"].append(r.string())
        r.take(2 + 6 * 4)
    for _ in range(r.u16()):
        names["slots"].append(r.string())
        r.take(2 + 4)
        r.string()
    for _ in range(r.u16()):
        skin = r.string()
        entries = []
        for _ in range(r.u16()):
            slot = r.u16()
            attachment = r.string()
            kind = r.u8()
            if kind == 0:
                r.string()
                r.take(7 * 4 + 4)
            else:
                r.take(8 * r.u16())
            entries.append((names["slots"][slot], attachment, kind))
        names["skins"][skin] = entries
    for _ in range(r.u16()):
        names["events"].append(r.string())
    for _ in range(r.u16()):
        names["animations"].append(r.string())
        r.f32()
        for _ in range(r.u16()):
            r.take(3)
            for _ in range(r.u16()):
                r.take(12)
                r.curve()
        for _ in range(r.u16()):
            r.take(2)
            kind = r.u8()
            for _ in range(r.u16()):
                r.take(4)
                if kind == 0:
                    r.string()
                else:
                    r.take(4)
                    r.curve()
        for _ in range(r.u16()):
            r.take(6)
    if r.pos != len(r.data):
        raise ValueError("trailing bytes")
    return names
