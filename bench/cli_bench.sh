#!/usr/bin/env bash
# veltnt-cli against the classic tools, each pair on the same target in one run, printing wall
# time and peak memory (from /usr/bin/time -v) side by side. Everything runs in network namespaces
# this script makes (prefix vclib-) and removes again; nothing leaves the machine.
#
# usage: bench/cli_bench.sh [startup|portscan|ipscan|traceroute|dns|whois|all] [path/to/veltnt-cli] [runs]
# Needs root; nmap, traceroute, dig (bind9-dnsutils), nsd, whois and time come from bench/packages-bench.txt.
set -euo pipefail
what=${1:-all}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${2:-$root/build/src/cli/veltnt-cli}")
runs=${3:-5}
base=vclib-$$
lab=vnti-clib$$ # the ICMP lab's namespaces (its script wants the vnti- prefix)
work=$(mktemp -d /tmp/vclib-XXXXXX)

cleanup() {
    [[ -f $work/nsd.pid ]] && kill "$(cat "$work/nsd.pid")" 2>/dev/null || true
    for n in c r1 r2 t d s w $(seq -f 'h%g' 0 20); do ip netns del "$base-$n" 2>/dev/null || true; done
    "$root/bench/icmp_lab.sh" down "$lab" 2>/dev/null || true
    rm -rf "/etc/netns/$base-d" "$work"
}
trap cleanup EXIT

# measure LABEL command... : runs the command `runs` times; prints the median wall time and the
# largest peak memory.
measure() {
    local label=$1; shift
    local times=() peak=0
    for ((i = 0; i < runs; i++)); do
        local start end rss
        start=$(date +%s%N)
        /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
        rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        ((rss > peak)) && peak=$rss
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    printf '%s|%s|%s|%s\n' "$label" "$median" "$peak" "$(wc -l <"$work/out.txt")"
}

report() {
    local title=$1 ours=$2 theirs=$3
    IFS='|' read -r l1 t1 m1 n1 <<<"$ours"
    IFS='|' read -r l2 t2 m2 n2 <<<"$theirs"
    echo "== $title (median of $runs runs)"
    printf '  %-44s %8s ms  %8s KiB peak  %6s lines\n' "$l1" "$t1" "$m1" "$n1"
    printf '  %-44s %8s ms  %8s KiB peak  %6s lines\n' "$l2" "$t2" "$m2" "$n2"
    local ratio
    ratio=$(awk -v a="$t1" -v b="$t2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    if ((t1 <= t2)); then echo "  ratio ${ratio}x: ours is no slower"; else echo "  ratio ${ratio}x: ours is SLOWER"; fi
}

bench_portscan() {
    # A fresh namespace with only loopback and three listeners of our own.
    ip netns add "$base-s"
    ip -n "$base-s" link set lo up
    ip netns exec "$base-s" python3 -c '
import socket, time
ss = []
for p in (22, 8080, 40000):
    s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", p)); s.listen(64); ss.append(s)
    s6 = socket.socket(socket.AF_INET6); s6.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s6.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 1)
    s6.bind(("::1", p)); s6.listen(64); ss.append(s6)
time.sleep(3600)' &
    local server=$!
    sleep 0.5
    local ours theirs
    ours=$(measure "veltnt-cli portscan -p -" ip netns exec "$base-s" "$cli" portscan -p - -f tsv)
    theirs=$(measure "nmap -sT -n -Pn -p1-65535 127.0.0.1" ip netns exec "$base-s" nmap -sT -n -Pn -p1-65535 127.0.0.1)
    report "TCP connect scan of 127.0.0.1 ports 1-65535 (3 open)" "$ours" "$theirs"
    ours=$(measure "veltnt-cli portscan -p - ::1" ip netns exec "$base-s" "$cli" portscan -p - -f tsv ::1)
    theirs=$(measure "nmap -6 -sT -n -Pn -p1-65535 ::1" ip netns exec "$base-s" nmap -6 -sT -n -Pn -p1-65535 ::1)
    report "TCP connect scan of ::1 ports 1-65535 (3 open)" "$ours" "$theirs"
    ours=$(measure "veltnt-cli portscan -p - --all (all rows)" ip netns exec "$base-s" "$cli" portscan -p - --all -f tsv)
    echo "  (every row printed:) $(echo "$ours" | awk -F'|' '{print $2 " ms, " $3 " KiB peak, " $4 " lines"}')"
    kill $server 2>/dev/null || true
    ip netns del "$base-s"
}

# A namespace "d" with nsd on 127.0.0.1:53 serving a reverse zone of 10.99.0.0/24 (names for every
# third address) and a forward zone bench.test; its resolv.conf points at it.
start_dns() {
    ip netns add "$base-d"
    ip -n "$base-d" link set lo up
    mkdir -p "/etc/netns/$base-d"
    echo "nameserver 127.0.0.1" >"/etc/netns/$base-d/resolv.conf"
    printf 'hosts: files dns\n' >"/etc/netns/$base-d/nsswitch.conf"
    printf '127.0.0.1 localhost\n' >"/etc/netns/$base-d/hosts"
    {
        echo '$TTL 3600'
        echo '@ IN SOA ns.bench.test. admin.bench.test. 1 3600 600 86400 60'
        echo '@ IN NS ns.bench.test.'
        for i in $(seq 1 254); do ((i % 3 == 0)) && echo "$i IN PTR host$i.bench.test."; done
    } >"$work/rev.zone"
    # A whole /16 with a name for every address, for the sweep where the engine, not the start, decides.
    {
        echo '$TTL 3600'
        echo '@ IN SOA ns.bench.test. admin.bench.test. 1 3600 600 86400 60'
        echo '@ IN NS ns.bench.test.'
        awk 'BEGIN { for (a = 0; a < 256; a++) for (b = 0; b < 256; b++) printf "%d.%d IN PTR h%d-%d.bench.test.\n", b, a, a, b }'
    } >"$work/rev16.zone"
    {
        echo '$TTL 3600'
        echo '@ IN SOA ns.bench.test. admin.bench.test. 1 3600 600 86400 60'
        echo '@ IN NS ns.bench.test.'
        echo '@ IN MX 10 mail.bench.test.'
        echo 'ns IN A 127.0.0.1'
        echo 'mail IN A 10.99.0.25'
        for i in $(seq 1 200); do
            echo "host$i IN A 10.99.0.$((i % 254 + 1))"
            echo "host$i IN AAAA 2001:db8::$i"
            echo "host$i IN TXT \"bench record $i\""
        done
    } >"$work/fwd.zone"
    cat >"$work/nsd.conf" <<CONF
server:
    ip-address: 127.0.0.1
    port: 53
    username: ""
    zonesdir: "$work"
    pidfile: "$work/nsd.pid"
    database: ""
    xfrdfile: "$work/xfrd.state"
    zonelistfile: "$work/zone.list"
    verbosity: 0
    hide-version: yes
    rrl-ratelimit: 0
    rrl-whitelist-ratelimit: 0
remote-control:
    control-enable: no
zone:
    name: 0.99.10.in-addr.arpa
    zonefile: rev.zone
zone:
    name: bench.test
    zonefile: fwd.zone
zone:
    name: 98.10.in-addr.arpa
    zonefile: rev16.zone
CONF
    ip netns exec "$base-d" nsd -c "$work/nsd.conf" -P "$work/nsd.pid"
    for _ in $(seq 50); do
        ip netns exec "$base-d" dig +short +time=1 +tries=1 @127.0.0.1 ns.bench.test A >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "nsd did not start" >&2
    return 1
}

bench_ipscan() {
    start_dns
    local ours theirs
    ours=$(measure "veltnt-cli ipscan 10.99.0.1 254 ${IPSCAN_OPTS:-}" ip netns exec "$base-d" "$cli" ipscan 10.99.0.1 254 -f tsv ${IPSCAN_OPTS:-})
    theirs=$(measure "nmap -sL 10.99.0.1-254" ip netns exec "$base-d" nmap -sL 10.99.0.1-254)
    report "Reverse look-ups of 254 addresses (84 with names)" "$ours" "$theirs"
    ours=$(measure "veltnt-cli ipscan 10.98.0.0/16" ip netns exec "$base-d" "$cli" ipscan 10.98.0.0/16 -f tsv)
    theirs=$(measure "nmap -sL 10.98.0.0/16" ip netns exec "$base-d" nmap -sL 10.98.0.0/16)
    report "Reverse look-ups of a /16 (65536 names from nsd)" "$ours" "$theirs"
}

bench_dns() {
    [[ -d /etc/netns/$base-d ]] || start_dns
    local types=(A AAAA TXT MX)
    : >"$work/batch.txt"
    for i in $(seq 0 999); do
        local n=$((i % 220 + 1))
        # Mostly names that exist, some that do not (NXDOMAIN), in four types.
        echo "host$n.bench.test ${types[$((i % 4))]}" >>"$work/batch.txt"
    done
    local ours theirs
    ours=$(measure "veltnt-cli dns --batch (1000 queries)" ip netns exec "$base-d" "$cli" dns --server 127.0.0.1 --batch "$work/batch.txt" -f tsv)
    theirs=$(measure "dig @127.0.0.1 -f (1000 queries)" ip netns exec "$base-d" dig @127.0.0.1 +noall +answer -f "$work/batch.txt")
    report "1000 mixed DNS queries to a local nsd" "$ours" "$theirs"
}

bench_traceroute() {
    # client - r1 - r2 - target: three hops, over IPv4 and IPv6, the ICMP benchmark's lab.
    "$root/bench/icmp_lab.sh" up "$lab"
    local ours theirs
    ours=$(measure "veltnt-cli traceroute -n 203.0.113.2 ${TRACE_OPTS:-}" ip netns exec "$lab-c" "$cli" traceroute -n 203.0.113.2 ${TRACE_OPTS:-})
    theirs=$(measure "traceroute -I -n 203.0.113.2" ip netns exec "$lab-c" traceroute -I -n 203.0.113.2)
    report "Traceroute through three hops" "$ours" "$theirs"
    # Neighbours along the IPv6 path learnt before either trace is timed.
    ip netns exec "$lab-c" ping -6 -q -c 1 -w 10 2001:db8:3::2 >/dev/null
    ours=$(measure "veltnt-cli traceroute -n 2001:db8:3::2 ${TRACE_OPTS:-}" ip netns exec "$lab-c" "$cli" traceroute -n 2001:db8:3::2 ${TRACE_OPTS:-})
    theirs=$(measure "traceroute -6 -I -n 2001:db8:3::2" ip netns exec "$lab-c" traceroute -6 -I -n 2001:db8:3::2)
    report "Traceroute over IPv6 through three hops" "$ours" "$theirs"
}

bench_trace20() {
    # client h0 - routers h1 ... h19 - target h20 (10.201.0.1): twenty hops, where the probes in
    # flight, not the start, decide.
    local i
    for i in $(seq 0 20); do ip netns add "$base-h$i"; ip -n "$base-h$i" link set lo up; done
    for i in $(seq 0 19); do
        ip -n "$base-h$i" link add "n$i" type veth peer name "p$i" netns "$base-h$((i + 1))"
        ip -n "$base-h$i" addr add "10.200.$i.1/30" dev "n$i"
        ip -n "$base-h$((i + 1))" addr add "10.200.$i.2/30" dev "p$i"
        ip -n "$base-h$i" link set "n$i" up
        ip -n "$base-h$((i + 1))" link set "p$i" up
    done
    ip -n "$base-h20" addr add 10.201.0.1/32 dev lo
    ip -n "$base-h0" route add default via 10.200.0.2
    ip -n "$base-h20" route add default via 10.200.19.1
    for i in $(seq 1 19); do
        ip -n "$base-h$i" route add 10.200.0.0/16 via "10.200.$((i - 1)).1" 2>/dev/null || true
        ip -n "$base-h$i" route add 10.201.0.0/24 via "10.200.$i.2"
        ip netns exec "$base-h$i" sysctl -qw net.ipv4.ip_forward=1
        ip netns exec "$base-h$i" sysctl -qw net.ipv4.icmp_ratemask=0
    done
    ip netns exec "$base-h0" sysctl -qw net.ipv4.ping_group_range="0 2147483647"
    ip netns exec "$base-h0" ping -c 1 -W 2 10.201.0.1 >/dev/null # neighbours learnt first
    local ours theirs
    ours=$(measure "veltnt-cli traceroute -n 10.201.0.1 (20 hops)" ip netns exec "$base-h0" "$cli" traceroute -n 10.201.0.1)
    theirs=$(measure "traceroute -I -n 10.201.0.1 (20 hops)" ip netns exec "$base-h0" traceroute -I -n 10.201.0.1)
    report "Traceroute through twenty hops" "$ours" "$theirs"
    for i in $(seq 0 20); do ip netns del "$base-h$i"; done
}

# What a run costs before it does anything: the version, which needs no tool, against nmap's.
# The command-line tests' servers (whois on port 43 among them) in a namespace of the script's own.
bench_whois() {
    ip netns add "$base-w"
    ip -n "$base-w" link set lo up
    # They run until their standard input closes.
    ip netns exec "$base-w" /usr/bin/python3 "$root/tests/cli/cli_servers.py" "$work/servers.log" \
        < <(sleep 600) >"$work/servers.out" &
    local server=$! ours theirs
    for _ in $(seq 50); do
        grep -q ready "$work/servers.out" 2>/dev/null && break
        sleep 0.1
    done
    ours=$(measure "veltnt-cli whois -s 127.0.0.1 example.test" ip netns exec "$base-w" "$cli" whois -s 127.0.0.1 example.test)
    theirs=$(measure "whois -h 127.0.0.1 example.test" ip netns exec "$base-w" whois -h 127.0.0.1 example.test)
    report "Whois from a local server" "$ours" "$theirs"
    kill "$server" 2>/dev/null || true
}

bench_startup() {
    local ours theirs
    ours=$(measure "veltnt-cli --version" "$cli" --version)
    theirs=$(measure "nmap --version" nmap --version)
    report "Start-up: the version line" "$ours" "$theirs"
    ours=$(measure "veltnt-cli ping --help" "$cli" ping --help)
    theirs=$(measure "ping -V" ping -V)
    report "Start-up of a tool: its help (ours loads Qt and the tools)" "$ours" "$theirs"
}

[[ $(id -u) == 0 ]] || { echo "needs root (network namespaces)" >&2; exit 2; }
for tool in nmap traceroute dig nsd whois /usr/bin/time; do
    command -v "$tool" >/dev/null || { "$root/scripts/install-deps.sh" "$root/bench/packages-bench.txt"; break; }
done
[[ -x $cli ]] || { echo "no veltnt-cli at $cli (build it first)" >&2; exit 2; }
case $what in
portscan) bench_portscan ;;
ipscan) bench_ipscan ;;
traceroute)
    bench_traceroute
    bench_trace20
    ;;
dns) bench_dns ;;
whois) bench_whois ;;
startup) bench_startup ;;
all)
    bench_startup
    bench_portscan
    bench_ipscan
    bench_dns
    bench_whois
    bench_traceroute
    bench_trace20
    ;;
*) echo "usage: $0 [startup|portscan|ipscan|traceroute|dns|whois|all] [veltnt-cli] [runs]" >&2; exit 2 ;;
esac
