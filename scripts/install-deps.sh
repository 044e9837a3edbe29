#!/usr/bin/env bash
# Installs the Debian packages named in the given list files that are not installed yet.
# Usage: scripts/install-deps.sh scripts/packages-build.txt [scripts/packages-test.txt ...]
set -euo pipefail

want=()
for list in "$@"; do
    while read -r pkg _; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            want+=("$pkg")
        fi
    done <"$list"
done

[[ ${#want[@]} -eq 0 ]] && exit 0

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${want[*]} -- run this as root or install sudo." >&2
        exit 1
    fi
    sudo_cmd=(sudo env DEBIAN_FRONTEND=noninteractive)
fi

echo "Installing Debian packages: ${want[*]}"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq &&
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${want[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Installing the packages failed (see above)." >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
