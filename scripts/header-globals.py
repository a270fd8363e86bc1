#!/usr/bin/env python3
"""Counts the writable globals declared in the game headers.

A writable global is a namespace-scope `inline` variable that is neither
`const` nor `constexpr`; a declaration of several names
(`inline double a = 1, b = 2;`) counts each name. Inline functions, struct
members and everything in a source file are left out.

Usage: scripts/header-globals.py [--root DIR] [--list]
  --list  print every global as "header: name"

It is a measuring tool: it prints and exits 0 whatever it finds.
"""

import argparse
import os
import re
import sys
from collections import Counter

FOLDERS = ["foundation", "board", "specials", "levelflow", "extras"]


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def drop_nested(text, open_ch, close_ch):
    out, depth = [], 0
    for ch in text:
        if ch == open_ch:
            depth += 1
        elif ch == close_ch:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def split_top(text):
    """Splits at commas outside brackets, braces and parentheses."""
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def namespace_statements(text):
    """Statements at namespace scope: braces of a namespace are entered, any
    other braced body (struct, function, initialiser) stays part of its statement."""
    stmt, i, n = [], 0, len(text)
    while i < n:
        ch = text[i]
        if ch == "{":
            head = "".join(stmt)
            if re.search(r"\bnamespace\b[\w:\s]*$", head):
                stmt = []
                i += 1
                continue
            depth, j = 0, i
            while j < n:
                depth += text[j] == "{"
                depth -= text[j] == "}"
                if depth == 0:
                    break
                j += 1
            stmt.append(text[i:j + 1])
            i = j + 1
            # A function body ends its statement without a semicolon.
            if re.match(r"\s*inline\b[^=]*\)\s*(const\s*)?(noexcept\s*)?\{", drop_nested("".join(stmt), "<", ">")):
                stmt = []
            continue
        if ch == "}":  # the end of a namespace
            stmt = []
        elif ch == ";":
            yield " ".join("".join(stmt).split())
            stmt = []
        else:
            stmt.append(ch)
        i += 1


def globals_of(text):
    names = []
    for s in namespace_statements(without_comments(text)):
        if not s.startswith("inline "):
            continue
        flat = drop_nested(s, "<", ">")
        head = re.split(r"[={]", flat, maxsplit=1)[0]
        if re.search(r"\b(const|constexpr)\b", head):
            continue
        if "(" in head:  # a function declaration
            continue
        for decl in split_top(flat[len("inline "):]):
            decl = re.split(r"[={]", decl, maxsplit=1)[0].strip()
            if decl:
                names.append(decl.split()[-1].lstrip("*&"))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    per_header, per_folder = {}, Counter()
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    found = globals_of(f.read())
                if found:
                    per_header[rel] = found
                    per_folder[folder] += len(found)
    if args.list:
        for rel, found in sorted(per_header.items()):
            for name in found:
                print(f"{rel}: {name}")
    print("writable globals in game headers: " + ", ".join(f"{f} {per_folder[f]}" for f in FOLDERS))
    print(f"total: {sum(per_folder.values())} in {len(per_header)} headers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
