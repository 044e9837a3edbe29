# Local servers for the port scanner tests, each "kind:port" argument one listener on the given
# address (default 127.0.0.1):
#   http    a web server that answers a request it cannot parse as Apache does: at once, with a
#           400 status and an HTML page (python's http.server would wait for header lines that
#           the probe never sends)
#   echo    sends back whatever arrives
#   silent  accepts and says nothing
#   ftp     greets with an FTP banner holding bytes above 127
#   flood   sends 5000 bytes at once
#   printer says nothing; once the connection ends, appends "<bytes heard>\n" to the file named by
#           the environment variable VELT_PRINTER_LOG (what a raw print port would have printed)
# Prints "ready" once all listen; ends when its stdin closes (when the test ends, even by a crash).
import os
import socket
import sys
import threading

host = "127.0.0.1"
args = sys.argv[1:]
if args and args[0].startswith("--host="):
    host = args[0].split("=", 1)[1]
    args = args[1:]

WEB_ANSWER = (
    b"HTTP/1.1 400 Bad Request\r\nServer: Apache/2.4.57 (Debian)\r\nContent-Type: text/html\r\n"
    b"Connection: close\r\n\r\n<html><body><h1>Bad Request</h1></body></html>\n"
)


def serve(listener, kind):
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=handle, args=(conn, kind), daemon=True).start()


def handle(conn, kind):
    try:
        if kind == "http":
            request = b""
            while b"\n" not in request:
                data = conn.recv(4096)
                if not data:
                    return
                request += data
            conn.sendall(WEB_ANSWER)
            return
        if kind == "ftp":
            conn.sendall(b"220 \xe9t\xe9 \xff FTP server ready\r\n")
        elif kind == "flood":
            conn.sendall(b"x" * 5000)
        if kind == "echo":
            while True:
                data = conn.recv(4096)
                if not data:
                    break
                conn.sendall(data)
        elif kind == "printer":
            heard = 0
            while True:
                data = conn.recv(4096)
                if not data:
                    break
                heard += len(data)
            with open(os.environ["VELT_PRINTER_LOG"], "a") as log:
                log.write("%d\n" % heard)
        else:
            while conn.recv(4096):
                pass
    except OSError:
        pass
    finally:
        conn.close()


for listener_wanted in args:
    kind, port = listener_wanted.split(":")
    listener = socket.socket(socket.AF_INET6 if ":" in host else socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((host, int(port)))
    listener.listen(64)
    threading.Thread(target=serve, args=(listener, kind), daemon=True).start()
    # The same service on the IPv6 loopback where the namespace has it, for scans of ::1.
    if host == "127.0.0.1" and socket.has_ipv6:
        try:
            listener6 = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
            listener6.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener6.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 1)
            listener6.bind(("::1", int(port)))
            listener6.listen(64)
            threading.Thread(target=serve, args=(listener6, kind), daemon=True).start()
        except OSError:
            pass

print("ready", flush=True)
sys.stdin.buffer.read()
