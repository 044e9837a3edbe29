#!/usr/bin/env bash
# Installs the build folder into a fresh staging folder (DESTDIR) under the package's prefix, /usr,
# for the checks that read the installed tree.
# Usage: stage.sh CMAKE BUILD-DIR STAGE-DIR
set -euo pipefail
cmake=$1 build=$2 stage=$3
rm -rf "$stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr
