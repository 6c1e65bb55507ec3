# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's names and launchers, packaging/names.txt, for the scripts that ship it."""

from pathlib import Path

FILE = Path(__file__).resolve().with_name("names.txt")


def names():
    """KEY -> value, as names.txt has them."""
    table = {}
    for line in FILE.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            key, _, value = line.partition("=")
            table[key] = value
    return table


def following(name, label):
    """A launcher's label after the program's name, as a Windows entry has it: "NAME – label",
    the label's first letter small."""
    return f"{name} – {label[:1].lower()}{label[1:]}"
