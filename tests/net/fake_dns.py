# A tiny DNS responder for the name-resolution tests, run inside the test's own network namespace.
# Every question gets NXDOMAIN, except names containing "slow", which get no answer at all (a dead
# resolver). Prints "ready" once it listens.
import select
import socket
import sys

sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(("127.0.0.1", 53))
print("ready", flush=True)
while True:
    # Ends with its test: the test holds our stdin, and a closed stdin reads as end of file.
    ready, _, _ = select.select([sock, sys.stdin], [], [])
    if sys.stdin in ready and not sys.stdin.buffer.read1(1):
        break
    if sock not in ready:
        continue
    data, peer = sock.recvfrom(2048)
    if len(data) < 12:
        continue
    # The question runs from byte 12 to the end of its name plus type and class.
    i = 12
    labels = []
    while i < len(data) and data[i] != 0:
        labels.append(data[i + 1 : i + 1 + data[i]].decode("latin-1"))
        i += 1 + data[i]
    question = data[12 : i + 5]
    if "slow" in ".".join(labels):
        continue
    header = data[0:2] + b"\x81\x83" + b"\x00\x01\x00\x00\x00\x00\x00\x00"
    sock.sendto(header + question, peer)
