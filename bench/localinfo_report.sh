#!/bin/sh
# Benchmark of the local information report: 100 builds from this machine's real sources.
#
#   bench/localinfo_report.sh [BUILD_DIR]    (default: build; veltnt_core must be built there)
#
# The report resolves the machine's own address back to a name. So that the benchmark measures the
# report and not a DNS server (and sends nothing to one), it runs in a private mount namespace
# whose hosts file names the machine's addresses and whose resolver reads only that file; every
# other source (interfaces, routes, /proc, /sys, os-release) is the machine's own. Needs root.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
work=$(mktemp -d /tmp/velt-localinfo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target veltnt_core >/dev/null
g++ -std=c++20 -O2 -fPIC -I"$here/src" -I/usr/include/qcoro6 -I/usr/include/qcoro6/QCoro -I/usr/include/qcoro6/qcoro \
    $(pkg-config --cflags Qt6Core Qt6Network Qt6Concurrent) \
    "$here/bench/localinfo_report_bench.cpp" "$build/src/libveltnt_core.a" \
    -lQCoro6Network -lQCoro6Core $(pkg-config --libs Qt6Core Qt6Network Qt6Concurrent ldns) \
    -o "$work/bench"

cp /etc/hosts "$work/hosts"
for address in $(hostname -I 2>/dev/null); do
    echo "$address $(hostname)" >>"$work/hosts"
done
echo "hosts: files" >"$work/nsswitch.conf"
unshare --mount --propagation private sh -c '
    mount --bind "$1/hosts" /etc/hosts &&
    mount --bind "$1/nsswitch.conf" /etc/nsswitch.conf &&
    "$1/bench" 100' sh "$work"
