#!/usr/bin/env python3
"""A stand-in for the maker's version page, on a loopback port it prints on its first line."""
import http.server
import socketserver
import sys
import time

PAGES = {
    "/current": b"Products:\nOTHER|1.0.000|01/01/2001#VELTNT|4.2.001|02/25/2002#END",
    "/old": b"VeltNT|4.1.009|01/05/2001#",
    "/short": b"veltnt|4.2.002",
    "/nokey": b"Nothing for this product here#",
    "/blank": b"   \r\n  ",
    # Markup in the fields: a box must show it as the characters they are.
    "/markup": b'VeltNT|<b>9.9.999</b>|<a href="http://elsewhere.example/">today</a>#',
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/silent":
            time.sleep(30)
            return
        if self.path == "/agent":
            # The record's version field tells what the client sent.
            body = ("VeltNT|%s|%s#" % (self.headers.get("User-Agent", ""),
                                        self.headers.get("Cache-Control", ""))).encode()
        elif self.path == "/huge":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.end_headers()
            chunk = b"x" * 65536
            try:
                for _ in range(800):  # 50 MB
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        elif self.path in PAGES:
            body = PAGES[self.path]
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
deadline = time.time() + float(sys.argv[1] if len(sys.argv) > 1 else 120)
server.timeout = 0.5
while time.time() < deadline:
    server.handle_request()
