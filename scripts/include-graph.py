#!/usr/bin/env python3
"""Prints the include structure of the game folders.

A module is a header/source pair (board/Board.h with board/Board.cpp); a
table fragment (foundation/InfoScore_scoreToStar.inc) belongs to the module
whose source includes it.
Only quoted includes of game files count: engine/ sits below every game
folder and the standard and third-party headers are not ours.

Output:
  - the folder-to-folder include edges, as the number of #include lines
    from files of one folder to files of the other;
  - the edges that go against FOLDER_ORDER (a folder including one listed
    after it), counted as folder pairs and as #include lines;
  - the strongly connected components of the module graph, largest first:
    the modules of a component all reach each other through includes.

Usage: scripts/include-graph.py [--root DIR] [--all-cycles] [--edges]
  --all-cycles  list every component of more than one module, not only the largest
  --edges       list every upward #include line (file -> file)

It is a measuring tool: it prints and exits 0 whatever it finds.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# The game folders from lowest to highest, as the architecture guide orders
# them: a folder may include the folders before it, not those after it.
FOLDER_ORDER = ["foundation", "board", "specials", "levelflow", "extras"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SUFFIXES = (".h", ".cpp", ".inc")


def game_files(root):
    for folder in FOLDER_ORDER:
        base = os.path.join(root, folder)
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def module_of(path, owners=None):
    stem, ext = os.path.splitext(path)
    if ext == ".inc" and owners and path in owners:
        return owners[path]
    return stem


def folder_of(path):
    return path.split(os.sep, 1)[0]


def resolve(root, including, target):
    """The repository path of a quoted include, or None when it is not a game file."""
    for candidate in (os.path.join(os.path.dirname(including), target), target):
        norm = os.path.normpath(candidate)
        if folder_of(norm) in FOLDER_ORDER and os.path.isfile(os.path.join(root, norm)):
            return norm
    return None


def read_edges(root):
    """(including file, included file) for every quoted include of a game file."""
    edges = []
    for path in game_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m:
                    target = resolve(root, path, m.group(1))
                    if target:
                        edges.append((path, target))
    return edges


def strongly_connected(nodes, succ):
    """Tarjan's algorithm, iterative; components in no particular order."""
    index, low, on_stack, stack, comps = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(succ[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, it = work[-1]
            advanced = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(succ[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    comp.append(top)
                    if top == node:
                        break
                comps.append(sorted(comp))
    return comps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--all-cycles", action="store_true")
    parser.add_argument("--edges", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    files = list(game_files(root))
    edges = read_edges(root)
    rank = {f: i for i, f in enumerate(FOLDER_ORDER)}

    folder_lines = defaultdict(int)
    for src, dst in edges:
        a, b = folder_of(src), folder_of(dst)
        if a != b:
            folder_lines[(a, b)] += 1

    print("folder -> folder include lines:")
    for (a, b), n in sorted(folder_lines.items(), key=lambda e: (rank[e[0][0]], rank[e[0][1]])):
        mark = "  upward" if rank[b] > rank[a] else ""
        print(f"  {a:10} -> {b:10} {n:4}{mark}")
    upward = {k: n for k, n in folder_lines.items() if rank[k[1]] > rank[k[0]]}
    mutual = sorted({tuple(sorted(k, key=rank.get)) for k in folder_lines
                     if (k[1], k[0]) in folder_lines}, key=lambda k: (rank[k[0]], rank[k[1]]))
    print(f"upward folder edges (against {' < '.join(FOLDER_ORDER)}): "
          f"{len(upward)} folder pairs, {sum(upward.values())} #include lines")
    print(f"folder pairs that include each other: {len(mutual)} of "
          f"{len(FOLDER_ORDER) * (len(FOLDER_ORDER) - 1) // 2}"
          + (": " + ", ".join(f"{a}<->{b}" for a, b in mutual) if mutual else ""))
    if args.edges:
        for src, dst in sorted(edges):
            if rank[folder_of(dst)] > rank[folder_of(src)]:
                print(f"    {src} -> {dst}")

    owners = {dst: module_of(src) for src, dst in edges if dst.endswith(".inc")}
    modules = sorted({module_of(f, owners) for f in files})
    succ = {m: set() for m in modules}
    for src, dst in edges:
        a, b = module_of(src, owners), module_of(dst, owners)
        if a != b:
            succ[a].add(b)
    comps = sorted((c for c in strongly_connected(modules, succ) if len(c) > 1),
                   key=lambda c: (-len(c), c))
    print(f"modules: {len(modules)}; in include cycles: {sum(len(c) for c in comps)} "
          f"in {len(comps)} component(s)")
    shown = comps if args.all_cycles else comps[:1]
    for comp in shown:
        by_folder = defaultdict(list)
        for m in comp:
            by_folder[folder_of(m)].append(m.split(os.sep, 1)[1])
        print(f"cycle of {len(comp)} modules:")
        for folder in FOLDER_ORDER:
            if by_folder[folder]:
                print(f"  {folder}/: {' '.join(by_folder[folder])}")
    outside = [m for m in modules if not any(m in c for c in comps)]
    print(f"modules in no cycle: {len(outside)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
