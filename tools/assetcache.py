"""Remembers which inputs produced each output, so a rebuild skips outputs whose inputs are unchanged."""

import hashlib
import json
import os


def digest(*parts):
    """A stable hash of texts and bytes, used as the identity of an output's inputs."""
    h = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else str(part).encode("utf-8")
        h.update(len(data).to_bytes(8, "little"))
        h.update(data)
    return h.hexdigest()


class BuildCache:
    def __init__(self, path):
        self.path = path
        self.entries = {}
        if os.path.exists(path):
            try:
                with open(path, encoding="utf-8") as f:
                    self.entries = json.load(f)
            except (OSError, ValueError):
                self.entries = {}

    def fresh(self, output, key):
        """True when output exists and was made from inputs with this key."""
        return self.entries.get(output) == key and os.path.exists(output)

    def record(self, output, key):
        self.entries[output] = key

    def save(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.entries, f, indent=0, sort_keys=True)
        os.replace(tmp, self.path)
