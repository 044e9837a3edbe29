#!/usr/bin/env bash
# Renders the application icon (resources/icons/app.svg) into the PNG sizes the hicolor theme wants.
# The PNGs are committed, so building needs no renderer; run this again after changing the drawing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
    exit 1
fi
for size in 16 22 24 32 48 64 128 256; do
    out="$root/packaging/icons/${size}x${size}.png"
    rsvg-convert --width "$size" --height "$size" --format png "$root/resources/icons/app.svg" >"$out"
done
echo "Rendered: $(cd "$root/packaging/icons" && echo *.png)"
