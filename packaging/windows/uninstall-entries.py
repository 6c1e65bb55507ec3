#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The "Apps and features" entries of a Wine prefix that have a given name.

    packaging/windows/uninstall-entries.py PREFIX NAME [FIELD ...]

Prints KEY, DisplayVersion, Publisher and DisplayIcon (or KEY and the string values FIELD
...), tab-separated, an entry a line, for the entries in HKLM and HKCU whose DisplayName
is NAME. It reads the registry's files
(after `wineserver --wait`), since `wine reg query` writes Cyrillic as question marks.
"""

import os
import re
import sys


def value(raw):
    """A string value as the .reg file writes it: \\xNNNN escapes, doubled backslashes."""
    text = re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda m: chr(int(m.group(1), 16)), raw)
    return text.replace("\\\\", "\\").replace('\\"', '"')


def main():
    prefix, name = sys.argv[1:3]
    fields = sys.argv[3:] or ["DisplayVersion", "Publisher", "DisplayIcon"]
    key = re.compile(r"\[Software\\\\(?:WOW6432Node\\\\)?Microsoft\\\\Windows\\\\CurrentVersion"
                     r"\\\\Uninstall\\\\([^\]]*)\]")
    for hive, root in (("system.reg", "HKLM"), ("user.reg", "HKCU")):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for section in re.split(r"\n(?=\[)", text):
            m = key.match(section)
            if not m:
                continue
            values = {k: value(v) for k, v in re.findall(r'^"([^"]*)"="(.*)"$', section, re.M)}
            if values.get("DisplayName") == name:
                print(f"{root}\\{m.group(1)}", *(values.get(f, "") for f in fields), sep="\t")


if __name__ == "__main__":
    main()
