#!/usr/bin/env python3
"""Checks that every text our code passes to tr() or translate() has a finished, non-empty
translation in both the Spanish and the English catalogue of its folder.

A source file uses the catalogues of the nearest folder above it with a translations/ folder
(platform/textprint shares the report catalogue, the order lines the orders'). Usage: check_translations.py ROOT
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

from source_files import source_files

LANGS = ("es", "en")
SHARED = {"platform/textprint": "platform/report", "order_lines": "orders"}

# tr("..." "...") or translate(context, "..." "..."): the first argument that is a literal.
CALL = re.compile(r'\b(?:tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\s*\(\s*(?:"[^"\n]*"\s*,\s*|[A-Za-z_][\w:]*\s*,\s*)?((?:"(?:[^"\\\n]|\\.)*"\s*)+)[,)]')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r"}


def unescape(s):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), s)


def catalogue(folder, lang):
    texts = {}
    for ts in (folder / "translations").glob(f"*_{lang}.ts"):
        for msg in ET.parse(ts).getroot().iter("message"):
            src = msg.findtext("source") or ""
            tr = msg.find("translation")
            done = tr is not None and tr.get("type") not in ("unfinished", "obsolete", "vanished") and (tr.text or "")
            texts[src] = texts.get(src) or bool(done)
    return texts


def owner(root, path):
    rel = path.relative_to(root).parent.as_posix()
    for key, other in SHARED.items():
        if rel == key or rel.startswith(key + "/"):
            return root / other
    d = path.parent
    while d != root and not (d / "translations").is_dir():
        d = d.parent
    return d if (d / "translations").is_dir() else None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    cache = {}
    faults = []
    for path in source_files(root, (".cpp", ".h"), skip=("tests", "bench")):
        rel = path.relative_to(root)
        text = path.read_text(encoding="utf-8", errors="replace")
        calls = CALL.findall(text)
        if not calls:
            continue
        folder = owner(root, path)
        if folder is None:
            faults.append(f"{rel}: translates texts but has no catalogue")
            continue
        for literals in calls:
            source = unescape("".join(LITERAL.findall(literals)))
            for lang in LANGS:
                key = (folder, lang)
                if key not in cache:
                    cache[key] = catalogue(folder, lang)
                state = cache[key].get(source)
                if state is None:
                    faults.append(f"{rel}: {source!r} is missing from the {lang} catalogue")
                elif not state:
                    faults.append(f"{rel}: {source!r} has no finished {lang} translation")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
