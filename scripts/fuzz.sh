#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer and the address and undefined-behaviour
# sanitizers (in build-fuzz/), then runs each for a while on its seed corpus and the inputs that once
# found a fault. Prints per target: executions, executions per second, coverage features, crashes.
# Usage: scripts/fuzz.sh [TARGET] [SECONDS]     TARGET: fuzz_dns_reply ... or "all" (the default)
#                                              SECONDS: per target, default 60
# New interesting inputs go to build-fuzz/corpus/TARGET (kept between runs); an input that makes a
# target fail is written to build-fuzz/artifacts/TARGET/ and named at the end. To keep it as a
# regression case, copy it to tests/fuzz/regressions/TARGET/ once it is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
want=${1:-all}
seconds=${2:-60}
dir=$root/build-fuzz

"$root/scripts/install-deps.sh" "$root/scripts/packages-build.txt" "$root/scripts/packages-fuzz.txt"

mapfile -t all < <(sed -n 's/^velt_add_fuzz_target(\([a-z_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
if [[ "$want" == all ]]; then
    targets=("${all[@]}")
elif printf '%s\n' "${all[@]}" | grep -qx "$want"; then
    targets=("$want")
else
    echo "No fuzz target '$want'; there are: ${all[*]}" >&2
    exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
    echo "SECONDS must be a whole number of seconds, not '$seconds'" >&2
    exit 2
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVELT_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

summary=()
failed=0
for target in "${targets[@]}"; do
    corpus=$dir/corpus/$target
    artifacts=$dir/artifacts/$target
    log=$dir/logs/$target.log
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    inputs=("$corpus" "$root/tests/fuzz/corpus/$target")
    [[ -d "$root/tests/fuzz/regressions/$target" ]] && inputs+=("$root/tests/fuzz/regressions/$target")
    before=$(find "$artifacts" -type f | sort)
    echo "== $target: $seconds s"
    status=0
    # One input may take at most a second; the whole run the given time.
    "$dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1 || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    features=$(grep -o ' ft: [0-9]*' "$log" | tail -1 | tr -dc '0-9')
    new=$(comm -13 <(echo "$before") <(find "$artifacts" -type f | sort) | sed '/^$/d')
    found=$(echo -n "$new" | grep -c '^' || true)
    if [[ $status -ne 0 || $found -gt 0 ]]; then
        failed=1
        echo "   FAILED (exit $status): see $log"
        [[ -n "$new" ]] && echo "$new" | sed 's/^/   input: /'
    fi
    summary+=("$(printf '%-30s %12s %10s %9s %8s' "$target" "${execs:-?}" "${rate:-?}" "${features:-?}" "$found")")
done

echo
printf '%-30s %12s %10s %9s %8s\n' target executions exec/s features crashes
printf '%s\n' "${summary[@]}"
exit $failed
