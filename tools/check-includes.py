#!/usr/bin/env python3
"""Checks that every C++ file of a build compiles on its own, with only what it includes.

Usage: check-includes.py BUILD_DIR [--jobs N] [--all] [--record] [--root DIR]

DIR is the source tree (by default the one this script is in); its tools/compiled-alone.txt is
the record.

A batched (unity) build compiles several files in one translation unit, after a precompiled
header: a file that forgets an include still compiles there when an earlier file of its batch
or the precompiled header brings the declaration in, and then fails in a file-by-file build
(the release preset, a configure by hand). This reads the build's compile commands, takes each
batch apart into its files, and compiles every file alone with its batch's flags, stopping
after the syntax and semantic checks (-fsyntax-only). Prints each file that fails with the
compiler's first lines and exits 1.

Compiling two thousand files alone costs about as much as the whole build, most of it the
compiler's own analysis of each file. So a file is compiled alone only when it, or a file it
may include, changed since it last compiled alone: tools/compiled-alone.txt records, for every
file that did, a digest of the compiler, the file's flags and the bytes of the file and of every
file its include lines name, conditional ones too. A file whose digest is recorded is the same
input to the compiler as when it compiled, so it compiles again. --all compiles every file;
--record writes the digests of every file that compiles (the record is renewed with each
landing, and a stale one only means more compiling).

The files compiled are checked after a precompiled set of their target's usual headers, but
only of those that the file's first include surely reaches (an include inside a conditional
counts as not reached), which the compiler reads before a line of the file's own anyway: what
the file sees is then what it sees alone, and that first include is checked whole on the way.
A header that no compiled file includes first is compiled alone the same way. By induction over
the includes, every header's code compiles with what it includes itself and every file's with
what it includes, in whatever order its headers come.
"""
import collections
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BATCHED = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
DIRECTIVE = re.compile(r"^\s*#\s*(\w+)\s*(.*)$")
INCLUDE = re.compile(r'^(?:"([^"]+)"|<([^>]+)>)')
COMMENTS = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
# A precompiled set costs about as much to make as reading its headers a few times over, so one
# is made only when it spares reading far more than that (in bytes of headers).
MINIMUM_GAIN = 100_000_000
SETS_PER_FAMILY = 6


def compiler_search_path(compiler):
    result = subprocess.run([compiler, "-xc++", "-E", "-v", "-"], input="", capture_output=True, text=True)
    lines = result.stderr.splitlines()
    start = lines.index("#include <...> search starts here:") + 1
    return [line.strip() for line in lines[start : lines.index("End of search list.")]]


class Unit:
    """One file compiled alone: its path, the folder and flags of its batch, its target's
    precompiled header (whose list of headers is the pool the check precompiles from)."""

    def __init__(self, path, directory, flags, precompiled, header=False):
        self.path = path
        self.directory = directory
        self.flags = flags
        self.precompiled = precompiled
        self.header = header
        self.chosen = ()
        quote_dirs, angle_dirs, pending = [], [], None
        for arg in flags:
            if pending:
                (quote_dirs if pending == "-iquote" else angle_dirs).append(arg)
                pending = None
            elif arg in ("-I", "-isystem", "-iquote"):
                pending = arg
            elif arg.startswith(("-I", "-isystem", "-iquote")):
                for flag in ("-isystem", "-iquote", "-I"):
                    if arg.startswith(flag):
                        (quote_dirs if flag == "-iquote" else angle_dirs).append(arg[len(flag) :])
                        break
        self.quote_dirs = quote_dirs
        self.search_dirs = [os.path.join(directory, d) for d in angle_dirs]
        self.search_key = (tuple(quote_dirs), tuple(self.search_dirs))


class IncludeGraph:
    """The include lines of every file reached and the files each one reaches: surely (outside
    any conditional) or possibly (every include line)."""

    def __init__(self, system_dirs):
        self.system_dirs = system_dirs
        self.lines = {}
        self.found = {}
        self.closures = {}

    def includes(self, path, every=False):
        """A file's include lines as (quoted, name) pairs: those outside any conditional, or all."""
        if path not in self.lines:
            self.lines[path] = self.read(path)
        return self.lines[path][1 if every else 0]

    @staticmethod
    def read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = COMMENTS.sub("", f.read())
        except OSError:
            return [], []
        sure, every, depth, guarded, leading = [], [], 0, False, True
        for line in text.splitlines():
            m = DIRECTIVE.match(line)
            if not m:
                leading = leading and not line.strip()
                continue
            word, rest = m.group(1), m.group(2).strip()
            if word in ("if", "ifdef", "ifndef"):
                # An include guard wraps the whole file: its block counts as unconditional.
                if leading and word == "ifndef" and depth == 0 and not guarded:
                    guarded = True
                else:
                    depth += 1
            elif word == "endif":
                depth = max(0, depth - 1)
            elif word == "include":
                inc = INCLUDE.match(rest)
                if inc:
                    pair = (inc.group(1) is not None, inc.group(1) or inc.group(2))
                    every.append(pair)
                    if depth == 0:
                        sure.append(pair)
            leading = leading and word in ("ifndef", "define", "pragma")
        return sure, every

    def resolve(self, unit, including, quoted, name):
        dirs = [os.path.dirname(including)] + unit.quote_dirs if quoted else []
        for folder in dirs + unit.search_dirs + self.system_dirs:
            key = (folder, name)
            if key not in self.found:
                candidate = os.path.join(folder, name)
                self.found[key] = os.path.realpath(candidate) if os.path.isfile(candidate) else None
            if self.found[key]:
                return self.found[key]
        return None

    def children(self, unit, path, every):
        result = []
        for quoted, name in self.includes(path, every):
            target = self.resolve(unit, path, quoted, name)
            if target:
                result.append(target)
        return result

    def reach(self, unit, path, every=False):
        """Every file that compiling `path` surely (or possibly) reads, `path` included.
        Headers may include each other behind their guards, so the closure is taken over
        strongly connected components (Tarjan's algorithm, without recursion)."""
        closures = self.closures.setdefault((unit.search_key, every), {})
        if path in closures:
            return closures[path]
        index, low, on_stack, stack = {path: 0}, {path: 0}, {path}, [path]
        work = [(path, iter(self.children(unit, path, every)))]
        while work:
            node, pending = work[-1]
            descended = False
            for child in pending:
                if child in closures:
                    continue
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(self.children(unit, child, every))))
                    descended = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if descended:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                reached = set(component)
                for member in component:
                    for child in self.children(unit, member, every):
                        if child not in reached:
                            reached |= closures[child]
                frozen = frozenset(reached)
                for member in component:
                    closures[member] = frozen
        return closures[path]

    def first_include(self, unit, path):
        lines = self.includes(path)
        return self.resolve(unit, path, *lines[0]) if lines else None


def read_units(build):
    """Every file of the build's batches and of its own units, once (a file compiled into two
    targets, a module and its uninstrumented copy, includes the same headers in both)."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    build = os.path.realpath(build)
    units = {}
    for entry in entries:
        source = entry["file"]
        kept, skip, precompiled = [], None, None
        for arg in shlex.split(entry["command"]):
            if skip:
                if skip == "-include" and arg.endswith("cmake_pch.hxx"):
                    precompiled = arg
                skip = None
            elif arg in ("-o", "-include", "-c"):
                skip = arg
            elif not arg.startswith(("-W", "-g")):
                kept.append(arg)
        # Warnings are the batched build's to report, and debugging information the compiler's
        # last stage's: here only what fails to compile counts.
        kept.append("-w")
        if "/Unity/unity_" in source:
            with open(source, encoding="utf-8") as f:
                files = BATCHED.findall(f.read())
        elif os.path.realpath(source).startswith(build + os.sep):
            continue
        else:
            files = [source]
        for path in files:
            path = os.path.realpath(path)
            units.setdefault(path, Unit(path, entry["directory"], kept, precompiled))
    return list(units.values())


def ours(path, build):
    return path.startswith(ROOT + os.sep) and not path.startswith(build + os.sep)


def add_headers(units, graph, build):
    """A unit for every header of the project that no unit includes first."""
    firsts = set()
    for unit in units:
        first = graph.first_include(unit, unit.path)
        unit.first = first if first and ours(first, build) else None
        firsts.add(unit.first)
    headers = {}
    for unit in units:
        for path in graph.reach(unit, unit.path):
            if path.endswith(".h") and ours(path, build) and path not in firsts and path not in headers:
                headers[path] = Unit(path, unit.directory, unit.flags, unit.precompiled, header=True)
                headers[path].first = path
    return units + sorted(headers.values(), key=lambda u: u.path)


def precompiled_roots(unit):
    """The headers the target's own precompiled header lists, in its order."""
    if not unit.precompiled or not os.path.isfile(unit.precompiled):
        return []
    with open(unit.precompiled, encoding="utf-8") as f:
        return re.findall(r"^#include <([^>]+)>", f.read(), re.MULTILINE)


def family(unit):
    """The flags a precompiled set depends on: include folders and macros aside (the set is of
    system headers; the compiler refuses, and reads as text, a set that a macro would change)."""
    kept, skip = [], False
    for arg in unit.flags:
        if skip:
            skip = False
        elif arg in ("-I", "-iquote", "-D"):
            skip = True
        elif not arg.startswith(("-I", "-iquote", "-D")):
            kept.append(arg)
    return tuple(kept)


def choose_sets(units, graph):
    """For each unit, the precompiled set (header names) it is compiled after: a few sets per
    family of flags, chosen greedily for the reading they spare, each within what the unit's
    first include surely reaches."""
    pools = {}
    families = collections.defaultdict(list)
    for unit in units:
        key = (unit.precompiled, unit.search_key)
        if key not in pools:
            pool = []
            for name in precompiled_roots(unit):
                path = graph.resolve(unit, unit.path, False, name)
                if path:
                    # A header may only forward to another: what it brings is what counts.
                    brings = graph.reach(unit, path) - {path}
                    pool.append((name, brings, sum(os.path.getsize(p) for p in brings)))
            pools[key] = pool
        pool = pools[key]
        reached = graph.reach(unit, unit.first) if unit.first else frozenset()
        unit.pool = pool
        unit.allowed = frozenset(name for name, brings, _ in pool if brings <= reached)
        families[family(unit)].append(unit)
    for members in families.values():
        weight = {name: size for unit in members for name, _, size in unit.pool}
        size = lambda names: sum(weight[n] for n in names)
        candidates = collections.Counter(u.allowed for u in members if u.allowed)
        sets, spared = [], collections.defaultdict(int)
        for _ in range(SETS_PER_FAMILY):
            best, gain = None, 0
            for candidate in candidates:
                value = sum(
                    count * max(0, size(candidate) - spared[allowed])
                    for allowed, count in candidates.items()
                    if candidate <= allowed
                )
                if value > gain:
                    best, gain = candidate, value
            if best is None or gain < MINIMUM_GAIN:
                break
            sets.append(best)
            for allowed in candidates:
                if best <= allowed:
                    spared[allowed] = max(spared[allowed], size(best))
        for unit in members:
            usable = [s for s in sets if s <= unit.allowed]
            best = max(usable, key=size, default=frozenset())
            unit.chosen = tuple(name for name, _, _ in unit.pool if name in best)
            unit.family = family(unit)


class Digests:
    """The digest of each unit's input to the compiler: the compiler, the flags, the bytes of the
    unit and of every file its include lines may name (paths taken relative to the tree and the
    build, so that any clone has the same digests)."""

    def __init__(self, compiler, graph, build):
        version = subprocess.run([compiler, "--version"], capture_output=True, text=True).stdout
        # The first word is the name the compiler was called by (c++, g++, a wrapper's exec):
        # the same compiler under another name is the same input.
        self.compiler = version.partition(" ")[2].encode()
        self.graph = graph
        self.build = build
        self.files = {}

    def relative(self, text):
        return text.replace(self.build, "@build").replace(ROOT, "@root")

    def of_file(self, path):
        if path not in self.files:
            with open(path, "rb") as f:
                self.files[path] = hashlib.sha256(f.read()).hexdigest()
        return self.files[path]

    def of(self, unit):
        digest = hashlib.sha256(self.compiler)
        digest.update(self.relative(" ".join(unit.flags + ["header" if unit.header else "file"])).encode())
        for path in sorted(self.graph.reach(unit, unit.path, every=True)):
            digest.update(f"{self.relative(path)} {self.of_file(path)}\n".encode())
        return digest.hexdigest()


def record_path():
    return os.path.join(ROOT, "tools", "compiled-alone.txt")


def read_record():
    try:
        with open(record_path(), encoding="utf-8") as f:
            return {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
    except OSError:
        return set()


def write_record(entries):
    text = "".join(f"{digest} {os.path.relpath(path, ROOT)}\n" for digest, path in sorted(entries, key=lambda e: e[1]))
    header = (
        "# Digests of the files that compiled on their own, each with every file it may include\n"
        "# (tools/check-includes.py writes this with --record; a file not listed is compiled alone).\n"
    )
    temporary = record_path() + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(header + text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, record_path())


def precompile(build, units, jobs):
    """Makes each precompiled set once per family of flags."""
    folder = os.path.join(build, "include-check")
    os.makedirs(folder, exist_ok=True)
    wanted = {}
    for unit in units:
        if unit.chosen:
            key = hashlib.sha256(repr((unit.family, unit.chosen)).encode()).hexdigest()[:16]
            unit.set_header = os.path.join(folder, key + ".h")
            wanted.setdefault(unit.set_header, unit)

    def make(item):
        header, unit = item
        text = "".join(f"#include <{name}>\n" for name in unit.chosen)
        with open(header, "w", encoding="utf-8") as f:
            f.write(text)
        command = unit.flags + ["-x", "c++-header", header, "-o", header + ".gch"]
        result = subprocess.run(command, cwd=unit.directory, capture_output=True, text=True)
        return header, result.returncode, result.stderr

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for header, status, errors in pool.map(make, wanted.items()):
            if status:
                print(f"Precompiling {header} failed:\n{errors[:2000]}", file=sys.stderr)
                return False
    return True


def compile_alone(unit):
    command = list(unit.flags)
    if unit.chosen:
        command += ["-include", unit.set_header]
    command.append("-fsyntax-only")
    stdin = None
    if unit.header:
        command += ["-x", "c++", "-"]
        stdin = f'#include "{unit.path}"\n'
    else:
        command.append(unit.path)
    result = subprocess.run(command, cwd=unit.directory, input=stdin, capture_output=True, text=True)
    return unit, result.returncode, result.stderr


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 2
    global ROOT
    if "--root" in sys.argv:
        ROOT = os.path.realpath(sys.argv[sys.argv.index("--root") + 1])
    build = os.path.realpath(sys.argv[1])
    jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else os.cpu_count()
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        compiler = shlex.split(json.load(f)[0]["command"])[0]
    graph = IncludeGraph(compiler_search_path(compiler))
    units = add_headers(read_units(build), graph, build)
    digests = Digests(compiler, graph, build)
    for unit in units:
        unit.digest = digests.of(unit)
    recorded = set() if "--all" in sys.argv else read_record()
    todo = [unit for unit in units if unit.digest not in recorded]
    if todo:
        choose_sets(todo, graph)
        if not precompile(build, todo, jobs):
            return 1
    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for unit, status, errors in pool.map(compile_alone, todo):
            if status != 0:
                failed.append(unit)
                lines = [l for l in errors.splitlines() if "error" in l][:6] or errors.splitlines()[:6]
                print(f"{os.path.relpath(unit.path, ROOT)} does not compile on its own:", file=sys.stderr)
                for line in lines:
                    print("    " + line, file=sys.stderr)
    if "--record" in sys.argv:
        write_record([(u.digest, u.path) for u in units if u not in failed])
    if failed:
        print(
            f"{len(failed)} files lean on their batch or the precompiled header for an include "
            f"({len(todo)} of {len(units)} compiled alone, the rest unchanged since they last did).",
            file=sys.stderr,
        )
        return 1
    print(
        f"Each of the {len(units)} files compiles on its own: {len(todo)} compiled alone now, "
        f"the rest unchanged since they last did (tools/compiled-alone.txt)."
    )
    return 0


if __name__ == "__main__":
    sys.exit(main())
