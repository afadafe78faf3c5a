#!/usr/bin/env python3
"""Formats the game's JSON files (scenes, templates, clips, ...) in one layout.

    tools/format_json.py             rewrites every content/**/*.json that differs
    tools/format_json.py --check     prints each file that differs; exit status 1 if any
    tools/format_json.py FILE...     only these files (with or without --check)

The layout: a value that fits on its line (WIDTH columns with its indent) is written on one
line, `{"a": 1, "b": [1, 2]}`. One that does not is broken:
- an object keeps its entries in the file's order; entries that fit are packed onto the
  first line and onto continuation lines one column in; an entry whose value is broken
  starts a line of its own, except when it is the last entry and nothing before it broke
  (so `{"name": "Props", "children": [` keeps its children below it);
- a list of plain values (numbers, texts) is filled line by line; any other list has one
  element per line, two columns in from the line that opened it, and the closing bracket on
  a line of its own under that line.
So a scene object without children is one line where it fits, and the objects of a group
are one per line. Numbers are kept as written (3.0 stays 3.0). Duplicate keys, NaN and
trailing text are errors. Standard library only; the same input always gives the same text.
"""
import json
import sys
from pathlib import Path

WIDTH = 150
ROOT = Path(__file__).resolve().parent.parent


class Number(str):
    """A number token exactly as the file wrote it."""


class FormatError(Exception):
    pass


def _pairs(pairs):
    seen = set()
    for k, _ in pairs:
        if k in seen:
            raise FormatError('duplicate key "%s"' % k)
        seen.add(k)
    return dict(pairs)


def _constant(name):
    raise FormatError("%s is not JSON" % name)


def parse(text):
    try:
        return json.loads(text, object_pairs_hook=_pairs, parse_float=Number,
                          parse_int=Number, parse_constant=_constant)
    except json.JSONDecodeError as e:
        raise FormatError("not valid JSON at line %d, column %d" % (e.lineno, e.colno))


def scalar(v):
    if isinstance(v, Number):
        return str(v)
    return json.dumps(v, ensure_ascii=False)


def compact(v):
    if isinstance(v, dict):
        return "{" + ", ".join(scalar(k) + ": " + compact(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(compact(x) for x in v) + "]"
    return scalar(v)


def fmt(v, col, line_start, tail, element=True):
    """The text of v starting at column col, on a line that began at line_start; `tail` is
    the number of characters that follow v on its last line (closers and a comma). An
    element (of a list, or the file itself) packs a broken object's entries; the object
    value of an entry gets one entry per line instead."""
    one = compact(v)
    if not isinstance(v, (dict, list)) or not v or col + len(one) + tail <= WIDTH:
        return one
    if isinstance(v, list):
        return fmt_list(v, line_start)
    if element:
        return fmt_packed(v, col, tail)
    return fmt_entries(v, line_start)


def fmt_list(v, line_start):
    inner = line_start + 2
    pad = "\n" + " " * inner
    if all(not isinstance(x, (dict, list)) for x in v):
        lines, cur = [], ""
        for i, x in enumerate(v):
            item = scalar(x) + ("," if i + 1 < len(v) else "")
            if cur and inner + len(cur) + 1 + len(item) > WIDTH:
                lines.append(cur)
                cur = item
            else:
                cur = cur + " " + item if cur else item
        lines.append(cur)
        return "[" + pad + pad.join(lines) + "\n" + " " * line_start + "]"
    items = [fmt(x, inner, inner, 1) for x in v]
    return "[" + pad + ("," + pad).join(items) + "\n" + " " * line_start + "]"


def fmt_entries(v, line_start):
    inner = line_start + 2
    pad = "\n" + " " * inner
    items = []
    for i, (k, x) in enumerate(v.items()):
        head = scalar(k) + ": "
        items.append(head + fmt(x, inner + len(head), inner, 1, element=False))
    return "{" + pad + ("," + pad).join(items) + "\n" + " " * line_start + "}"


def fmt_packed(v, col, tail):
    keys = list(v)
    cont = col + 1  # where the continuation lines of the object start
    out = "{"
    line_start, cur = col, col + 1  # where the current line began, where its text ends
    fresh = True  # nothing yet on the current line after the brace or the indent
    first_line = True
    for i, k in enumerate(keys):
        last = i + 1 == len(keys)
        end = (1 + tail) if last else 1  # "}" and what follows, or ","
        head = scalar(k) + ": "
        whole = head + compact(v[k])
        sep = "" if fresh else " "
        broken = False
        if cur + len(sep) + len(whole) + end <= WIDTH:
            out += sep + whole
            cur += len(sep) + len(whole)
        elif cont + len(whole) + end <= WIDTH:
            out += "\n" + " " * cont + whole
            line_start, cur, first_line = cont, cont + len(whole), False
        else:
            # A value that breaks: after the first line's entries only when it is the last.
            keep = last and first_line and cur + len(sep) + len(head) + 1 <= WIDTH
            if not keep and not fresh:
                out += "\n" + " " * cont
                line_start, cur, sep, first_line = cont, cont, "", False
            body = fmt(v[k], cur + len(sep) + len(head), line_start, end, element=False)
            out += sep + head + body
            cur = len(body.rsplit("\n", 1)[-1])
            broken = True
        fresh = False
        if not last:
            out += ","
            cur += 1
            if broken:
                # After a broken value the next entry starts a line of its own.
                out += "\n" + " " * cont
                line_start, cur, fresh, first_line = cont, cont, True, False
    return out + "}"


def format_text(text):
    return fmt(parse(text), 0, 0, 0) + "\n"


def content_files():
    return sorted(p for p in (ROOT / "content").rglob("*.json") if p.is_file())


def main(argv):
    check = "--check" in argv
    names = [a for a in argv if a != "--check"]
    if any(a.startswith("-") for a in names):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    files = [Path(a) for a in names] if names else content_files()
    differing, failed = [], False
    for f in files:
        try:
            text = f.read_text(encoding="utf-8")
            want = format_text(text)
        except (OSError, UnicodeDecodeError, FormatError) as e:
            print("format_json: %s: %s" % (f, e), file=sys.stderr)
            failed = True
            continue
        if text == want:
            continue
        differing.append(f)
        if not check:
            f.write_text(want, encoding="utf-8")
    for f in differing:
        try:
            shown = f.resolve().relative_to(ROOT)
        except ValueError:
            shown = f
        print(("format_json: %s is not formatted (tools/format_json.py fixes it)" if check
               else "format_json: formatted %s") % shown)
    if failed:
        return 2
    return 1 if check and differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
