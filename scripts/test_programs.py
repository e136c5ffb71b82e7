#!/usr/bin/env python3
"""Prints the programs (paths relative to the build folder, one per line) that the tests of a
configured build folder run, for the tests whose names match INCLUDE and not EXCLUDE.
Usage: test_programs.py BUILD_DIR INCLUDE [EXCLUDE]"""
import pathlib
import re
import sys

build = pathlib.Path(sys.argv[1]).resolve()
include = re.compile(sys.argv[2])
exclude = re.compile(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
line_re = re.compile(r'^add_test\(\[=\[(.+?)\]=\]\s+(.*)\)\s*$')
prefix = str(build) + "/"
programs = set()
for testfile in build.rglob("CTestTestfile.cmake"):
    for line in testfile.read_text().splitlines():
        m = line_re.match(line)
        if not m or not include.search(m.group(1)) or (exclude and exclude.search(m.group(1))):
            continue
        for arg in re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2)):
            if arg.startswith(prefix):
                programs.add(arg[len(prefix):])
print("\n".join(sorted(programs)))
