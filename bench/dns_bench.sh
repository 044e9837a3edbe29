#!/bin/sh
# The same 1000 queries of mixed types, sent to a local nsd once through our resolver component
# (one process, bench/dns_bench) and once through `dig -f` (one process, one batch file); prints
# both totals side by side. Needs root (a network namespace of its own), nsd and dig (dnsutils).
# Usage: bench/dns_bench.sh [BUILD-FOLDER]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cmake --build "$build" --target dns_bench >/dev/null
bench="$build/bench/dns_bench"

ns=vntd-bench-$$
work=$(mktemp -d /tmp/vntd-bench-XXXXXX)
cleanup() {
    [ -f "$work/nsd.pid" ] && kill "$(cat "$work/nsd.pid")" 2>/dev/null || true
    sleep 0.3
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

ip netns add "$ns"
ip netns exec "$ns" ip link set lo up

cat >"$work/velt.test.zone" <<'ZONE'
$ORIGIN velt.test.
$TTL 3600
@      IN SOA   ns1.velt.test. hostmaster.velt.test. 2024010101 3600 900 1209600 86400
@      IN NS    ns1
@      IN MX    10 mail
ns1    IN A     127.0.0.53
mail   IN A     192.0.2.25
host   IN A     192.0.2.10
host   IN AAAA  2001:db8::10
host   IN HINFO "VAX-11/780" "UNIX"
www    IN CNAME host
txt3   IN TXT   "first" "second part" "third"
rp     IN RP    admin.velt.test. info.velt.test.
north  IN LOC   42 21 43.528 N 71 5 6.284 W -24m 1m 10000m 10m
ZONE
cat >"$work/nsd.conf" <<CONF
server:
  ip-address: 127.0.0.53
  port: 53
  username: ""
  chroot: ""
  zonesdir: "$work"
  pidfile: "$work/nsd.pid"
  database: ""
  xfrdfile: "$work/xfrd.state"
  zonelistfile: "$work/zone.list"
  xfrdir: "$work"
  server-count: 1
  verbosity: 0
remote-control:
  control-enable: no
zone:
  name: "velt.test"
  zonefile: "$work/velt.test.zone"
CONF
ip netns exec "$ns" nsd -c "$work/nsd.conf"
for _ in $(seq 50); do
    ip netns exec "$ns" dig +short +time=1 +tries=1 @127.0.0.53 velt.test SOA >/dev/null 2>&1 && break
    sleep 0.1
done

# 1000 queries: ten kinds, a hundred rounds.
: >"$work/ours.txt"
: >"$work/dig.txt"
for _ in $(seq 100); do
    for q in "host.velt.test 1 A" "velt.test 2 NS" "www.velt.test 5 CNAME" "velt.test 6 SOA" \
             "host.velt.test 13 HINFO" "velt.test 15 MX" "txt3.velt.test 16 TXT" "rp.velt.test 17 RP" \
             "north.velt.test 29 LOC" "missing.velt.test 28 AAAA"; do
        set -- $q
        echo "$1 $2" >>"$work/ours.txt"
        echo "$1 $3" >>"$work/dig.txt"
    done
done

now() { date +%s%N; }
start=$(now)
ours=$(ip netns exec "$ns" "$bench" 127.0.0.53 "$work/ours.txt")
ours_wall=$((($(now) - start) / 1000000))
start=$(now)
ip netns exec "$ns" dig +time=5 +tries=1 @127.0.0.53 -f "$work/dig.txt" >/dev/null
dig_wall=$((($(now) - start) / 1000000))

set -- $ours
printf '%-32s %10s %10s\n' "1000 queries to a local nsd" "ours" "dig -f"
printf '%-32s %8s ms %8s ms\n' "total (process start to end)" "$ours_wall" "$dig_wall"
printf '%-32s %8s ms\n' "ours, queries alone" "$1"
[ "$2" = 0 ] || echo "ours: $2 queries failed"
