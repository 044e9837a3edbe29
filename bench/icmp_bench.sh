#!/bin/sh
# ICMP benchmark (root): in a routed lab of network namespaces, 200 echo requests to the target
# through two routers with our echo layer and with iputils ping, RTT medians side by side, over IPv4
# and over IPv6 (ping -6); then
# the longest pause of the event loop while one request waits 2.7 s for an answer that never comes,
# beside the longest pause of the same loop with nothing to wait for (the machine's own).
# usage: bench/icmp_bench.sh [BUILD_DIR]     (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
[ "$(id -u)" = 0 ] || { echo "needs root: it builds network namespaces" >&2; exit 2; }
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target icmp_bench >/dev/null
tool="$build/tests/icmp/icmp_bench"

lab="vnti-bench-$$"
trap '"$root/bench/icmp_lab.sh" down "$lab"' EXIT INT TERM
"$root/bench/icmp_lab.sh" up "$lab"
in_client() { ip netns exec "$lab-c" "$@"; }
target=203.0.113.2
count=200

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

in_client ping -c 3 -q "$target" >/dev/null # neighbours learnt before anything is measured
ours=$(in_client "$tool" echo "$target" "$count" | median)
theirs=$(in_client ping -c "$count" -i 0.01 -s 56 "$target" | sed -n 's/.*time=\([0-9.]*\) ms.*/\1/p' | median)
printf '%-28s %10s\n' "RTT median over $count" "ms"
printf '%-28s %10s\n' "Velt echo layer" "$ours"
printf '%-28s %10s\n' "iputils ping" "$theirs"
awk -v a="$ours" -v b="$theirs" 'BEGIN { d = a - b; printf "%-28s %10.3f  (%s, limit 0.100)\n", "difference", d, (d <= 0.1 ? "ok" : "OVER") }'
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%-28s %10.2f\n", "ratio", (b > 0 ? a / b : 0) }'

target6=2001:db8:3::2
in_client ping -6 -c 3 -q "$target6" >/dev/null
ours6=$(in_client "$tool" echo "$target6" "$count" | median)
theirs6=$(in_client ping -6 -c "$count" -i 0.01 -s 56 "$target6" | sed -n 's/.*time=\([0-9.]*\) ms.*/\1/p' | median)
echo
printf '%-28s %10s\n' "IPv6 RTT median over $count" "ms"
printf '%-28s %10s\n' "Velt echo layer" "$ours6"
printf '%-28s %10s\n' "iputils ping -6" "$theirs6"
awk -v a="$ours6" -v b="$theirs6" 'BEGIN { d = a - b; printf "%-28s %10.3f  (%s, limit 0.100)\n", "difference", d, (d <= 0.1 ? "ok" : "OVER") }'
awk -v a="$ours6" -v b="$theirs6" 'BEGIN { printf "%-28s %10.2f\n", "ratio", (b > 0 ? a / b : 0) }'

echo
# The same timer with nothing to wait for, in the same run: what the machine itself stalls. A
# loop's longest gap is ours only as far as it exceeds this one.
in_client "$tool" idle 2700 || true
in_client "$tool" gap 203.0.113.3 2700
