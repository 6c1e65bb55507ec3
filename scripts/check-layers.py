#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on an #include that points the wrong way between the program's parts.

    scripts/check-layers.py [ROOT]

At the top, ui/ and web/ may include facts/ and model/, facts/ may include model/, and
model/ nothing of ours. Inside ui/, each folder may include itself and those after it in
app, window, platform, widgets, zoom; ui/main.cpp, the program's start, any of them. An
include is ours when it names a file of model/ or facts/ (they are included by their
names alone), a file of ui/ by its path from there, or a file beside the one that includes
it. Prints each include that points the wrong way and exits 1 if there is any.
"""

import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
UI_ORDER = ["app", "window", "platform", "widgets", "zoom"]
# What each part may include besides itself.
ALLOWED = {"model": set(), "facts": {"model"}, "web": {"facts", "model"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(path):
    """The part a file of ours belongs to: model, facts, web, or ui/FOLDER (ui/ for main.cpp)."""
    relative = path.relative_to(ROOT).parts
    if relative[0] == "ui":
        return "ui/" + (relative[1] if len(relative) > 2 else "")
    return relative[0]


def may_include(source, target):
    if source == target:
        return True
    if source.startswith("ui/"):
        if target in ("facts", "model") or source == "ui/":
            return True
        if target.startswith("ui/") and target != "ui/":
            return UI_ORDER.index(target[3:]) > UI_ORDER.index(source[3:])
        return False
    return target in ALLOWED.get(source, set())


def resolve(including, name):
    """The file of ours `name` names from `including`, or None for one not ours."""
    for candidate in (including.parent / name, ROOT / "model" / name, ROOT / "facts" / name,
                      ROOT / "ui" / name):
        if candidate.is_file():
            return candidate.resolve()
    return None


def main():
    wrong = []
    sources = [p for part in ("model", "facts", "web", "ui") for p in sorted((ROOT / part).rglob("*"))
               if p.suffix in (".h", ".cpp") and p.is_file()]
    for path in sources:
        source = part_of(path)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target_file = resolve(path, match.group(1))
            if target_file is None:
                continue
            target = part_of(target_file)
            if not may_include(source, target):
                wrong.append(f"{path.relative_to(ROOT)}:{number}: includes {match.group(1)} "
                             f"({target.rstrip('/')}), which {source.rstrip('/')} may not")
    for line in wrong:
        print(f"check-layers: {line}")
    if wrong:
        sys.exit(1)
    print(f"check-layers: {len(sources)} files, every include pointing the right way")


if __name__ == "__main__":
    main()
