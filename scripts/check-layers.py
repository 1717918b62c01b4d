#!/usr/bin/env python3
"""Fails when a layer of the code includes a header of a layer above it.

Each folder below may include the headers of the folders in its row and no
others (docs/ARCHITECTURE.md draws the same layers). A quoted include names
either a folder ("platform/AtomicFile.h") or a bare header, which is taken
from the including file's own folder first, then from whichever layer holds
a header of that name. Headers no layer holds (Qt, the test and database
libraries) are not the check's business. A layer may also be let call a few
headers of a layer it may not call otherwise (HEADERS): dbbridge/formats
reads file bytes into field and index definitions and raises
its error, and nothing else of dbbridge/.
usage: check-layers.py [SOURCE-ROOT]
"""
import os
import re
import sys

CORE = {
    "platform",
    "descriptions",
    "generator/conversion",
    "generator",
    "generator/preview",
    "dbbridge/formats",
    "dbbridge",
    "usecases",
}
ALLOWED = {
    "platform": {"platform"},
    "descriptions": {"platform", "descriptions"},
    "generator/conversion": {"platform", "generator/conversion"},
    "generator": {"platform", "descriptions", "generator/conversion", "generator"},
    "generator/preview": {"platform", "descriptions", "generator/conversion", "generator", "generator/preview"},
    "dbbridge/formats": {"platform", "descriptions", "dbbridge/formats"},
    "dbbridge": {"platform", "descriptions", "dbbridge/formats", "dbbridge"},
    "usecases": CORE,
    "cli": CORE | {"cli"},
    "app": CORE | {"app"},
}
# Single headers a layer may include of a layer it may not call otherwise:
# the engine's vocabulary, headers that include no driver or session.
HEADERS = {
    "dbbridge/formats": {
        "dbbridge": {"EngineError.h", "EngineMessages.h", "IndexDef.h", "StructureChecks.h"},
    },
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative_folder):
    """The layer a folder belongs to: the longest layer name it starts with."""
    best = None
    for layer in ALLOWED:
        if relative_folder == layer or relative_folder.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = []
    holders = {}  # header name -> layers that hold a header of that name
    for layer in ALLOWED:
        top = os.path.join(root, layer)
        for folder, _, names in os.walk(top):
            if layer_of(os.path.relpath(folder, root)) != layer:
                continue  # a nested layer (generator/preview) walks its own files
            for name in names:
                if name.endswith((".h", ".cpp")):
                    files.append((layer, os.path.join(folder, name)))
                if name.endswith(".h"):
                    holders.setdefault(name, set()).add(layer)
    problems = []
    for layer, path in sorted(files):
        own = os.path.dirname(path)
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                if "/" in header:
                    target = layer_of(os.path.dirname(header))
                    targets = {target} if target else set()
                elif os.path.exists(os.path.join(own, header)):
                    targets = {layer}
                else:
                    targets = holders.get(header, set())
                let = HEADERS.get(layer, {})
                if any(os.path.basename(header) in let.get(target, ()) for target in targets):
                    continue
                if targets and not targets & ALLOWED[layer]:
                    problems.append(
                        "%s:%d: %s includes %s of %s, which it may not call"
                        % (os.path.relpath(path, root), number, layer, header, " or ".join(sorted(targets)))
                    )
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("layers: %d files, no lower layer includes a higher one" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
