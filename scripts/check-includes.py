#!/usr/bin/env python3
"""Finds include cycles among the units of the shell.

A unit is a header and its source (Foo.h + Foo.cpp). Unit A reaches unit B when one of A's
files includes one of B's. No unit of the shell (src/framework, src/views, src/app, src/res)
may reach itself again through others: such a knot makes the units impossible to change or
test one at a time. Prints every knot found and exits 1; exits 0 when there is none.

Usage: check-includes.py [source folder]   (default: the src folder beside this script)
"""

import re
import sys
from pathlib import Path

SHELL_FOLDERS = ("framework", "views", "app", "res")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_of(path: Path, root: Path) -> str:
    return path.relative_to(root).with_suffix("").as_posix()


def read_graph(root: Path) -> dict[str, set[str]]:
    files = [p for folder in SHELL_FOLDERS for p in (root / folder).rglob("*") if p.suffix in (".h", ".cpp")]
    units = {unit_of(p, root) for p in files}
    graph: dict[str, set[str]] = {unit: set() for unit in units}
    for path in files:
        unit = unit_of(path, root)
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            target = Path(included).with_suffix("").as_posix()
            if target in units and target != unit:
                graph[unit].add(target)
    return graph


def knots(graph: dict[str, set[str]]) -> list[list[str]]:
    """The strongly connected components of more than one unit (Tarjan, without recursion)."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    found: list[list[str]] = []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    graph = read_graph(root)
    found = knots(graph)
    for component in found:
        members = set(component)
        print("include cycle among: " + ", ".join(component))
        for unit in component:
            for target in sorted(graph[unit] & members):
                print(f"  {unit} -> {target}")
    if found:
        return 1
    print(f"no include cycles among {len(graph)} units of the shell")
    return 0


if __name__ == "__main__":
    sys.exit(main())
