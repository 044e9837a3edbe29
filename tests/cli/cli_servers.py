# Servers for the command-line tests, all on 127.0.0.1 (whois, finger, quote and time also on every
# IPv6 address of the namespace)
# inside the test's own network namespace:
#   43  whois: reads one request line (kept in the log file), answers two lines, closes; asked for
#       "escape.test" it answers with terminal escape sequences (a retitle and a cursor move)
#   43  on 127.0.0.11-16, a chain of whois servers (the test's hosts file names them whois.*.test):
#       an IANA-like server that refers with "refer:", a registry with "Registrar WHOIS Server:", a
#       registrar, an address registry with "ReferralServer: whois://", a server that refers back
#       to the first (a loop) and one that reads the question and never answers
#   79  finger: reads one request line (logged), answers, closes
#   17  quote of the day: sends a quote at once, closes
#   37  time: sends the four bytes of 2026-01-01 00:00:00 UTC, closes
#   137/udp NetBIOS: answers a node-status request with a two-name table, after a forged reply with
#           another transaction id (127.0.0.3: never answers)
# Prints "ready" once all listen; ends when its stdin closes.
import socket
import struct
import sys
import threading

log = sys.argv[1]


def logged(line):
    with open(log, "ab") as f:
        f.write(line)


def read_line(conn):
    conn.settimeout(5)
    data = b""
    while not data.endswith(b"\r\n"):
        chunk = conn.recv(100)
        if not chunk:
            break
        data += chunk
    return data


def handle(conn, port):
    try:
        if port == 43:
            request = read_line(conn)
            logged(request)
            if request == b"escape.test\r\n":
                conn.sendall(b"Name: \x1b]0;owned\x07ESCAPE\x1b[2A\x9b1m\x7f\n")
            else:
                conn.sendall(b"Domain Name: EXAMPLE.TEST\nRegistrar: Velt Test, Inc.\n")
        elif port == 79:
            logged(read_line(conn))
            conn.sendall(b"Login: bob\t\t\tName: Bob Tester\r\nNo Plan.\r\n")
        elif port == 17:
            conn.sendall(b"\"Quotes, with commas.\" - Test\r\n")
        elif port == 37:
            conn.sendall(struct.pack(">I", 3976214400))
    except OSError:
        pass
    finally:
        conn.close()


# What each server of the chain answers, by the question; None: silence until the client leaves.
CHAIN = {
    "127.0.0.11": {  # whois.iana.test
        b"example.test": b"% IANA-like test server\n\nrefer:        whois.registry.test\n\ndomain:       TEST\n",
        b"far.test": b"refer: whois.registry.test\n",
        b"loop.test": b"refer: whois.loop.test\n",
        b"silent.test": b"refer: whois.silent.test\n",
        b"192.0.2.77": b"refer: whois.rir.test\n",
    },
    "127.0.0.12": {  # whois.registry.test
        b"example.test": b"Domain Name: EXAMPLE.TEST\r\n   Registrar WHOIS Server: whois.registrar.test\r\n",
        b"far.test": b"Domain Name: FAR.TEST\r\n   Registrar WHOIS Server: whois.registrar.test\r\n",
    },
    "127.0.0.13": {  # whois.registrar.test: names itself, as registrars do
        b"example.test": b"Domain Name: example.test\nRegistrar WHOIS Server: whois.registrar.test\n"
        b"Registrant Name: M\xc3\xbcller \x1b[31mVelt\n",
        b"far.test": b"Domain Name: far.test\nRegistrar WHOIS Server: whois.rir.test\n",
        b"192.0.2.77": b"inetnum: 192.0.2.0 - 192.0.2.255\nnetname: VELT-LAB\n",
    },
    "127.0.0.14": {b"loop.test": b"whois: whois.iana.test\n"},  # whois.loop.test
    "127.0.0.15": {b"silent.test": None},  # whois.silent.test
    "127.0.0.16": {b"192.0.2.77": b"NetRange: 192.0.2.0 - 192.0.2.255\nReferralServer: whois://whois.registrar.test\n"},
}


def handle_chain(conn, address):
    try:
        request = read_line(conn)
        logged(b"chain " + address.encode() + b" " + request)
        answer = CHAIN[address].get(request.strip(), b"No match.\n")
        if answer is None:
            conn.settimeout(None)
            while conn.recv(100):
                pass
        else:
            conn.sendall(answer)
    except OSError:
        pass
    finally:
        conn.close()


def serve(listener, port, address="127.0.0.1"):
    while True:
        conn, _ = listener.accept()
        if address in CHAIN:
            threading.Thread(target=handle_chain, args=(conn, address), daemon=True).start()
        else:
            threading.Thread(target=handle, args=(conn, port), daemon=True).start()


def name_table(transaction_id, question, names):
    reply = transaction_id + b"\x84\x00\x00\x00\x00\x01\x00\x00\x00\x00" + question + b"\x00\x21\x00\x01"
    body = bytes([len(names)])
    for name, suffix, flags in names:
        body += name.ljust(15, b" ") + bytes([suffix]) + struct.pack(">H", flags)
    body += bytes.fromhex("0200ca11ab1e")
    return reply + b"\x00\x00\x00\x00" + struct.pack(">H", len(body)) + body


def netbios(sock):
    names = [(b"TESTHOST", 0x00, 0x0400), (b"WORKGROUP", 0x00, 0x8400)]
    while True:
        request, peer = sock.recvfrom(1024)
        forged_id = bytes([request[0] ^ 0xFF, request[1]])
        sock.sendto(name_table(forged_id, request[12:46], [(b"FORGED", 0x00, 0x0400)]), peer)
        sock.sendto(name_table(request[:2], request[12:46], names), peer)


for port in (43, 79, 17, 37):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    threading.Thread(target=serve, args=(listener, port), daemon=True).start()
    # The same services on the namespace's IPv6 addresses, for IPv6 literals and IPv6-only names.
    listener6 = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
    listener6.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener6.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 1)
    listener6.bind(("::", port))
    listener6.listen(16)
    threading.Thread(target=serve, args=(listener6, port), daemon=True).start()
for address in CHAIN:
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((address, 43))
    listener.listen(16)
    threading.Thread(target=serve, args=(listener, 43, address), daemon=True).start()
udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
udp.bind(("127.0.0.1", 137))
silent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)  # hears requests, never answers
silent.bind(("127.0.0.3", 137))
threading.Thread(target=netbios, args=(udp,), daemon=True).start()

print("ready", flush=True)
sys.stdin.buffer.read()
