#!/usr/bin/env bash
# Port scan benchmark: the engine without the window's pace against ports 1-1024 of 127.0.0.1 with
# three listeners (web, echo, FTP banner), next to nmap's connect scan of the same ports. Runs in a
# network namespace of its own (root needed), so nothing but its own loopback is scanned.
# Usage: bench/portscan.sh [build-dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
if [[ $(id -u) -ne 0 ]]; then
    echo "portscan bench: needs root for its own network namespace" >&2
    exit 1
fi
if [[ -z "${VELT_BENCH_NS:-}" ]]; then
    command -v nmap >/dev/null || "$root/scripts/install-deps.sh" "$root/bench/packages-bench.txt"
    [[ -d "$root/$build" ]] || cmake -S "$root" -B "$root/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$root/$build" --target portscan_bench
    exec env VELT_BENCH_NS=1 unshare --net -- "$0" "$@"
fi

ip link set lo up
coproc SERVERS { python3 "$root/tests/portscan/port_servers.py" http:80 echo:7 ftp:21; }
read -r ready <&"${SERVERS[0]}"
[[ "$ready" == ready ]] || { echo "servers did not start" >&2; exit 1; }
trap 'exec {SERVERS[1]}>&-; wait "$SERVERS_PID" 2>/dev/null || true' EXIT

bench=$(find "$root/$build" -name portscan_bench -type f -perm -u+x | head -n1)
echo "== Velt port scan engine (no pace), 127.0.0.1 ports 1-1024, time-out 500 ms"
"$bench" 127.0.0.1 1 1024 500
echo "== nmap -sT -n -Pn -p1-1024 127.0.0.1"
start=$(date +%s.%N)
nmap -sT -n -Pn -p1-1024 127.0.0.1 | grep -E '^[0-9]+/tcp|scanned'
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "ports 1024 seconds %.3f ports/s %.0f\n", e - s, 1024 / (e - s) }'
