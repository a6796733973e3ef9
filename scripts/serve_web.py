#!/usr/bin/env python3
"""Serves the web page (build-web/site/) as a static host should: each file with its
type, and its brotli (.br) or gzip (.gz) copy from beside it, with Content-Encoding,
when the browser accepts that encoding. Files only: no folder listings, no path out of
the folder. Every answer says Cache-Control (no-cache unless --cache-control names
another) and Vary: Accept-Encoding.

    scripts/serve_web.py [--root DIR] [--bind ADDRESS] [--port N] [--cache-control VALUE] [--quiet]

It prints the address it serves ("http://ADDRESS:PORT/") as its first line; --port 0
takes a free port.
"""
import argparse
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8', '.htm': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8', '.md': 'text/plain; charset=utf-8',
}
# The copies a file may have beside it, best first.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (those with q above 0)."""
    accepted = set()
    for part in (header or '').split(','):
        name, _, parameters = part.strip().partition(';')
        quality = 1.0
        for parameter in parameters.split(';'):
            key, _, value = parameter.strip().partition('=')
            if key.strip() == 'q':
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


class Handler(http.server.SimpleHTTPRequestHandler):
    cache_control = 'no-cache'
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                # A folder's address ends in a slash, so that its page's links resolve.
                self.send_response(301)
                self.send_header('Location', self.path.split('?', 1)[0] + '/')
                self.send_header('Content-Length', '0')
                self.end_headers()
                return None
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        encoding = None
        served = path
        accepted = accepted_encodings(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        try:
            body = open(served, 'rb')
        except OSError:
            self.send_error(404)
            return None
        size = os.fstat(body.fileno()).st_size
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(size))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', self.cache_control)
        self.end_headers()
        return body

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Serves the web page with its compressed files.')
    parser.add_argument('--root', default=os.path.join(here, '..', 'build-web', 'site'),
                        help='the folder to serve (default: build-web/site)')
    parser.add_argument('--bind', default='127.0.0.1', help='the address to listen on (default: 127.0.0.1)')
    parser.add_argument('--port', type=int, default=8000, help='the port (default: 8000; 0: a free one)')
    parser.add_argument('--cache-control', default='no-cache', help='the Cache-Control of every answer')
    parser.add_argument('--quiet', action='store_true', help='no line for each request')
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    if not os.path.isdir(root):
        print(f'serve_web: no folder {root} (build it with scripts/build_web.sh)', file=sys.stderr)
        return 2
    Handler.cache_control = options.cache_control
    Handler.quiet = options.quiet

    def handler(*args, **kwargs):
        return Handler(*args, directory=root, **kwargs)

    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    host, port = server.server_address[:2]
    print(f'http://{host}:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
