#!/usr/bin/env python3
"""Serves the built web game (build-web/game/site) on a free port and prints its address.

    python3 web/serve.py [--bind 0.0.0.0] [--port 0] [SITE]

The game's files are sent with the types browsers need for WebAssembly; nothing is cached, so
a rebuild shows on the next reload.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".qa": "text/plain",
        ".json": "application/json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        # A cross-origin isolated page gets the browser's fine timer (performance.now), which
        # the game's frame timing uses; the page loads nothing from other origins.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("SALON_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def lan_address():
    """The address other devices on the network reach this machine at (best guess)."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("10.255.255.255", 1))  # no packet is sent; it only picks a route
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?",
                        default=os.path.join(here, "..", "build-web", "game", "site"))
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0: every network)")
    parser.add_argument("--port", type=int, default=0, help="port (0: any free one)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "game.js")):
        sys.exit(f"serve: no web game in {args.site}: build it first (./run.sh --web)")
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    print(f"The web game is at http://127.0.0.1:{port}/", flush=True)
    if args.bind == "0.0.0.0":
        lan = lan_address()
        if lan:
            print(f"On a phone or tablet on the same network: http://{lan}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
