#!/usr/bin/env python3
"""Checks that every project header a source file includes lies in a layer its folder may use.

Dependencies point one way: module folders -> framework -> platform, and inside platform each part
uses only the parts below it. The link targets keep the libraries apart; this keeps the headers
apart too (every folder sees the project root on its include path). On the order side the lines
build on the orders and never the reverse, and the widget-free cores (the rules target) include
no widget header, neither the project's nor Qt's. Usage: check_layers.py ROOT
"""
import glob
import os
import pathlib
import re
import sys

from source_files import source_files

PLATFORM = ["platform/db", "platform/net", "platform/soap", "platform/ui", "platform/report", "platform/textprint"]
MODULE = ["manifests", "freight_print", "orders", "order_lines"]

# Folder -> the folders whose headers it may include (its own is always allowed).
ALLOWED = {
    "platform/db": [],
    "platform/net": [],
    "platform/soap": ["platform/net"],
    "platform/ui": ["platform/db"],
    "platform/report": ["platform/db", "platform/ui"],
    "platform/textprint": ["platform/ui"],
    "platform": PLATFORM,
    "framework": PLATFORM,
    "service_clients": PLATFORM,
    # The services the screens call; they never reach back into the screens.
    "integrations": PLATFORM + ["framework", "service_clients"],
    "host": PLATFORM + ["framework", "service_clients", "integrations"] + MODULE,
    "host_erp/app": PLATFORM + ["host"],
}
# Single headers a folder may include outside its layers: the host program implements the freight
# list the freight layouts print from, and nothing else of the module.
CONTRACTS = {
    "host_erp/app": ["freight_print/lista_fretes.h"],
}
for m in MODULE:
    # Subsystems reach each other through the classes the design names.
    ALLOWED[m] = PLATFORM + ["framework", "service_clients", "integrations"] + MODULE
# The orders open the line forms through hooks the library installs at start; the lines may use
# the orders, never the reverse.
ALLOWED["orders"] = [a for a in ALLOWED["orders"] if a != "order_lines"]
# The cores hold statements, rules and services: the database layer and the cores below them only.
ALLOWED["orders/core"] = ["platform/db"]
ALLOWED["order_lines/core"] = ["platform/db", "orders/core"]
CORES = ["orders/core", "order_lines/core"]

# Qt's widget classes, by the headers of the installed Widgets module, by class name and by file
# name (a short list where Qt's headers are not found), and the module headers themselves.
WIDGET_HEADERS = {pathlib.Path(p).name for d in glob.glob("/usr/include/*/qt6/QtWidgets") + glob.glob("/usr/include/qt6/QtWidgets")
                  for p in glob.glob(d + "/[Qq]*")} or {
    "QWidget", "QAbstractButton", "QAction", "QApplication", "QCheckBox", "QComboBox", "QDialog",
    "QGroupBox", "QLabel", "QLineEdit", "QMenu", "QMessageBox", "QPushButton", "QTabWidget",
    "QTableView", "QToolButton", "QBoxLayout", "QHBoxLayout", "QVBoxLayout", "QGridLayout"}
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    parts = rel.parts
    for depth in (3, 2, 1):
        key = "/".join(parts[:depth])
        if key in ALLOWED and len(parts) > depth:
            return key
    return None


def widget_header(inc):
    name = inc.split("/")[-1]
    return inc.startswith(("QtWidgets/", "QtWidgets")) or name in WIDGET_HEADERS


def faults_in(root):
    root = pathlib.Path(root).resolve()
    layers = sorted(ALLOWED, key=len, reverse=True)
    faults = []
    for path in source_files(root, (".h", ".cpp", ".hpp", ".cc"), skip=("tests", "bench")):
        rel = path.relative_to(root)
        own = folder_of(rel)
        if own is None:
            continue
        allowed = [own] + ALLOWED[own]
        text = path.read_text(encoding="utf-8", errors="replace")
        if own in CORES:
            for inc in SYSTEM_INCLUDE.findall(text):
                if widget_header(inc):
                    faults.append(f"{rel}: includes <{inc}> (a core includes no widget header)")
        # A project header counts however it is named: in angle brackets (the project root is on
        # every include path) or by a path relative to the file.
        includes = INCLUDE.findall(text) + SYSTEM_INCLUDE.findall(text)
        for inc in includes:
            if ".." in inc.split("/"):
                resolved = pathlib.PurePosixPath(os.path.normpath(str(rel.parent / inc)))
                if not str(resolved).startswith(".."):
                    inc = str(resolved)
            target = next((l for l in layers if inc.startswith(l + "/")), None)
            if target is None or inc in CONTRACTS.get(own, []):
                continue  # a header beside the file, a generated one or a system one
            if not any(target == a or target.startswith(a + "/") for a in allowed):
                faults.append(f"{rel}: includes {inc} ({own} may not use {target})")
    return faults


def main():
    faults = faults_in(sys.argv[1] if len(sys.argv) > 1 else ".")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
