#!/usr/bin/env python3
"""Draws one folder's rooms from its includes and reports the circles and upward arrows.

A unit is a header with the source file of the same name beside it. A unit depends on another
when one of its files includes the other's header ("folder/..." includes only; the folder's
own files). A room is the first sub-folder below the folder; the files directly in the folder
form the room ".". A room that holds more than one unit's circle is reported as such.

Usage: scripts/include-graph.py FOLDER [--order ROOM,ROOM,...] [--map FILE] [--arrows]
  --order  the rooms lowest first; a room may include only itself and the rooms before it,
           so an include of a later room is an upward arrow.
  --map    lines "old new" (paths from the checkout): each old file is put into the room its
           new path names, to draw the present tree with the rooms a move will make.
  --arrows lists every upward arrow and every include between rooms that stand in a circle.
Reports: files per directory, units in circles (strongly connected components of more than
one unit), the rooms with their floors (a room's floor is one above the highest room it
includes; rooms in a circle share one), the circles between rooms, and the upward arrows.
"""
import argparse
import os
import re
import sys
from collections import Counter, defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_EXTENSIONS = ('.h', '.cpp')
TOP_ROOM = '.'


def source_files(root, folder):
    found = []
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if name.endswith(SOURCE_EXTENSIONS):
                found.append(os.path.relpath(os.path.join(directory, name), root))
    return sorted(found)


def unit_of(path):
    return os.path.splitext(path)[0]


def room_of(path, folder):
    parts = os.path.relpath(path, folder).split(os.sep)
    return parts[0] if len(parts) > 1 else TOP_ROOM


def read_map(path):
    moves = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            fields = line.split()
            if len(fields) == 2:
                moves[fields[0]] = fields[1]
    return moves


def strongly_connected(nodes, edges):
    """Tarjan's algorithm, iterative; returns the components in reverse topological order."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, targets = work[-1]
            advanced = False
            for target in targets:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges[target]))))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            if advanced:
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
                components.append(sorted(component))
    return components


def floors_of(nodes, edges):
    components = strongly_connected(nodes, edges)
    component_of = {node: i for i, members in enumerate(components) for node in members}
    floor = {}
    for i, members in enumerate(components):  # dependencies come first
        below = [floor[component_of[t]] for m in members for t in edges[m]
                 if component_of[t] != i]
        floor[i] = 1 + max(below, default=-1)
    return components, {node: floor[component_of[node]] for node in nodes}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('folder')
    parser.add_argument('--order', default='')
    parser.add_argument('--map')
    parser.add_argument('--arrows', action='store_true')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..'))
    args = parser.parse_args()
    folder = args.folder.rstrip('/')
    root = os.path.abspath(args.root)
    files = source_files(root, folder)
    moves = read_map(args.map) if args.map else {}
    placed = {path: moves.get(path, path) for path in files}
    room = {unit_of(path): room_of(placed[path], folder) for path in files}

    print('Files per directory (flat):')
    for directory, count in sorted(Counter(os.path.dirname(placed[p]) for p in files).items()):
        print(f'  {directory}/ {count}')

    unit_edges = defaultdict(set)
    arrows = []  # (from file, included header, from room, to room)
    known = set(files)
    for path in files:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            for included in INCLUDE.findall(source.read()):
                if included not in known or unit_of(included) == unit_of(path):
                    continue
                unit_edges[unit_of(path)].add(unit_of(included))
                arrows.append((path, included, room[unit_of(path)], room[unit_of(included)]))
    units = sorted(room)
    for unit in units:
        unit_edges.setdefault(unit, set())

    unit_components, unit_floor = floors_of(units, unit_edges)
    circles = sorted((c for c in unit_components if len(c) > 1), key=len, reverse=True)
    print(f'Units: {len(units)} on {1 + max(unit_floor.values(), default=-1)} floors; '
          f'unit circles: {len(circles)}, units in them: {sum(len(c) for c in circles)}'
          + (f', largest: {len(circles[0])}' if circles else ''))
    if args.arrows:
        for members in circles:
            print('  circle: ' + ' '.join(os.path.relpath(m, folder) for m in members))

    rooms = sorted(set(room.values()))
    room_edges = defaultdict(set)
    for _, _, source_room, target_room in arrows:
        if source_room != target_room:
            room_edges[source_room].add(target_room)
    for name in rooms:
        room_edges.setdefault(name, set())
    room_components, floor = floors_of(rooms, room_edges)
    room_circles = [c for c in room_components if len(c) > 1]
    print(f'Rooms: {len(rooms)} on {1 + max(floor.values(), default=-1)} floors')
    for name in sorted(rooms, key=lambda r: (floor[r], r)):
        units_here = sum(1 for u in units if room[u] == name)
        print(f'  floor {floor[name]:2} {name} ({units_here} units) -> '
              + ', '.join(sorted(room_edges[name])))
    in_circle = {r: i for i, c in enumerate(room_circles) for r in c}
    circle_arrows = [a for a in arrows if a[2] != a[3] and a[2] in in_circle
                     and in_circle.get(a[3]) == in_circle[a[2]]]
    print(f'Circles between rooms: {len(room_circles)}; includes inside them: '
          f'{len(circle_arrows)}')
    for members in room_circles:
        print('  ' + ' <-> '.join(members))

    if args.order:
        order = args.order.split(',')
        unknown = [r for r in rooms if r not in order]
        if unknown:
            sys.exit('rooms missing from --order: ' + ', '.join(unknown))
        rank = {name: i for i, name in enumerate(order)}
        upward = [a for a in arrows if rank[a[3]] > rank[a[2]]]
        print(f'Upward arrows against {",".join(order)}: {len(upward)} includes')
        for (source_room, target_room), count in sorted(
                Counter((a[2], a[3]) for a in upward).items()):
            print(f'  {source_room} -> {target_room}: {count}')
        if args.arrows:
            for path, included, _, _ in upward:
                print(f'    {path} -> {included}')
    if args.arrows:
        print('Includes inside circles between rooms:')
        for path, included, _, _ in circle_arrows:
            print(f'    {path} -> {included}')


if __name__ == '__main__':
    main()
