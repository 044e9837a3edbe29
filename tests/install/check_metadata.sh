#!/usr/bin/env bash
# The checks Debian's own tools make of what the package installs; any warning fails.
# Usage: check_metadata.sh desktop FILE | appstream FILE | man FILE...
set -uo pipefail
kind=$1
shift
need() {
    command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (package $2)"; exit 77; }
}
status=0
case $kind in
desktop)
    need desktop-file-validate desktop-file-utils
    # Hints are advice (two main categories, Network and Utility, are wanted); warnings and errors fail.
    out=$(desktop-file-validate "$1" 2>&1) || status=1
    echo "$out"
    if grep -v ': hint: ' <<<"$out" | grep -q .; then status=1; fi
    ;;
appstream)
    need appstreamcli appstream
    # The file must carry the name it is installed under for the id check.
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    cp "$1" "$dir/"
    appstreamcli validate --no-net --no-color "$dir/$(basename "$1")" || status=1
    ;;
man)
    need man man-db
    need groff groff-base
    for page in "$@"; do
        # As lintian checks a page: man's warnings, then groff's with every warning on.
        man_out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        groff_out=$(groff -ww -man -Tutf8 -z "$page" 2>&1)
        if [[ -n "$man_out$groff_out" ]]; then
            printf '%s:\n' "$page"
            printf '%s\n' "$man_out" "$groff_out" | grep .
            status=1
        else
            echo "$page: no warnings"
        fi
    done
    ;;
*)
    echo "unknown check: $kind" >&2
    exit 2
    ;;
esac
exit $status
