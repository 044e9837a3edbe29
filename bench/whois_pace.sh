#!/bin/sh
# The window under a whois answer of 256 MB at full speed: the longest pause of its event loop (the
# longest gap of a 10 ms timer), against the 50 ms it promises. Exits non-zero above that. Needs
# root (the flood server takes port 43 in a network namespace of the benchmark's own).
#
#   bench/whois_pace.sh [BUILD_DIR] [MEGABYTES]    (defaults: build, 256)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target whois_pace_bench >/dev/null
runtime=$(mktemp -d /tmp/velt-whois-pace.XXXXXX)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" "$build/bench/whois_pace_bench" "${2:-256}"
