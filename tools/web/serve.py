#!/usr/bin/env python3
"""Serves the packaged web build on the loopback address only:

    python3 tools/web/serve.py [--port 8080] [--dir build/web]

Files are answered with their proper types and, when the browser accepts it, with the brotli or
gzip copy that the packaging stored beside them. Every answer must be revalidated (no-cache,
with an ETag): the build's file names stay the same from build to build, so a cached copy could
pair a new page with an old program; the service worker is what keeps the game for offline
play. There are no directory listings, and nothing outside the folder is served, whether by
'..' or by a symbolic link that leads out of it. Port 0 picks a free port.
"""
import argparse
import http.server
import os
import sys
import urllib.parse

HOST = "127.0.0.1"

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
    ".br": "application/octet-stream",
}
# Preferred first: brotli packs the game smaller than gzip.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in header.split(","):
        fields = [field.strip() for field in part.split(";")]
        coding = fields[0].lower()
        if not coding:
            continue
        quality = 1.0
        for field in fields[1:]:
            if field.lower().startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if quality > 0:
            accepted.add(coding)
    if "*" in accepted:
        accepted.update(coding for coding, _ in ENCODINGS)
    return accepted


class BuildHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "lantern-serve"

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.resolve(self.path)
        if path is None:
            self.refuse(404, "Not found")
            return
        served, encoding = self.choose_variant(path)
        stat = os.stat(served)
        etag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        compressible = any(self.inside(path + suffix) for _, suffix in ENCODINGS)
        if etag in [tag.strip() for tag in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_common_headers(etag, compressible)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_common_headers(etag, compressible)
        self.end_headers()
        if with_body:
            with open(served, "rb") as content:
                while chunk := content.read(1 << 16):
                    self.wfile.write(chunk)

    def send_common_headers(self, etag, compressible):
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", "no-cache")
        if compressible:
            self.send_header("Vary", "Accept-Encoding")

    def refuse(self, code, text):
        body = f"{code} {text}\n".encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def resolve(self, request_path):
        """The file a request names inside the served folder, or None."""
        path = urllib.parse.urlsplit(request_path).path
        parts = urllib.parse.unquote(path).split("/")
        if any(part in ("..", ".") or "\\" in part or "\0" in part for part in parts):
            return None
        relative = "/".join(part for part in parts if part)
        if relative == "":
            relative = "index.html"
        return self.inside(os.path.join(self.server.root, relative))

    def inside(self, path):
        """The real path of a file inside the served folder, or None (also for a link out)."""
        real = os.path.realpath(path)
        root = self.server.root
        if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
            return None
        return real

    def choose_variant(self, path):
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for coding, suffix in ENCODINGS:
            variant = self.inside(path + suffix) if coding in accepted else None
            if variant is not None:
                return variant, coding
        return path, None

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class BuildServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root, port, quiet):
        self.root = os.path.realpath(root)
        self.quiet = quiet
        super().__init__((HOST, port), BuildHandler)


def main():
    parser = argparse.ArgumentParser(description="Serves the web build on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8080, help="port to listen on (0 picks a free one)")
    parser.add_argument("--dir", default=os.path.join("build", "web"), help="the packaged build to serve")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.dir, "index.html")):
        print(f"serve: {arguments.dir} holds no web build (no index.html): run tools/web/build.sh", file=sys.stderr)
        return 1
    try:
        server = BuildServer(arguments.dir, arguments.port, arguments.quiet)
    except OSError as error:
        print(f"serve: cannot listen on {HOST}:{arguments.port} ({error.strerror}); pick another with --port",
              file=sys.stderr)
        return 1
    print(f"Lantern is served at http://{HOST}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
