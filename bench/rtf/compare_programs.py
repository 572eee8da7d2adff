#!/usr/bin/env python3
"""Time the reader against other RTF converters, whole process against whole process.

Usage: compare_programs.py RTFTEXT_BINARY [FILE...]
       (files default to the big chapter and a table-heavy corpus file)

The reader runs as three whole processes, each from its start to its exit:
  text          `rtftext FILE`: reads the document and writes its text
  first screen  `rtfshot FILE OUT.png` (next to rtftext): reads it and paints the first screen
  full layout   `rtftext FILE --time`: reads it, writes its text and lays all of it out
The others convert the file to text: unrtf, pandoc and LibreOffice headless, each where it
is installed (an absent one is skipped). Each time is the best of a few runs. Prints one
table: seconds per program, and how many times the reader's text and first screen each
program takes. Runs without asking anything; exits 0 also when only the reader is present.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def timed(cmd, **kw):
    start = time.monotonic()
    try:
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              stdin=subprocess.DEVNULL, timeout=600, **kw)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0:
        return None
    return time.monotonic() - start


def best_of(n, cmd, **kw):
    runs = [timed(cmd, **kw) for _ in range(n)]
    runs = [r for r in runs if r is not None]
    return min(runs) if runs else None


def programs(rtftext, rtfshot, path, scratch):
    """(name, seconds or None) for every program present, the reader's first."""
    shot = os.path.join(scratch, "shot.png")
    yield "reader: text", best_of(5, [rtftext, path])
    if rtfshot:
        yield "reader: first screen", best_of(5, [rtfshot, path, shot])
    yield "reader: full layout", best_of(3, [rtftext, path, "--time"])
    if shutil.which("unrtf"):
        yield "unrtf --text", best_of(5, ["unrtf", "--text", path])
    if shutil.which("pandoc"):
        yield "pandoc -t plain", best_of(2, ["pandoc", "-f", "rtf", "-t", "plain", path])
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if office:
        yield "LibreOffice headless", best_of(
            2, [office, "--headless", "--convert-to", "txt", "--outdir", scratch, path],
            env=dict(os.environ, HOME=scratch))


def ratio(seconds, base):
    return f"{seconds / base:.2f}" if seconds and base else "-"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    rtftext = os.path.abspath(sys.argv[1])
    rtfshot = os.path.join(os.path.dirname(rtftext), "rtfshot")
    rtfshot = rtfshot if os.access(rtfshot, os.X_OK) else None
    here = os.path.dirname(os.path.abspath(__file__))
    shared = os.path.join(here, "../../../shared")
    files = sys.argv[2:] or [os.path.join(shared, "corpus/big/big_chapter.rtf"),
                             os.path.join(shared, "corpus/rtf/striprtf-py/issue_29_bad.rtf")]
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    print(f"{'file':<24} {'MB':>6}  {'program':<22} {'seconds':>8}  {'x reader text':>13}  {'x first screen':>14}")
    ratios = []   # "what / against: value" lines, as bench/compare_all.sh gathers them
    with tempfile.TemporaryDirectory() as scratch:
        for path in files:
            name = os.path.basename(path)
            size = os.path.getsize(path) / 1e6
            text = screen = None
            for program, seconds in programs(rtftext, rtfshot, path, scratch):
                if program == "reader: text":
                    text = seconds
                elif program == "reader: first screen":
                    screen = seconds
                ours = screen or text
                if not program.startswith("reader:") and seconds and ours:
                    ratios.append(f"{name}, reader {'first screen' if screen else 'text'} / {program}: "
                                  f"{ours / seconds:.2f}")
                shown = f"{seconds:8.3f}" if seconds is not None else "  failed"
                print(f"{name[:24]:<24} {size:6.1f}  {program:<22} {shown}  "
                      f"{ratio(seconds, text):>13}  {ratio(seconds, screen):>14}")
    print()
    print("\n".join(ratios))
    missing = [p for p in ("unrtf", "pandoc", "soffice") if not shutil.which(p)]
    if missing:
        print(f"(not installed, not timed: {', '.join(missing)})")


if __name__ == "__main__":
    main()
