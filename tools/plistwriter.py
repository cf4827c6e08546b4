"""Writes XML property lists (dict, list, str, int, float, bool) with a stable key order."""

from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')


def _format_real(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def _write(value, indent, out, sort_keys):
    pad = "    " * indent
    if isinstance(value, bool):
        out.append(pad + ("<true/>" if value else "<false/>"))
    elif isinstance(value, int):
        out.append(pad + "<integer>%d</integer>" % value)
    elif isinstance(value, float):
        out.append(pad + "<real>%s</real>" % _format_real(value))
    elif isinstance(value, str):
        out.append(pad + "<string>%s</string>" % escape(value))
    elif isinstance(value, dict):
        out.append(pad + "<dict>")
        keys = sorted(value) if sort_keys else list(value)
        for key in keys:
            out.append(pad + "    <key>%s</key>" % escape(key))
            _write(value[key], indent + 1, out, sort_keys)
        out.append(pad + "</dict>")
    elif isinstance(value, (list, tuple)):
        out.append(pad + "<array>")
        for item in value:
            _write(item, indent + 1, out, sort_keys)
        out.append(pad + "</array>")
    else:
        raise TypeError("cannot write %r to a property list" % (value,))


def dumps(value, sort_keys=True):
    out = []
    _write(value, 0, out, sort_keys)
    return HEADER + "\n".join(out) + "\n</plist>\n"
