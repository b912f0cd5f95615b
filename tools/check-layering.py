#!/usr/bin/env python3
"""Checks that the feature folders of a module include one another in one direction only.

Usage: check-layering.py FOLDER [--floors]

FOLDER is either a source folder (the app's `Quorvalen/src`), whose top-level folders are the
nodes, or a plain module's root (`QuorvalenBacking`), recognised by its `include/` and `src/`
trees: there a folder is one node whichever tree its file is in, public headers
(`include/<Module>/<Folder>/X.h`, included as "<Module>/<Folder>/X.h"), sources and private
headers (`src/<Folder>/`, included as "<Folder>/X.h") and tests (`tests/<Folder>/`). An include
of a file in another folder, quoted or in angle brackets, is an arrow. The arrows must form no loop: then every folder stands on a floor
above all that it includes, and a folder that needs something from a folder above it
shows the piece belongs lower down. Prints each loop with the includes that make it and
exits 1; with --floors it prints the floors from the top.
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)


def read_sources(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    files[os.path.relpath(path, root)] = f.read()
    return files


def top_folder(path):
    return path.split("/")[0] if "/" in path else "."


def source_folder(root):
    """Files by their path under root, which is also how they are included."""
    files = read_sources(root)
    return files, {path: path for path in files}, {path: top_folder(path) for path in files}


def module_folder(root):
    """A module's three trees, each file under the name it is included by."""
    files, names, rooms = {}, {}, {}
    for tree in ("include", "src", "tests"):
        for path, text in read_sources(os.path.join(root, tree)).items():
            # Public headers sit one folder deeper, under the module's name.
            inner = path.split("/", 1)[1] if tree == "include" and "/" in path else path
            where = f"{tree}/{path}"
            files[where] = text
            names[where] = path
            rooms[where] = top_folder(inner)
    return files, names, rooms


def read_arrows(root):
    is_module = all(os.path.isdir(os.path.join(root, tree)) for tree in ("include", "src"))
    files, names, rooms = (module_folder if is_module else source_folder)(root)
    by_name = {}
    for where, name in names.items():
        by_name.setdefault(name, where)

    def resolve(where, target):
        beside = os.path.normpath(os.path.join(os.path.dirname(names[where]), target))
        tree = where.split("/")[0] + "/" if is_module else ""
        if tree + beside in files:
            return tree + beside
        return by_name.get(target)

    arrows = collections.defaultdict(lambda: collections.defaultdict(list))
    for where, text in files.items():
        for quoted, angled in INCLUDE.findall(text):
            target = quoted or angled
            found = resolve(where, target)
            if found is not None and rooms[where] != rooms[found]:
                arrows[rooms[where]][rooms[found]].append(f"{where} -> {target}")
    return sorted(set(rooms.values())), arrows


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
