#!/usr/bin/env python3
"""Fails when an #include under src/ goes against the direction of the layers.

The layers, lowest first (docs/architecture.md):

    platform <- state <- services <- level <- missions, menus

A folder may include itself and the layers below it; missions and menus do not include each
other. Inside platform/ the modules include each other freely. Inside missions/ the parts
follow their own order: common, cutscenes <- destruction, movers <- drill, rock, stones, combat <-
excavator (parts of one rank do not include each other); files directly in missions/ (its registration) may
include every part. src/modules.cpp registers everything and may include anything; app/,
tests/, bench/ and tools/ are not checked.

The game layers reach SDL, GL, Bullet, SQLite, OpenSSL, Detour/Recast and stb only through
platform/ headers, and never a platform module's internal/ headers. Of the crypto module they
include only platform/crypto/content_cipher.h (the building blocks are for its tests and tools).

Every offending include is printed as file:line; the exit status is 1 when there is one.
  tools/check_includes.py [ROOT]       check ROOT/src (the checkout by default)
  tools/check_includes.py --self-test  check that the rules catch what they should
"""

import os
import re
import sys
import tempfile

LAYERS = {"platform": 0, "state": 1, "services": 2, "level": 3, "missions": 4, "menus": 4}
MISSION_PARTS = {"common": 0, "cutscenes": 0, "destruction": 1, "movers": 1, "drill": 2, "rock": 2,
                 "stones": 2, "combat": 2, "excavator": 3}
ANYTHING = {"modules.cpp"}  # files directly in src/ that may include every layer

THIRD_PARTY = re.compile(
    r"^(SDL|SDL2/|GL/|GLES|EGL/|epoxy/|bt[A-Z]|Bullet|LinearMath/|sqlite3|openssl/|Detour|Recast"
    r"|stb_)"
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
CRYPTO_FACE = "platform/crypto/content_cipher.h"  # the one crypto header game code includes


def place(rel):
    """(layer, mission part) of a path relative to src/; part is None outside missions/,
    "" for files directly in missions/; layer is None for files directly in src/."""
    parts = rel.split("/")
    if len(parts) == 1:
        return None, None
    layer = parts[0]
    part = None
    if layer == "missions":
        part = parts[1] if len(parts) > 2 else ""
    return layer, part


def resolve(src, path, target):
    """The included file relative to src/, or None when it is not a file of the tree."""
    for candidate in (os.path.join(src, target), os.path.join(src, os.path.dirname(path), target)):
        if os.path.isfile(candidate):
            rel = os.path.relpath(os.path.normpath(candidate), src)
            if not rel.startswith(".."):
                return rel.replace(os.sep, "/")
    return None


def judge(path, target, included):
    """Why `path` (relative to src/) may not include `target`, or None when it may."""
    layer, part = place(path)
    if layer is None:
        return None if path in ANYTHING else f"{path} is in no layer"
    if layer not in LAYERS:
        return f"the folder {layer}/ is in no layer (add it to tools/check_includes.py)"
    game = layer != "platform"
    if game and THIRD_PARTY.match(target):
        return f"{layer} reaches {target} only through platform/ headers"
    if included is None:
        return None
    to_layer, to_part = place(included)
    if to_layer is None or to_layer not in LAYERS:
        return f"{included} is in no layer"
    if game and to_layer == "platform" and "/internal/" in included:
        return f"{included} is internal to its platform module"
    if game and included.startswith("platform/crypto/") and included != CRYPTO_FACE:
        return f"game code reaches the crypto module through {CRYPTO_FACE} only"
    if to_layer != layer:
        if LAYERS[to_layer] < LAYERS[layer]:
            return None
        return f"{layer} may not include {to_layer} ({to_layer} is not below {layer})"
    if layer != "missions" or part == "" or to_part == part:
        return None
    if part not in MISSION_PARTS:
        return f"missions/{part}/ has no place in the missions' order"
    if to_part == "":
        return f"missions/{part} may not include the missions' registration"
    if to_part not in MISSION_PARTS:
        return f"missions/{to_part}/ has no place in the missions' order"
    if MISSION_PARTS[to_part] < MISSION_PARTS[part]:
        return None
    return f"missions/{part} may not include missions/{to_part} (not below it)"


def check(root):
    src = os.path.join(root, "src")
    bad = []
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            full = os.path.join(dirpath, name)
            path = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    included = resolve(src, path, target) if m.group(1) == '"' else None
                    why = judge(path, target, included)
                    if why:
                        close = ">" if m.group(1) == "<" else '"'
                        shown = f"#include {m.group(1)}{target}{close}"
                        bad.append((path, number, f"src/{path}:{number}: {shown}: {why}"))
    return [line for _, _, line in sorted(bad)]


def self_test():
    tree = {
        "modules.cpp": '#include "menus/m.h"\n',
        "platform/engine/e.h": "#include <vector>\n",
        "platform/physics/internal/w.h": "#include <btBulletDynamicsCommon.h>\n",
        "platform/physics/p.h": '#include "platform/engine/e.h"\n#include "internal/w.h"\n',
        "platform/ui/u.h": '#include "platform/physics/p.h"\n#include "state/s.h"\n',
        "platform/crypto/content_cipher.h": '#include "platform/crypto/base64.h"\n',
        "platform/crypto/base64.h": "#include <string>\n",
        "state/s.h": '#include "platform/engine/e.h"\n',
        "services/v.h": '#include "state/s.h"\n#include "platform/crypto/content_cipher.h"\n'
        '#include "platform/crypto/base64.h"\n',
        "level/l.h": '#include "services/v.h"\n#include "missions/common/c.h"\n'
        "#include <SDL.h>\n",
        "level/l.cpp": '#include "l.h"\n#include "platform/physics/internal/w.h"\n',
        "missions/common/c.h": '#include "level/l.h"\n#include "missions/drill/d.h"\n',
        "missions/destruction/x.h": '#include "missions/common/c.h"\n',
        "missions/drill/d.h": '#include "missions/destruction/x.h"\n#include "missions/rock/r.h"\n',
        "missions/rock/r.h": '#include "missions/drill/d.h"\n',
        "missions/stones/s.h": '#include "../excavator/g.h"\n',
        "missions/excavator/g.h": '#include "missions/stones/s.h"\n#include "menus/m.h"\n',
        "missions/module.cpp": '#include "missions/excavator/g.h"\n',
        "menus/m.h": '#include "level/l.h"\n#include <sqlite3.h>\n',
        "tanks/t.h": '#include "level/l.h"\n',
    }
    expected = [
        "src/level/l.cpp:2:",  # a platform module's internal header
        "src/level/l.h:2:",  # level -> missions
        "src/level/l.h:3:",  # SDL in a game layer
        "src/menus/m.h:2:",  # SQLite in a game layer
        "src/missions/common/c.h:2:",  # common -> drill
        "src/missions/drill/d.h:2:",  # drill -> rock (siblings)
        "src/missions/excavator/g.h:2:",  # missions -> menus
        "src/missions/rock/r.h:1:",  # rock -> drill (siblings)
        "src/missions/stones/s.h:1:",  # stones -> excavator, written relative
        "src/platform/ui/u.h:2:",  # platform -> state
        "src/services/v.h:3:",  # a crypto building block, not the content cipher's header
        "src/tanks/t.h:1:",  # a folder in no layer
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            full = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        found = check(root)
    got = [line[: line.index(":", line.index(":") + 1) + 1] for line in found]
    if got != expected:
        print("check_includes self-test: expected offences at", *expected, sep="\n  ")
        print("found:", *found, sep="\n  ")
        return 1
    print(f"check_includes self-test: the {len(expected)} planted offences are found, no others")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    bad = check(os.path.abspath(root))
    for line in bad:
        print(line)
    if bad:
        print(f"check_includes: {len(bad)} includes against the layers", file=sys.stderr)
        return 1
    print("check_includes: every include under src/ follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
