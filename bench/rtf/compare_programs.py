#!/usr/bin/env python3
"""Time the reader against other RTF converters on the same file and print ratios.

Usage: compare_programs.py RTFTEXT_BINARY [FILE]   (FILE defaults to the big chapter)

The reader's figures come from `rtftext --time` (parse, then the whole layout); the
others are timed as whole processes converting to text: unrtf, and pandoc and
LibreOffice headless when they are installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def timed(cmd, **kw):
    start = time.monotonic()
    try:
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, **kw)
    except subprocess.TimeoutExpired:
        return None
    return time.monotonic() - start


def best_of(n, cmd, **kw):
    runs = [timed(cmd, **kw) for _ in range(n)]
    runs = [r for r in runs if r is not None]
    return min(runs) if runs else None


def main():
    binary = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "../../../shared/corpus/big/big_chapter.rtf")
    size = os.path.getsize(path)

    reads, layouts = [], []
    for _ in range(3):
        err = subprocess.run([binary, path, "--time"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE).stderr.decode()
        m = re.search(r"read (\d+) ms, layout (\d+) ms", err)
        reads.append(int(m.group(1)) / 1000.0)
        layouts.append(int(m.group(2)) / 1000.0)
    parse, layout = min(reads), min(layouts)
    print(f"file: {path} ({size / 1e6:.1f} MB)")
    print(f"  reader: parse {parse:.3f} s ({size / 1e6 / parse:.1f} MB/s), whole layout {layout:.3f} s, "
          f"parse + whole layout {parse + layout:.3f} s")

    others = {}
    if shutil.which("unrtf"):
        others["unrtf --text"] = best_of(3, ["unrtf", "--text", path])
    if shutil.which("pandoc"):
        others["pandoc -t plain"] = best_of(1, ["pandoc", "-f", "rtf", "-t", "plain", path])
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if office:
        with tempfile.TemporaryDirectory() as out:
            others["LibreOffice headless"] = best_of(
                1, [office, "--headless", "--convert-to", "txt", "--outdir", out, path],
                env=dict(os.environ, HOME=out))
    for name, seconds in others.items():
        if seconds is None:
            print(f"  {name}: did not finish")
            continue
        print(f"  {name}: {seconds:.3f} s ({size / 1e6 / seconds:.1f} MB/s); "
              f"parse is {seconds / parse:.1f}x faster, parse + whole layout {seconds / (parse + layout):.1f}x faster")
    for name in ("pandoc", "soffice"):
        if not shutil.which(name):
            print(f"  ({name} is not installed: not timed)")


if __name__ == "__main__":
    main()
