#!/bin/sh
# Builds (up) or removes (down) the routed namespaces the ICMP benchmark runs in:
#   client 192.0.2.2 - router1 - router2 - target 203.0.113.2 (and 203.0.113.3, which drops echo)
# and beside it over IPv6:
#   client 2001:db8:1::2 - router1 - router2 - target 2001:db8:3::2 (and 2001:db8:3::3, which drops echo)
# usage: icmp_lab.sh up|down NAME   (NAME becomes the prefix of the four namespaces)
set -eu
cmd=$1
base=$2
case "$base" in vnti-*) ;; *) echo "namespace prefix must start with vnti-" >&2; exit 2 ;; esac
if [ "$cmd" = down ]; then
    for n in c r1 r2 t; do ip netns del "$base-$n" 2>/dev/null || true; done
    exit 0
fi
for n in c r1 r2 t; do
    ip netns add "$base-$n"
    ip -n "$base-$n" link set lo up
    # IPv6 addresses usable at once, without duplicate address detection
    ip netns exec "$base-$n" sysctl -qw net.ipv6.conf.all.accept_dad=0 net.ipv6.conf.default.accept_dad=0
done
ip -n "$base-c" link add v0 type veth peer name v0 netns "$base-r1"
ip -n "$base-r1" link add v1 type veth peer name v0 netns "$base-r2"
ip -n "$base-r2" link add v1 type veth peer name v0 netns "$base-t"
ip -n "$base-c" addr add 192.0.2.2/24 dev v0
ip -n "$base-r1" addr add 192.0.2.1/24 dev v0
ip -n "$base-r1" addr add 198.51.100.1/24 dev v1
ip -n "$base-r2" addr add 198.51.100.2/24 dev v0
ip -n "$base-r2" addr add 203.0.113.1/24 dev v1
ip -n "$base-t" addr add 203.0.113.2/24 dev v0
ip -n "$base-t" addr add 203.0.113.3/24 dev v0
ip -n "$base-c" addr add 2001:db8:1::2/64 dev v0 nodad
ip -n "$base-r1" addr add 2001:db8:1::1/64 dev v0 nodad
ip -n "$base-r1" addr add 2001:db8:2::1/64 dev v1 nodad
ip -n "$base-r2" addr add 2001:db8:2::2/64 dev v0 nodad
ip -n "$base-r2" addr add 2001:db8:3::1/64 dev v1 nodad
ip -n "$base-t" addr add 2001:db8:3::2/64 dev v0 nodad
ip -n "$base-t" addr add 2001:db8:3::3/64 dev v0 nodad
for l in "c v0" "r1 v0" "r1 v1" "r2 v0" "r2 v1" "t v0"; do
    set -- $l; ip -n "$base-$1" link set "$2" up
done
ip -n "$base-c" route add default via 192.0.2.1
ip -n "$base-r1" route add 203.0.113.0/25 via 198.51.100.2
ip -n "$base-r2" route add 192.0.2.0/24 via 198.51.100.1
ip -n "$base-t" route add default via 203.0.113.1
ip -n "$base-c" -6 route add default via 2001:db8:1::1
ip -n "$base-r1" -6 route add 2001:db8:3::/64 via 2001:db8:2::2
ip -n "$base-r2" -6 route add 2001:db8:1::/64 via 2001:db8:2::1
ip -n "$base-t" -6 route add default via 2001:db8:3::1
for r in r1 r2; do
    ip netns exec "$base-$r" sysctl -qw net.ipv4.ip_forward=1
    ip netns exec "$base-$r" sysctl -qw net.ipv4.icmp_ratemask=0
    ip netns exec "$base-$r" sysctl -qw net.ipv6.conf.all.forwarding=1
    ip netns exec "$base-$r" sysctl -qw net.ipv6.icmp.ratelimit=0
done
ip netns exec "$base-t" nft 'add table ip vnti; add chain ip vnti in { type filter hook input priority 0 ; }; add rule ip vnti in ip daddr 203.0.113.3 icmp type echo-request drop'
ip netns exec "$base-t" nft 'add table ip6 vnti; add chain ip6 vnti in { type filter hook input priority 0 ; }; add rule ip6 vnti in ip6 daddr 2001:db8:3::3 icmpv6 type echo-request drop'
# the ping-socket range also rules ICMPv6 ping sockets
ip netns exec "$base-c" sysctl -qw net.ipv4.ping_group_range="0 2147483647"
