#!/usr/bin/env python3
"""Compare the reader's plain text of every corpus file with LibreOffice's text.

Usage: compare_text.py RTFTEXT_BINARY [SHARED_DIR] [--worst N] [--show FILE]

Both texts are compared after whitespace normalisation (every run of white space,
no-break spaces included, becomes one blank; a leading byte-order mark is dropped).
A bullet that starts a line, before a tab or a blank, is compared as one sign
whatever its glyph: the reader shows the label a list item writes (its list text,
a dash, an arrow, a symbol-font character), while LibreOffice's text export draws
its own bullet for the list level; both are a bullet to a reader.
A private-use character (U+E000 to U+F8FF) in LibreOffice's text is a symbol-font
character kept as its font's code; the reader shows what the font draws (a Greek
letter, an arrow), so there it matches any one character.
Prints the share of files whose texts are equal and the least similar files.
"""
import difflib
import os
import re
import subprocess
import sys

BULLETS = "\u2212\u2022\u25e6\u25aa\u25ab\u25a0\u25a1\u25cf\u25cb\u25c6\u2756\u27a2\u2794\u2043\u2013\u2014\u00b7\u00a7\u2713\u2717\u2610o\\-"
BULLET_AT_LINE_START = re.compile("^([ \t]*)[" + BULLETS + "\uf000-\uf0ff]([ \t])", re.MULTILINE)


def normalise(text):
    text = text.lstrip("\ufeff").replace("\u00a0", " ").replace("\u2028", " ")
    text = BULLET_AT_LINE_START.sub("\\1\u2022\\2", text)
    return " ".join(text.split())


PRIVATE_USE = re.compile("[\ue000-\uf8ff]")


def same_text(got, ref):
    if not PRIVATE_USE.search(ref):
        return got == ref
    pattern = ".".join(re.escape(part) for part in PRIVATE_USE.split(ref))
    return re.fullmatch(pattern, got, re.DOTALL) is not None


def reader_text(binary, path):
    try:
        out = subprocess.run([binary, path], capture_output=True, timeout=60).stdout
    except subprocess.TimeoutExpired:
        return None
    text = out.decode("utf-8", "replace")
    cut = text.find("\n\f\n")
    return text[:cut] if cut >= 0 else text


def similarity(a, b):
    wa, wb = a.split(" ")[:20000], b.split(" ")[:20000]
    return difflib.SequenceMatcher(None, wa, wb, autojunk=False).ratio()


def main():
    args = [a for a in sys.argv[1:]]
    worst = 15
    show = None
    if "--worst" in args:
        i = args.index("--worst"); worst = int(args[i + 1]); del args[i:i + 2]
    if "--show" in args:
        i = args.index("--show"); show = args[i + 1]; del args[i:i + 2]
    binary = args[0]
    shared = args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), "../../../shared")
    corpus = os.path.join(shared, "corpus", "rtf")
    texts = os.path.join(shared, "corpus", "rtf-text")

    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        files = [line.split("\t")[0] for line in f.read().splitlines()[1:] if line]
    if show:
        files = [show]

    compared, equal, results = 0, 0, []
    for name in files:
        ref_path = os.path.join(texts, name + ".txt")
        if not os.path.exists(ref_path):
            continue   # LibreOffice wrote no text for it (NO_OUTPUT.tsv)
        ref = normalise(open(ref_path, encoding="utf-8", errors="replace").read())
        got = reader_text(binary, os.path.join(corpus, name))
        got = "<timeout>" if got is None else normalise(got)
        compared += 1
        if same_text(got, ref):
            equal += 1
            continue
        results.append((similarity(got, ref), name, got, ref))
        if show:
            for op in difflib.ndiff(ref.split(" "), got.split(" ")):
                if op[0] in "+-":
                    print(op)

    print(f"files compared: {compared}, equal text: {equal} ({100.0 * equal / max(compared, 1):.1f} %)")
    results.sort()
    print(f"least similar ({min(worst, len(results))} of {len(results)} differing):")
    for ratio, name, got, ref in results[:worst]:
        print(f"  {ratio:6.3f}  {name}  (ours {len(got)} chars, LibreOffice {len(ref)})")


if __name__ == "__main__":
    main()
