#!/usr/bin/env bash
# Names the tests of a ctest run that skipped, and why, from ctest's log of the run.
# Usage: scripts/skipped-tests.sh BUILD-DIR/Testing/Temporary/LastTest.log
set -euo pipefail
log=${1:?usage: skipped-tests.sh LastTest.log}
[[ -f "$log" ]] || { echo "No test log at $log" >&2; exit 0; }
skipped=$(awk '
    # "12/80 Test: tst_dns_page" opens the block of one test.
    /^[0-9]+\/[0-9]+ Test: / { test = $3; next }
    # Qt Test: "SKIP   : TstDnsPage::initTestCase() needs root: ..."
    /^SKIP   : / {
        line = $0
        sub(/^SKIP   : /, "", line)
        printf "  %-28s %s\n", test, line
        next
    }
    # ctest itself (a skip return code or regular expression, a missing requirement).
    /^Test Skipped/ || /^Test Not Run/ { printf "  %-28s skipped by ctest\n", test }
' "$log" | sort -u)
echo
if [[ -z "$skipped" ]]; then
    echo "Skipped tests: none -- this was a full run."
else
    echo "Skipped tests ($(printf "%s\n" "$skipped" | awk "{print \$1}" | sort -u | wc -l) tests did not run whole):"
    printf '%s\n' "$skipped"
    if [[ $(id -u) -ne 0 ]]; then
        echo "  (not run as root: the tests in network namespaces and the ICMP lab need it)"
    fi
fi
