#!/usr/bin/env python3
"""Fails when an include runs back up: from a folder to one it may not include (the floors of
docs/architecture.md), or in a circle between files of one folder (a file and its header count
as one). Usage: check_floors.py [PROJECT_FOLDER]"""
import collections
import os
import re
import sys

# Each folder and the folders it may include, lowest first.
FLOORS = {
    "calc": set(),
    "fileio": set(),
    "precise": {"calc"},
    "script": {"calc", "fileio"},
    "nest": {"precise", "calc"},
    "figures": {"calc", "precise", "nest"},
    "exports": {"calc", "precise", "nest", "figures", "fileio"},
    "batch": {"calc", "precise", "nest", "figures", "exports", "fileio"},
    "cli": {"calc", "precise", "nest", "figures", "exports", "fileio", "script", "batch"},
    "ui": {"calc", "precise", "nest", "figures", "exports", "fileio", "script", "batch"},
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def sources(root):
    """Every header and source of the folders, by file name: the build finds them by name."""
    by_name = collections.defaultdict(list)
    for folder in FLOORS:
        for where, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    by_name[name].append(os.path.relpath(os.path.join(where, name), root))
    return by_name


def cycles(edges):
    """The strongly connected parts of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    by_name = sources(root)
    faults = []
    modules = collections.defaultdict(set)
    for paths in by_name.values():
        for path in paths:
            folder = path.split("/")[0]
            module = os.path.splitext(path)[0]
            modules[module]
            with open(os.path.join(root, path), encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match or os.path.basename(match.group(1)) not in by_name:
                        continue
                    target = by_name[os.path.basename(match.group(1))][0]
                    to = target.split("/")[0]
                    if to != folder and to not in FLOORS[folder]:
                        faults.append(f"{path}:{number}: {folder}/ may not include {target}")
                    if os.path.splitext(target)[0] != module:
                        modules[module].add(os.path.splitext(target)[0])
    for part in cycles(modules):
        faults.append("includes run in a circle: " + " → ".join(part))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
