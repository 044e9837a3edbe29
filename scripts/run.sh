#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velt Network Tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt"
"$root/scripts/build.sh" build
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: start it on a virtual one with  xvfb-run -a $0  (package xvfb)." >&2
    exit 1
fi
exec "$root/build/src/app/veltnt" "$@"
