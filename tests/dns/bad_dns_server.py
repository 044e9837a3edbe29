#!/usr/bin/env python3
"""A DNS server that misbehaves on purpose, for the resolver's tests.

Usage: bad_dns_server.py ADDRESS PORT. The first label of the question picks the behaviour:
  garbage     a reply with the right id and question whose answer section is cut short
  forged      a reply with another id, then one with another question, then the right answer
  wrongid     only a reply with another id
  silent      nothing at all
  tc          a truncated UDP reply; the answer comes over TCP
  tcclose     a truncated UDP reply; the TCP connection closes without an answer
Every right answer is an A record; its address says which path gave it.
"""
import socket
import struct
import sys
import threading
import time


def question_end(msg):
    pos = 12
    while msg[pos] != 0:
        pos += 1 + msg[pos]
    return pos + 5


def first_label(msg):
    return msg[13:13 + msg[12]].decode("latin-1").lower()


def reply(query, address, id_delta=0, tc=False, answer=True, qname_override=None):
    qid = (struct.unpack("!H", query[:2])[0] + id_delta) & 0xFFFF
    flags = 0x8180 | (0x0200 if tc else 0)
    question = query[12:question_end(query)]
    if qname_override is not None:
        question = qname_override + question[-4:]
    count = 1 if answer and not tc else 0
    head = struct.pack("!HHHHHH", qid, flags, 1, count, 0, 0)
    body = question
    if count:
        body += b"\xc0\x0c" + struct.pack("!HHIH", 1, 1, 60, 4) + socket.inet_aton(address)
    return head + body


def serve_udp(sock):
    while True:
        query, peer = sock.recvfrom(4096)
        try:
            kind = first_label(query)
        except Exception:
            continue
        if kind == "garbage":
            bad = bytearray(reply(query, "192.0.2.1"))
            bad[7] = 1  # one answer announced ...
            sock.sendto(bytes(bad[:question_end(query)]) + b"\xc0", peer)  # ... and cut off
        elif kind == "forged":
            sock.sendto(reply(query, "192.0.2.66", id_delta=1), peer)
            sock.sendto(reply(query, "192.0.2.67", qname_override=b"\x05other\x04test\x00"), peer)
            time.sleep(0.1)
            sock.sendto(reply(query, "192.0.2.77"), peer)
        elif kind == "wrongid":
            sock.sendto(reply(query, "192.0.2.66", id_delta=1), peer)
        elif kind == "silent":
            pass
        elif kind in ("tc", "tcclose"):
            sock.sendto(reply(query, "192.0.2.1", tc=True), peer)
        else:
            sock.sendto(reply(query, "192.0.2.99"), peer)


def serve_tcp_client(conn):
    with conn:
        data = b""
        while len(data) < 2 or len(data) < 2 + struct.unpack("!H", data[:2])[0]:
            chunk = conn.recv(4096)
            if not chunk:
                return
            data += chunk
        query = data[2:]
        if first_label(query) == "tcclose":
            return
        answer = reply(query, "192.0.2.88")
        conn.sendall(struct.pack("!H", len(answer)) + answer)


def serve_tcp(listener):
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve_tcp_client, args=(conn,), daemon=True).start()


def main():
    address, port = sys.argv[1], int(sys.argv[2])
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind((address, port))
    tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    tcp.bind((address, port))
    tcp.listen(8)
    threading.Thread(target=serve_tcp, args=(tcp,), daemon=True).start()
    print("ready", flush=True)
    serve_udp(udp)


if __name__ == "__main__":
    main()
