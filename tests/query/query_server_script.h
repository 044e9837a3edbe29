#pragma once

#include <QString>

namespace query_test {

// A small TCP server for the query tests: python3 script ADDRESS PORT MODE [ARG] [LOGFILE].
// Modes:
//   request-then-pieces  reads one request line (logged), sends the pieces of ARG ("|"-separated,
//                        "\n" and "\r" as escapes) 0.15 s apart, closes
//   request-then-close   reads one request line (logged), closes without a word
//   request-then-flood   reads one request line, sends ARG megabytes of text lines, closes
//   request-then-hold    reads one request line, sends one line, keeps the connection open
//   pieces               sends the pieces at once on connecting, closes
//   hex-pieces           sends the bytes of ARG (hex, pieces "|"-separated) 0.15 s apart, closes
//   close                closes at once
//   hold                 says nothing and keeps the connection open
inline const QString ServerScript = QStringLiteral(R"PY(
import socket, sys, threading, time
host, port, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
arg = sys.argv[4] if len(sys.argv) > 4 else ''
log = sys.argv[5] if len(sys.argv) > 5 else ''

def pieces(text):
    return [p.replace('\\n', '\n').replace('\\r', '\r').encode('latin-1') for p in text.split('|')]

def read_request(c):
    c.settimeout(5)
    request = b''
    while not request.endswith(b'\r\n'):
        data = c.recv(100)
        if not data:
            break
        request += data
    if log:
        with open(log, 'ab') as f:
            f.write(request)
    return request

def serve(c):
    try:
        if mode.startswith('request-then-'):
            if not read_request(c):
                return
        if mode in ('request-then-pieces', 'pieces'):
            for p in pieces(arg):
                c.sendall(p)
                if mode != 'pieces':
                    time.sleep(0.15)
        elif mode == 'hex-pieces':
            for p in arg.split('|'):
                c.sendall(bytes.fromhex(p))
                time.sleep(0.15)
        elif mode == 'request-then-flood':
            line = b'x' * 1023 + b'\n'
            block = line * 64
            for _ in range(int(arg) * 16):
                c.sendall(block)
        elif mode == 'request-then-hold':
            c.sendall(b'first line\n')
            time.sleep(3600)
        elif mode == 'hold':
            time.sleep(3600)
    except OSError:
        pass
    finally:
        c.close()

server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind((host, port))
server.listen(16)
while True:
    connection, _ = server.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
)PY");

} // namespace query_test
