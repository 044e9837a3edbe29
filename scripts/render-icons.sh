#!/usr/bin/env bash
# Renders the drawings in resources/icons/*.svg into the PNG sizes they are shown at, and writes
# resources/icons.qrc to list them:
#   - the window's own icons, at their size on screen and at twice that (for a display scaled
#     by two), into resources/icons/rendered/NAME/WxH.png;
#   - the application icon, in the sizes the hicolor theme wants, into packaging/icons (the package
#     installs them; the window uses them too).
# The window shows PNGs rather than the drawings themselves because a drawing is parsed for every
# icon made from it and rendered for every size asked: most of a second's tenth at start.
# The PNGs are committed, so building needs no renderer; run this again after changing a drawing
# or the size an icon is shown at.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
    exit 1
fi
icons=$root/resources/icons
rendered=$icons/rendered

# NAME pattern and the sizes (width x height) it is shown at; each is rendered at twice that too.
sizes_of() {
    case $1 in
    tb_*) echo 24x24 ;;                              # the tool bar's buttons
    lat[0-9][0-9] | dns_*) echo 16x16 ;;             # the rows of the result lists
    btn_managehosts | btn_save | btn_exit) echo 26x26 ;; # 32-pixel picture buttons
    btn_gettime | btn_getqod) echo 28x28 ;;          # 34-pixel picture buttons
    logo) echo 38x38 ;;
    banner) echo 300x36 ;;
    app) ;;                                          # from the hicolor sizes below
    *) echo "no size for icon $1: add it to $0" >&2; exit 1 ;;
    esac
}

rm -rf "$rendered"
for svg in "$icons"/*.svg; do
    name=$(basename "$svg" .svg)
    for size in $(sizes_of "$name"); do
        w=${size%x*} h=${size#*x}
        mkdir -p "$rendered/$name"
        for scale in 1 2; do
            rsvg-convert --width $((w * scale)) --height $((h * scale)) --format png "$svg" \
                >"$rendered/$name/$((w * scale))x$((h * scale)).png"
        done
    done
done
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png "$icons/app.svg" >"$root/packaging/icons/${size}x${size}.png"
done

{
    echo '<RCC>'
    echo '  <qresource prefix="/icons">'
    (cd "$rendered" && find . -name '*.png' | sed 's|^\./||' | sort) | while read -r file; do
        echo "    <file alias=\"$file\">icons/rendered/$file</file>"
    done
    # The window's icon: the hicolor sizes up to 128 (a window manager asks no bigger).
    for size in 16 22 24 32 48 64 128; do
        echo "    <file alias=\"app/${size}x${size}.png\">../packaging/icons/${size}x${size}.png</file>"
    done
    echo '  </qresource>'
    echo '</RCC>'
} >"$root/resources/icons.qrc"
echo "Rendered $(find "$rendered" -name '*.png' | wc -l) icons into $rendered and the application icon into packaging/icons"
