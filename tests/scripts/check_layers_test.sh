#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_layers_test.sh SCRIPT: scripts/check-layers.py passes a small tree whose
# includes all point the right way, and fails, naming the file and the line, on each kind
# of include that points the wrong way.
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The tree: model, facts, web and the five folders of ui, each file including what it may.
make_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"/{model,facts,web} "$work/tree/ui"/{app,window,platform/linux,widgets,zoom}
    cd "$work/tree" || exit 1
    printf '#pragma once\n' >model/geometry.h
    printf '#include "geometry.h"\n' >model/puzzle.cpp
    printf '#pragma once\n#include "geometry.h"\n' >facts/layout.h
    printf '#include "layout.h"\n#include "geometry.h"\n' >web/exercise.cpp
    printf '#pragma once\n' >ui/zoom/scale.h
    printf '#pragma once\n#include "zoom/scale.h"\n' >ui/widgets/cellbox.h
    printf '#pragma once\n' >ui/platform/console.h
    printf '#include "platform/console.h"\n#include "widgets/cellbox.h"\n' >ui/platform/linux/console.cpp
    printf '#pragma once\n#include "widgets/cellbox.h"\n#include "layout.h"\n' >ui/window/mainwindow.h
    printf '#include "window/mainwindow.h"\n#include "platform/console.h"\n' >ui/app/application.cpp
    printf '#include "app/application.cpp"\n' >ui/main.cpp
    cd - >/dev/null || exit 1
}

make_tree
if ! output=$(/usr/bin/python3 "$script" "$work/tree" 2>&1); then
    echo "FAIL: a tree whose includes point the right way was refused:"; echo "$output"; failed=1
fi

# [file, the include added at its top, what the check must name]
cases=(
    "model/puzzle.cpp|layout.h|model/puzzle.cpp:1: includes layout.h (facts), which model may not"
    "facts/layout.h|window/mainwindow.h|facts/layout.h:1: includes window/mainwindow.h (ui/window), which facts may not"
    "web/exercise.cpp|widgets/cellbox.h|web/exercise.cpp:1: includes widgets/cellbox.h (ui/widgets), which web may not"
    "ui/zoom/scale.h|widgets/cellbox.h|ui/zoom/scale.h:1: includes widgets/cellbox.h (ui/widgets), which ui/zoom may not"
    "ui/widgets/cellbox.h|platform/console.h|ui/widgets/cellbox.h:1: includes platform/console.h (ui/platform), which ui/widgets may not"
    "ui/platform/linux/console.cpp|window/mainwindow.h|ui/platform/linux/console.cpp:1: includes window/mainwindow.h (ui/window), which ui/platform may not"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file include expected <<<"$entry"
    make_tree
    sed -i "1i #include \"$include\"" "$work/tree/$file"
    if output=$(/usr/bin/python3 "$script" "$work/tree" 2>&1); then
        echo "FAIL: $file including $include passed"; failed=1
    elif ! grep -qF "check-layers: $expected" <<<"$output"; then
        echo "FAIL: $file including $include: expected \"$expected\", got:"; echo "$output"; failed=1
    fi
done
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
