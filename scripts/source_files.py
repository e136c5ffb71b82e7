"""The project's own source files, for the source checks: the walk never enters the build trees
(which hold the test clusters' data, changing while suites run) nor the given top-level folders."""
import os
import pathlib


def source_files(root, suffixes, skip=()):
    root = pathlib.Path(root)
    for folder, dirs, files in os.walk(root):
        if pathlib.Path(folder) == root:
            dirs[:] = [d for d in dirs if not d.startswith("build") and d not in skip and not d.startswith(".")]
        dirs.sort()
        for name in sorted(files):
            path = pathlib.Path(folder) / name
            if path.suffix in suffixes:
                yield path
