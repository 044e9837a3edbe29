#!/usr/bin/env bash
# The staged install holds exactly the expected files, the installed command line runs from there,
# and the desktop entry's program and icon are where it says.
# Usage: check_files.sh STAGE-DIR EXPECTED-LIST APP-ID TITLE
set -uo pipefail
stage=$1 list=$2 appid=$3 title=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

expected=$(grep -v '^#' "$list" | sed "s/@APP_ID@/$appid/g" | sort)
found=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | sort)
if ! diff -u <(echo "$expected") <(echo "$found") --label expected --label installed; then
    fail "the installed files differ from $list (- missing, + unexpected)"
fi

# The installed binaries run without the build folder: no search path into it, and the version.
for bin in veltnt veltnt-cli; do
    if readelf -d "$stage/usr/bin/$bin" | grep -E 'R(UN)?PATH'; then
        fail "$bin keeps a library search path"
    fi
done
version=$("$stage/usr/bin/veltnt-cli" --version) || fail "the installed veltnt-cli --version failed"
[[ "$version" == "$title" ]] || fail "installed veltnt-cli --version says '$version', not '$title'"
echo "installed veltnt-cli --version: $version"
# Every other run loads the tools from the package's private library folder.
"$stage/usr/bin/veltnt-cli" ping --help >/dev/null || fail "the installed veltnt-cli does not find its ICMP tools"
"$stage/usr/bin/veltnt-cli" dns --help >/dev/null || fail "the installed veltnt-cli does not find its name tools"
"$stage/usr/bin/veltnt-cli" whois --help >/dev/null || fail "the installed veltnt-cli does not find its tools"

# The desktop entry starts a program that is installed, by an icon the hicolor theme has.
desktop=$stage/usr/share/applications/$appid.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$stage/usr/bin/${exec_line%% *}" ]] || fail "the desktop entry's Exec=$exec_line is not installed in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ "$icon" == "$appid" ]] || fail "the desktop entry's Icon=$icon is not the desktop id $appid"
hicolor=$stage/usr/share/icons/hicolor
grep -q '<svg' "$hicolor/scalable/apps/$icon.svg" || fail "no scalable icon $icon.svg"
for png in "$hicolor"/*x*/apps/"$icon".png; do
    folder=$(basename "$(dirname "$(dirname "$png")")")
    # A PNG's size is in its header (IHDR): width and height, big-endian, four bytes each at offset 16.
    [[ "$(od -An -c -N4 -j1 "$png" | tr -d ' ')" == PNG* ]] || fail "$png is no PNG file"
    read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
    size="$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
    [[ "$size" == "$folder" ]] || fail "$png is $size, not $folder"
done
# The manual pages and the change log are gzip files (as Debian keeps them).
for gz in "$stage"/usr/share/man/man1/*.gz "$stage"/usr/share/doc/*/changelog.gz; do
    gzip -t "$gz" || fail "$gz is no gzip file"
done
bash -n "$stage/usr/share/bash-completion/completions/veltnt-cli" || fail "the bash completion does not parse"
[[ $status -eq 0 ]] && echo "staged install: $(echo "$found" | wc -l) files, as expected"
exit $status
