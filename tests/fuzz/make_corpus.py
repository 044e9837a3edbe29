#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/): the valid, edge and
malformed inputs the unit tests use, laid out as each target reads its input. Run it again after
changing a target's input layout; the files it writes are small and kept in git."""
import ipaddress
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- DNS replies -------------------------------------------------------------------------------
def name(text):
    out = b""
    for label in text.rstrip(".").split(".") if text not in (".", "") else []:
        out += bytes([len(label)]) + label.encode()
    return out + b"\0"


def rr(owner, rtype, rdata, ttl=3600, rclass=1):
    return owner + struct.pack(">HHIH", rtype, rclass, ttl, len(rdata)) + rdata


def message(answers=(), authority=(), additional=(), rcode=0, qname="example.test", qtype=1, ident=0x1234):
    head = struct.pack(">HHHHHH", ident, 0x8180 | rcode, 1, len(answers), len(authority), len(additional))
    return head + name(qname) + struct.pack(">HH", qtype, 1) + b"".join(list(answers) + list(authority) + list(additional))


ptr = b"\xc0\x0c"  # the question's name
loc = struct.pack(">BBBBIII", 0, 0x12, 0x16, 0x13, 2**31 + 187000000, 2**31 - 7200000, 10000000 + 4200)
dns = {
    "a": message([rr(ptr, 1, bytes([192, 0, 2, 7])), rr(ptr, 1, bytes([198, 51, 100, 1]), ttl=0)]),
    "ns_soa": message([rr(ptr, 2, name("ns1.example.test"))],
                      [rr(ptr, 6, name("ns1.example.test") + name("hostmaster.example.test") +
                          struct.pack(">IIIII", 2024010101, 7200, 3600, 1209600, 86400))]),
    "cname_ptr": message([rr(ptr, 5, name("www.example.test")), rr(ptr, 12, name("host.example.test"))]),
    "hinfo_txt": message([rr(ptr, 13, b"\x07PDP-11\x04UNIX"),
                          rr(ptr, 16, b"\x0bhello world\x05two\x1b\x00"),
                          rr(ptr, 16, b"\x00")]),
    "mx_rp": message([rr(ptr, 15, b"\x00\x0a" + name("mail.example.test")),
                      rr(ptr, 17, name("admin.example.test") + name("txt.example.test"))]),
    "loc": message([rr(ptr, 29, loc)], qtype=29),
    "loc_short": message([rr(ptr, 29, loc[:10])], qtype=29),
    "unknown_types": message([rr(ptr, 28, bytes(range(16))), rr(ptr, 99, b"\x05spf1!"),
                              rr(ptr, 1, bytes([1, 2, 3, 4]), rclass=3)]),
    "odd_names": message([rr(name("a\\.b.\x01\xff.test"), 1, bytes(4)), rr(b"\0", 2, name("."))]),
    "nxdomain": message(rcode=3),
    "servfail": message(rcode=2),
    "truncated": message([rr(ptr, 1, bytes([192, 0, 2, 7]))])[:-3],
    "pointer_loop": message([rr(b"\xc0\x1d", 1, bytes(4))]),
    "header_only": struct.pack(">HHHHHH", 1, 0x8180, 0, 0, 0, 0),
    "empty": b"",
}
for key, value in dns.items():
    write("fuzz_dns_reply", key, value)

# --- ICMP: mode, destination, identifier, sequence, from, type, code, errnum, bytes -------------
def icmp(mode, dest, ident, seq, frm, t, c, err, data):
    return struct.pack(">BIHHIBBB", mode, dest, ident, seq, frm, t, c, err) + data


echo_reply = bytes.fromhex("45000020ed6800003e01916fcb007102c000020200004f3a1234000150494e47")
time_exceeded = bytes.fromhex("45c0003cb069000040014594c0000201c00002020b00f4ff0000000045000020590b4000010122cdc0000202"
                              "cb007102080047391234000250494e47")
unreachable = bytes.fromhex("45c0003cb06a000040014593c0000201c00002020300fcff00000000450000208b3a40004001b0d7c00002"
                            "02cb0071c8080047381234000350494e47")
dgram_reply = bytes.fromhex("0000b1a58101ee6e50494e47")
quoted = bytes.fromhex("0800e9fe8101ee6e50494e47")
RAW, QUEUED, LOCAL, ICMP = 1, 2, 4, 8
seeds = {
    "raw_echo_reply": icmp(RAW, 0xcb007102, 0x1234, 1, 0, 0, 0, 0, echo_reply),
    "raw_time_exceeded": icmp(RAW, 0xcb007102, 0x1234, 2, 0, 0, 0, 0, time_exceeded),
    "raw_unreachable": icmp(RAW, 0xcb0071c8, 0x1234, 3, 0, 0, 0, 0, unreachable),
    "raw_cut_ip_header": icmp(RAW, 0xcb007102, 0x1234, 1, 0, 0, 0, 0, echo_reply[:12]),
    "raw_cut_quote": icmp(RAW, 0xcb007102, 0x1234, 2, 0, 0, 0, 0, time_exceeded[:54]),
    "raw_long_header": icmp(RAW, 0xcb007102, 0x1234, 1, 0, 0, 0, 0, b"\x4f" + echo_reply[1:]),
    "dgram_echo_reply": icmp(0, 0, 0, 0xee6e, 0xcb007102, 0, 0, 0, dgram_reply),
    "dgram_cut": icmp(0, 0, 0, 0xee6e, 0xcb007102, 0, 0, 0, dgram_reply[:7]),
    "queued_ttl_expired": icmp(QUEUED | ICMP, 0, 0, 0xee6e, 0xc0000201, 11, 0, 113, quoted),
    "queued_unreachable": icmp(QUEUED | ICMP, 0, 0, 0xee6e, 0xc0000201, 3, 1, 113, quoted),
    "queued_local_msgsize": icmp(QUEUED | LOCAL, 0, 0, 0xee6e, 0, 0, 0, 90, quoted),
    "empty": b"",
}


# ICMPv6 (mode bit 16): 16-byte addresses; the messages come without the IPv6 header.
def icmp6(mode, dest, ident, seq, frm, t, c, err, data):
    return (struct.pack(">B", mode | V6) + ipaddress.IPv6Address(dest).packed + struct.pack(">HH", ident, seq) +
            ipaddress.IPv6Address(frm).packed + struct.pack(">BBB", t, c, err) + data)


V6 = 16
request6 = bytes.fromhex("8000000012340002") + b"PING"
quoted6_header = (bytes.fromhex("60000000000c3a01") + ipaddress.IPv6Address("2001:db8:1::2").packed +
                  ipaddress.IPv6Address("2001:db8:3::2").packed)
echo_reply6 = bytes.fromhex("8100abcd12340001") + b"PING"
time_exceeded6 = bytes.fromhex("0300000000000000") + quoted6_header + request6
unreachable6 = bytes.fromhex("0103000000000000") + quoted6_header + request6
dgram_reply6 = bytes.fromhex("81005e2a8101ee6e") + b"PING"
quoted6 = bytes.fromhex("80005f2a8101ee6e") + b"PING"
target6, router6 = "2001:db8:3::2", "2001:db8:1::1"
seeds.update({
    "raw6_echo_reply": icmp6(RAW, target6, 0x1234, 1, target6, 0, 0, 0, echo_reply6),
    "raw6_time_exceeded": icmp6(RAW, target6, 0x1234, 2, router6, 0, 0, 0, time_exceeded6),
    "raw6_unreachable": icmp6(RAW, target6, 0x1234, 2, router6, 0, 0, 0, unreachable6),
    "raw6_cut_quote": icmp6(RAW, target6, 0x1234, 2, router6, 0, 0, 0, time_exceeded6[:54]),
    "dgram6_echo_reply": icmp6(0, target6, 0, 0xee6e, target6, 0, 0, 0, dgram_reply6),
    "queued6_hop_limit": icmp6(QUEUED | ICMP, target6, 0, 0xee6e, router6, 3, 0, 113, quoted6),
    "queued6_no_route": icmp6(QUEUED | ICMP, target6, 0, 0xee6e, router6, 1, 0, 101, quoted6),
    "queued6_local_msgsize": icmp6(QUEUED | LOCAL, target6, 0, 0xee6e, "::", 0, 0, 90, quoted6),
})
for key, value in seeds.items():
    write("fuzz_icmp_echo", key, value)

# --- NetBIOS: transaction id, then the datagram ------------------------------------------------
def nb_reply(ident, announced, records, mac=bytes.fromhex("000F1FA00001"), tail=b""):
    head = struct.pack(">HHHHHH", ident, 0x8400, 0, 1, 0, 0) + b"\x20" + b"CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA" + b"\0"
    head += b"\x00\x21\x00\x01"
    body = bytes(6) + bytes([announced])
    for nm, suffix, flags in records:
        body += nm.ljust(15, b" ")[:15] + bytes([suffix]) + struct.pack(">H", flags)
    return struct.pack(">H", ident) + head + body + mac + tail


nb = {
    "workgroup": nb_reply(0x4242, 1, [(b"WORKGROUP", 0, 0x8400)]),
    "two_names_tail": nb_reply(7, 2, [(b"HOST", 0, 0x0400), (b"WORKGROUP", 0x1E, 0x8400)], tail=b"\x7f" * 46),
    "every_state": nb_reply(1, 1, [(b"X", 0x1D, 0x9E00)]),
    "control_chars": nb_reply(1, 1, [(b"\x01\x02MSBROWSE\x02", 1, 0x8400)]),
    "no_names": nb_reply(1, 0, []),
    "count_beyond": nb_reply(1, 3, [(b"HOST", 0, 0x0400)]),
    "no_mac": nb_reply(1, 1, [(b"HOST", 0, 0x0400)], mac=b"\0\1"),
    "header_only": nb_reply(1, 0, [], mac=b"")[:52],
    "empty": b"",
}
for key, value in nb.items():
    write("fuzz_netbios_reply", key, value)

# --- Port answers ------------------------------------------------------------------------------
ports = {
    "echo": "GET index.html\r\nUSER fake\r\nFINGER fake\r\n",
    "ftp": "220 Serv-U FTP Server v6.0 ready...\r\n",
    "http_ms": "HTTP/1.1 400 Bad Request\r\nServer: Microsoft-IIS/5.0\r\n\r\n",
    "http_apache": "<html><body>Apache</body></html>",
    "mail": "220 mail.example.test ESMTP Microsoft Mail Service\r\n",
    "imap": "* OK IMAP4rev1 ready\r\n",
    "nntp": "200 nntp.example.test NNTP ready\r\n",
    "irc": "NOTICE AUTH :*** Looking up your hostname...\r\n",
    "irc_throttle": "ERROR: Your host is trying to (re)connect too fast -- throttled\r\n",
    "binary": bytes(range(256)),
    "ssh": "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n",
    "empty": b"",
}
for key, value in ports.items():
    write("fuzz_service_identification", key, value)

# --- Result text: cap choice, then (length, piece) pairs ---------------------------------------
def pieces(cap, parts):
    return bytes([cap]) + b"".join(bytes([len(p)]) + p.encode("latin-1") for p in parts)


texts = {
    "lf_pieces": pieces(0, ["Domain: a\nRegis", "trar: b\n", "\nend"]),
    "crlf_split": pieces(0, ["line one\r", "\nline two\r", "\n"]),
    "byte_at_a_time": pieces(0, ["a", "\r", "\n", "\n", "b"]),
    "trailing_cr": pieces(0, ["a\r"]),
    "lone_cr": pieces(0, ["a\rb"]),
    "small_cap": pieces(0x82, ["0123456789\n", "abcdef\r", "\n"]),
    "cap_zero": pieces(0x80, ["x"]),
    "empty": b"",
}
for key, value in texts.items():
    write("fuzz_result_text", key, value)

# --- Time replies: locale, delay in ms, reply bytes -------------------------------------------
def time_reply(locale, delay_ms, reply):
    return bytes([locale]) + struct.pack(">H", delay_ms) + reply


times = {
    "now": time_reply(1, 12, struct.pack(">I", 3913056000)),
    "midnight": time_reply(2, 0, struct.pack(">I", 2840140800)),
    "round_up": time_reply(0, 1500, struct.pack(">I", 3913056000)),
    "era_start": time_reply(3, 0, bytes(4)),
    "last_second": time_reply(4, 999, b"\xff\xff\xff\xff"),
    "blank_bytes": time_reply(1, 0, b"  \x0d\x0a"),
    "three_bytes": time_reply(1, 0, b"abc"),
    "five_bytes": time_reply(1, 0, b"abcde"),
    "empty": b"",
}
for key, value in times.items():
    write("fuzz_time_reply", key, value)

# --- Finger answers: cap choice, silent flag, then (read size, bytes) pieces ------------------
def finger(cap, silent, parts):
    out = bytes([cap, silent])
    for p in parts:
        out += bytes([len(p) - 1]) + p
    return out


fingers = {
    "plain": finger(0, 0, [b"Login: fake", b"          \tName: ", b"Fake User\r\n", b"No mail.\n"]),
    "silent": finger(0, 1, [b"Login: fake\r\n"]),
    "cut": finger(0x81, 0, [b"0123456789", b"abcdefghij"]),
    "escapes": finger(0, 0, [b"\x1b[2J\x1b]0;title\x07", b"\x9b31m\xff"]),
    "empty": b"",
}
for key, value in fingers.items():
    write("fuzz_finger_answer", key, value)

# --- Version pages -----------------------------------------------------------------------------
pages = {
    "current": "x#VELTNT|4.2.001|02/25/2002#more",
    "out_of_date": "VELTNT|4.2.002|02/25/2003#",
    "no_end": "VeltNT|4.2.001|02/25/2002",
    "two_fields": "veltnt|4.2.002",
    "no_key": "nothing here#",
    "blank": " \r\n ",
    "several": "OtherTool|1.0|x#\nVeltNT|5.0.000|01/01/2030#\nVeltNT|4.2.001|x#",
    "markup": "VeltNT|<b>9</b>|<img src=x>#",
    "empty": "",
}
for key, value in pages.items():
    write("fuzz_version_page", key, value)

# --- Settings files ----------------------------------------------------------------------------
inis = {
    "store": "[Settings]\nLastPage=DNS\nDNSRecordType=MX\n\n[HostServers]\nHostServer00=www.example.org\n"
             "HostServer01=\"a, b,c\"\n",
    "escapes": "[General]\nkey=\"say \\\"hi\\\" C:\\\\path\\\\\"\nat=@@Variant(x)\nhash=\"#not a comment\"\n"
               "lines=two\\nlines\n",
    "variants": "[x]\nrect=@Rect(1 2 3 4)\nbytes=@ByteArray(abc)\nv=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\aQString)\n",
    "percent_keys": "[%General]\n%U00e4=1\na%20b=2\n[a%2Fb]\nc=3\n",
    "damaged": "[unterminated\n=novalue\nnokey\n[]\n;comment\n#comment\n\x00\xff\xfe=\x01\n",
    "utf8": "[Settings]\nCity=Z\xc3\xbcrich \xe2\x80\x93 \xe6\x9d\xb1\xe4\xba\xac\n",
    "empty": "",
}
for key, value in inis.items():
    write("fuzz_settings_ini", key, value)

# --- DNS batch files ---------------------------------------------------------------------------
batches = {
    "plain": "example.test A\nexample.test MX\n# comment\n\n192.0.2.7\nexample.test 28\n",
    "crlf": "a.test\tTXT\r\nb.test   soa\r\n",
    "too_many_words": "example.test A extra\n",
    "unknown_type": "example.test NOPE\n",
    "type_out_of_range": "example.test 70000\n",
    "escape_in_line": "example.test \x1b[31mA\n",
    "no_final_newline": "example.test",
    "empty": "",
}
for key, value in batches.items():
    write("fuzz_dns_batch_file", key, value)

# --- Result rows: column choice, then fields split by 0xFF and rows by 0xFE -------------------
def rows(columns, table):
    return bytes([columns]) + b"\xfe".join(b"\xff".join(f.encode("utf-8") for f in row) for row in table)


formats = {
    "plain": rows(1, [["192.0.2.7", "host.example.test", "12 ms"]]),
    "separators": rows(4, [["a,b", "say \"hi\"", "tab\there", "back\\slash"], ["", "", "", ""]]),
    "line_breaks": rows(2, [["two\r\nlines", "bare\nlf", "lone\rcr", "end\r"]]),
    "controls": rows(3, [["\x1b[2J", "\x07\x00", "\u009b31m", "\x7f"]]),
    "unicode": rows(0, [["Z\u00fcrich \u2013 \u6771\u4eac", "\U0001F600", "\u2028"]]),
    "missing_fields": rows(5, [["only one"]]),
    "empty": b"",
}
for key, value in formats.items():
    write("fuzz_result_formats", key, value)

# --- Whois answers searched for a referral ------------------------------------------------------
answers = {
    "iana": "% IANA WHOIS server\r\n\r\nrefer:        whois.verisign-grs.com\r\n\r\ndomain:       COM\r\n",
    "registry": "   Domain Name: EXAMPLE.COM\r\n   Registrar WHOIS Server: whois.markmonitor.com\r\n",
    "arin": "NetRange: 193.0.0.0 - 193.0.23.255\nReferralServer:  whois://whois.ripe.net:43/\n",
    "other_protocols": "ReferralServer: rwhois://rwhois.example.net:4321\nRegistrar WHOIS Server: https://x.test/\n",
    "escapes": "refer: whois.\x1b[2Jtest\nwhois: \x9b31m.test\n",
    "bad_port": "ReferralServer: whois://whois.example.net:99999\n",
    "empty": "",
}
for key, value in answers.items():
    write("fuzz_whois_referral", key, value)

# --- Vendor lists: the length of a hardware address to look up, the address, then the file -----
ouis = {
    "sample": "08:00:27:A0:00:01",
    "dashes": "00-00-0C-12-34-56",
    "bad": "XX:00:0E",
}
oui_file = ("OUI/MA-L        Organization\n\n08-00-27   (hex)\t\tPCS Systemtechnik GmbH\n"
            "080027     (base 16)\t\tPCS Systemtechnik GmbH\n\t\t\t\tLangenfeld  DE 40764\n\n"
            "00-00-0C   (hex)\t\tCisco Systems, Inc\r\n00-00-0D   (hex)\t\t\nXX-00-0E   (hex)\t\tNot Hex\n")
for key, value in ouis.items():
    write("fuzz_oui_list", key, bytes([len(value)]) + value.encode("latin-1") + oui_file.encode("latin-1"))
write("fuzz_oui_list", "empty", b"")

sys.exit(0)
