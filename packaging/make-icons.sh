#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG with rsvg-convert (Debian's
# librsvg2-bin, needed only to refresh them). The PNGs are committed, so a
# build needs no SVG renderer. Run again after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" io.github.corvane.Corvane.svg -o "io.github.corvane.Corvane-$size.png"
done
