#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's larger sizes, colour-sequence-{48,64,128,256}.png, from its source
# colour-sequence.svg. The 32 px window icon is pixel art made by hand (an 8-bit indexed
# PNG with one transparent colour) and is never rendered. The PNGs are committed: run this
# after changing the drawing. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null ||
    { echo "render-icons: rsvg-convert is missing (Debian package librsvg2-bin)" >&2; exit 1; }
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "colour-sequence-$size.png" \
        colour-sequence.svg
done
