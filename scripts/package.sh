#!/usr/bin/env bash
# Builds the Debian package of Velt Network Tools (CPack) and checks it with lintian; fails on any
# lintian error. Install it with  apt install ./<build-dir>/velt-network-tools_<version>_<arch>.deb
# Usage: scripts/package.sh [build-dir]    (default: build, the folder scripts/run.sh uses)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt" "$root/scripts/packages-package.txt"
"$root/scripts/build.sh" "$dir"
cd "$root/$dir"
rm -f velt-network-tools_*.deb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cpack -G DEB >"$log" 2>&1; then
    cat "$log" >&2
    echo "Making the package failed (see above)." >&2
    exit 1
fi
deb=$(echo velt-network-tools_*.deb)
if [[ ! -f "$deb" ]]; then
    cat "$log" >&2
    echo "CPack made no velt-network-tools package (see above)." >&2
    exit 1
fi
echo "Package: $root/$dir/$deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends
# Lintian: every tag it finds is shown (information ones too); errors fail the run.
lintian --display-info --fail-on error "$deb" && status=0 || status=$?
if [[ $status -ne 0 ]]; then
    echo "lintian found errors in $deb (see above)." >&2
    exit 1
fi
echo "lintian: no errors. Install with:  apt install $root/$dir/$deb"
