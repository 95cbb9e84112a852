#!/usr/bin/env python3
"""Puts the page's files beside the built acre.js, acre.wasm and acre.data, writes the sizes the
loading bar counts against into the page, and a gzip copy of each file for the server."""
import gzip
import json
import shutil
import sys
from pathlib import Path


def main(page_dir: Path, out: Path) -> None:
    sizes = {name: (out / name).stat().st_size for name in ("acre.wasm", "acre.data")}
    for source in page_dir.iterdir():
        text = source.read_bytes()
        if source.name == "index.html":
            text = text.replace(b"{{DOWNLOAD_SIZES}}", json.dumps(sizes).encode())
        (out / source.name).write_bytes(text)
    for f in out.iterdir():
        if f.suffix in (".html", ".js", ".wasm", ".data", ".css"):
            with open(f, "rb") as plain, gzip.open(f.with_name(f.name + ".gz"), "wb", compresslevel=9) as packed:
                shutil.copyfileobj(plain, packed)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
