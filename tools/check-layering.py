#!/usr/bin/env python3
"""Checks that the feature folders of a module include one another in one direction only.

Usage: check-layering.py SOURCE_FOLDER [--floors]

Every top-level folder of SOURCE_FOLDER is a node; a quoted include of a file in another
folder is an arrow. The arrows must form no loop: then every folder stands on a floor
above all that it includes, and a folder that needs something from a folder above it
shows the piece belongs lower down. Prints each loop with the includes that make it and
exits 1; with --floors it prints the floors from the top.
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_arrows(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    files[os.path.relpath(path, root)] = f.read()

    def room(path):
        return path.split("/")[0] if "/" in path else "."

    arrows = collections.defaultdict(lambda: collections.defaultdict(list))
    for path, text in files.items():
        for target in INCLUDE.findall(text):
            if target in files and room(path) != room(target):
                arrows[room(path)][room(target)].append(f"{path} -> {target}")
    return sorted({room(p) for p in files}), arrows


def loops(rooms, arrows):
    """Tarjan's strongly connected components with more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in arrows[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in rooms:
        if v not in index:
            visit(v)
    return found


def floors(rooms, arrows):
    floor = {}

    def height(v):
        if v not in floor:
            floor[v] = 1 + max((height(w) for w in arrows[v]), default=0)
        return floor[v]

    for v in rooms:
        height(v)
    return floor


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    rooms, arrows = read_arrows(sys.argv[1])
    found = loops(rooms, arrows)
    for component in found:
        print("Folders that include one another: " + ", ".join(component))
        for a in component:
            for b in component:
                for include in arrows[a].get(b, [])[:5]:
                    print(f"  {include}")
    if found:
        return 1
    if "--floors" in sys.argv:
        by_floor = collections.defaultdict(list)
        for room, floor in floors(rooms, arrows).items():
            by_floor[floor].append(room)
        for floor in sorted(by_floor, reverse=True):
            print(f"{floor:3d}  {' '.join(sorted(by_floor[floor]))}")
    print(f"{len(rooms)} folders, no loop.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
