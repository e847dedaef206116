#!/usr/bin/env python3
"""Compares the files of two runs of one session byte for byte.

usage: compare_runs.py A_DIR B_DIR A_HOME B_HOME FILE...

A file is the same when its bytes are. Otherwise each field that differs is named: the
map dump's JSON fields by their JSON pointer, other files by the offset of the bytes that
differ. A field whose texts differ only by the home folder (A_HOME in A's file, B_HOME,
with either separator, in B's) is a path inside a text and is reported as such; any other
difference fails the comparison (exit status 1).
"""
import json
import sys


def path_variants(home):
    """The home folder as the bytes a file may hold it in: as given, with the other
    separator, in UTF-8 (which is GBK for ASCII)."""
    forms = {home, home.replace('\\', '/'), home.replace('/', '\\')}
    return sorted((f.encode('utf-8') for f in forms), key=len, reverse=True)


def without_home(data, home):
    for form in path_variants(home):
        data = data.replace(form, b'@home')
    return data.replace(b'\\', b'/')


def json_fields(a, b, pointer=''):
    """The JSON pointers at which a and b differ."""
    if isinstance(a, dict) and isinstance(b, dict):
        out = []
        for k in sorted(set(a) | set(b)):
            sub = pointer + '/' + str(k)
            out += json_fields(a.get(k), b.get(k), sub) if k in a and k in b else [sub]
        return out
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        out = []
        for i, (x, y) in enumerate(zip(a, b)):
            out += json_fields(x, y, pointer + '/' + str(i))
        return out
    return [] if a == b and type(a) is type(b) else [pointer or '/']


def byte_ranges(a, b):
    """Where two byte strings differ, as [start, end) ranges of a common offset."""
    ranges, start = [], None
    for i in range(max(len(a), len(b))):
        same = i < len(a) and i < len(b) and a[i] == b[i]
        if not same and start is None:
            start = i
        elif same and start is not None:
            ranges.append((start, i))
            start = None
    if start is not None:
        ranges.append((start, max(len(a), len(b))))
    return ranges


def at(value, pointer):
    for key in pointer.split('/')[1:]:
        value = value[int(key)] if isinstance(value, list) else value[key]
    return value


def compare(name, a, b, a_home, b_home):
    """Prints what differs; true when only paths inside texts do."""
    if a == b:
        print(f'same: {name} ({len(a)} bytes)')
        return True
    found = []  # (field, whether it differs only by the home folder)
    if name.endswith('.json'):
        try:
            ja, jb = json.loads(a), json.loads(b)
        except ValueError:
            ja = jb = None
        if ja is not None:
            for f in json_fields(ja, jb):
                try:
                    va, vb = at(ja, f), at(jb, f)
                except (KeyError, IndexError):
                    va = vb = None
                paths = (isinstance(va, str) and isinstance(vb, str) and
                         without_home(va.encode(), a_home) == without_home(vb.encode(), b_home))
                found.append((f, paths))
        else:
            found.append(('(not JSON)', False))
    else:
        paths = without_home(a, a_home) == without_home(b, b_home)
        found = [(f'bytes {s}..{e}', paths) for s, e in byte_ranges(a, b)]
    for f, paths in found:
        print(f'{"a path inside a text" if paths else "DIFFERENT"}: {name} {f}')
    return all(paths for _, paths in found)


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    a_dir, b_dir, a_home, b_home = sys.argv[1:5]
    ok = True
    for name in sys.argv[5:]:
        try:
            with open(f'{a_dir}/{name}', 'rb') as f:
                a = f.read()
            with open(f'{b_dir}/{name}', 'rb') as f:
                b = f.read()
        except OSError as e:
            print(f'MISSING: {name}: {e}')
            ok = False
            continue
        ok = compare(name, a, b, a_home, b_home) and ok
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
