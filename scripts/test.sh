#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# Usage: scripts/test.sh            normal build in build/
#        scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt" "$root/scripts/packages-test.txt"

dir=build
opts=()
if [[ "${1:-}" == "--sanitize" ]]; then
    dir=build-asan
    opts=(-DVELT_SANITIZE=ON)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
"$root/scripts/build.sh" "$dir" "${opts[@]}"
cd "$root/$dir"
status=0
ctest --output-on-failure --timeout 600 -j "$(nproc)" || status=$?

# A passing run is only a full run when nothing skipped: tests that need root, a tool or a kernel
# feature skip with a reason, and a run without them must not pass for a full one unnoticed. Qt Test
# reports a skip as a pass to ctest, so the reasons are read from the tests' own output.
"$root/scripts/skipped-tests.sh" Testing/Temporary/LastTest.log
exit "$status"
