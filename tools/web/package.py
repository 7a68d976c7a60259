#!/usr/bin/env python3
"""Packages the web build into one folder that a static server can serve as it is:

    python3 tools/web/package.py [--game build/web-cmake/app/web] [--out build/web]

It takes the game's three files (lantern.js, lantern.wasm, lantern.data) and the page's own files
from web/, renders the icons from their vector sources with rsvg-convert, writes the build's
version (a hash of every file) and file list into the service worker, and stores a gzip copy of
each file that compresses (and a brotli copy, when the brotli program is installed) beside it.
The folder is written aside and swapped in whole, so a server never serves half a build.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WEB = os.path.join(ROOT, "web")

GAME_FILES = ["lantern.js", "lantern.wasm", "lantern.data"]
# The page's own files, copied as they are (index.html and sw.js are written, not copied).
PAGE_FILES = ["start.js", "lantern.css", "manifest.webmanifest"]
# name, vector source, size in pixels
ICONS = [
    ("icons/icon-48.png", "icon.svg", 48),
    ("icons/icon-192.png", "icon.svg", 192),
    ("icons/icon-512.png", "icon.svg", 512),
    ("icons/icon-maskable-192.png", "icon-maskable.svg", 192),
    ("icons/icon-maskable-512.png", "icon-maskable.svg", 512),
    # Home-screen icons on phones that take no manifest: full bleed, the system rounds them.
    ("icons/apple-touch-icon.png", "icon-maskable.svg", 180),
]
COMPRESSIBLE = (".js", ".wasm", ".data", ".html", ".css", ".webmanifest", ".json", ".svg")
# The two large downloads, whose bytes the page's progress line counts.
COUNTED = ["lantern.wasm", "lantern.data"]


class PackagingError(Exception):
    pass


def copy_game(game, out):
    for name in GAME_FILES:
        source = os.path.join(game, name)
        if not os.path.isfile(source):
            raise PackagingError(f"{source} is missing: build the game first "
                                 "(cmake --build --preset web --target lantern_web)")
        shutil.copyfile(source, os.path.join(out, name))


def copy_page(out):
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(WEB, name), os.path.join(out, name))


def write_index(out):
    with open(os.path.join(WEB, "index.html"), encoding="utf-8") as source:
        page = source.read()
    counted = sum(os.path.getsize(os.path.join(out, name)) for name in COUNTED)
    meta = f'  <meta name="lantern-download-bytes" content="{counted}">\n'
    if "</head>" not in page:
        raise PackagingError("web/index.html has no </head>")
    page = page.replace("</head>", meta + "</head>", 1)
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as target:
        target.write(page)


def render_icons(out):
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for name, source, size in ICONS:
        command = ["rsvg-convert", "--width", str(size), "--height", str(size),
                   "--output", os.path.join(out, name), os.path.join(WEB, "icons", source)]
        try:
            subprocess.run(command, check=True)
        except FileNotFoundError:
            raise PackagingError("rsvg-convert is missing: run tools/setup.sh (package librsvg2-bin)")
        except subprocess.CalledProcessError as failure:
            raise PackagingError(f"rsvg-convert could not render {source} ({failure})")


def file_hashes(out):
    hashes = {}
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as content:
                hashes[os.path.relpath(path, out).replace(os.sep, "/")] = hashlib.sha256(content.read()).hexdigest()
    return dict(sorted(hashes.items()))


def build_version(hashes):
    listing = "".join(f"{name} {digest}\n" for name, digest in hashes.items())
    return hashlib.sha256(listing.encode()).hexdigest()[:16]


def write_service_worker(out, hashes):
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as source:
        script = source.read()
    build = json.dumps({"version": build_version(hashes), "files": hashes}, indent=2)
    script, count = re.subn(r"^const BUILD = .*;$", lambda _: f"const BUILD = {build};", script, count=1,
                            flags=re.MULTILINE)
    if count != 1:
        raise PackagingError("web/sw.js has no line 'const BUILD = ...;' to write the build into")
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as target:
        target.write(script)


def compress(out):
    has_brotli = shutil.which("brotli") is not None
    for folder, _, names in os.walk(out):
        for name in names:
            if not name.endswith(COMPRESSIBLE):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as content:
                raw = content.read()
            # mtime=0: the same file packs to the same bytes, build after build.
            packed = gzip.compress(raw, compresslevel=9, mtime=0)
            if len(packed) < len(raw):
                with open(path + ".gz", "wb") as target:
                    target.write(packed)
            if has_brotli:
                subprocess.run(["brotli", "--quality=11", "--force", "--output=" + path + ".br", path], check=True)
                if os.path.getsize(path + ".br") >= len(raw):
                    os.remove(path + ".br")
    return has_brotli


def report(out, names):
    total = {"raw": 0, "gzip": 0, "brotli": 0}
    print(f"{'file':34} {'bytes':>10} {'gzip':>10} {'brotli':>10}")
    for name in names:
        path = os.path.join(out, name)
        raw = os.path.getsize(path)
        sizes = {"raw": raw}
        for kind, suffix in (("gzip", ".gz"), ("brotli", ".br")):
            sizes[kind] = os.path.getsize(path + suffix) if os.path.exists(path + suffix) else raw
        for kind in total:
            total[kind] += sizes[kind]
        print(f"{name:34} {sizes['raw']:>10} {sizes['gzip']:>10} {sizes['brotli']:>10}")
    print(f"{'all':34} {total['raw']:>10} {total['gzip']:>10} {total['brotli']:>10}")


def swap_in(staging, out):
    old = out + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(out):
        os.rename(out, old)
    os.rename(staging, out)
    shutil.rmtree(old, ignore_errors=True)


def package(game, out):
    staging = out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    try:
        copy_game(game, staging)
        copy_page(staging)
        write_index(staging)
        render_icons(staging)
        # Every file but the worker itself, which carries the list.
        game_files = file_hashes(staging)
        version = build_version(game_files)
        write_service_worker(staging, game_files)
        has_brotli = compress(staging)
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise
    swap_in(staging, out)
    report(out, [*game_files, "sw.js"])
    if not has_brotli:
        print("package: no brotli program, so gzip copies only (Debian package brotli)")
    print(f"package: build {version} in {os.path.relpath(out, ROOT)}/")


def main():
    parser = argparse.ArgumentParser(description="Packages the web build for serving.")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "web-cmake", "app", "web"),
                        help="folder with lantern.js, lantern.wasm and lantern.data")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web"), help="the folder to write")
    arguments = parser.parse_args()
    try:
        package(os.path.abspath(arguments.game), os.path.abspath(arguments.out))
    except PackagingError as error:
        print(f"package: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
