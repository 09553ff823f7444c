#!/usr/bin/env python3
"""Checks which way the includes of the C++ sources point (docs/developing.md, "Layers").

  1. game/, publisher/ and examples/ include from platform/ only facility headers: the headers
     directly in platform/, except Runtime.h (the application's). No SDL, Box2D, JSON library
     or JNI header, and nothing of app/.
  2. A facility header (and Runtime.h) includes only facility headers and the standard
     library, so that game code reaches nothing else through one.
  3. platform/backends/ includes nothing of platform/runtime/ (backends get a clock or a device
     from the application instead of the world).
  4. platform/ includes nothing of game/, publisher/, app/ or examples/.
  5. app/ includes nothing of platform/runtime/: it drives the runtime through Runtime.h.

Usage: check_includes.py [--root DIR]. Prints one line per broken rule (file:line, the include,
the rule and what to do instead) and exits 1 if there is any.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_DIRS = ('app', 'game', 'publisher', 'examples', 'platform')
THIRD_PARTY = re.compile(r'^(SDL[A-Za-z0-9_]*\.h|box2d/|nlohmann/|jni\.h|jni_md\.h)')
GAME_SIDE = ('game/', 'publisher/', 'app/', 'examples/')


def is_facility(path):
    """platform/X.h directly in platform/, Runtime.h (the application's) excepted."""
    parts = path.split('/')
    return (len(parts) == 2 and parts[0] == 'platform' and parts[1].endswith('.h')
            and parts[1] != 'Runtime.h')


def past_facilities(angle, target):
    """What of `target` lies past the facility headers: 'library', 'platform' or None."""
    if angle and THIRD_PARTY.match(target):
        return 'library'
    if not angle and target.startswith('platform/') and not is_facility(target):
        return 'platform'
    return None


def broken_rules(source, angle, target):
    """The rules that `source` (a path from the root) breaks by including `target`."""
    why = []
    top = source.split('/')[0]
    past = past_facilities(angle, target)
    if top in ('game', 'publisher', 'examples'):
        if past == 'library':
            why.append('1: game code includes no SDL, Box2D, JSON library or JNI header; '
                       'use a facility header of platform/')
        elif past == 'platform':
            why.append('1: game code includes only facility headers (platform/*.h, not '
                       'Runtime.h); add what it needs to a facility header')
        elif not angle and target.startswith('app/'):
            why.append('1: game code includes nothing of app/')
    if is_facility(source) or source == 'platform/Runtime.h':
        if past == 'library':
            why.append('2: a facility header includes no SDL, Box2D, JSON library or JNI '
                       'header; keep it in the .cpp or a backend')
        elif past == 'platform':
            why.append('2: a facility header includes only facility headers; declare the '
                       'type forward or move the code into the .cpp')
    if source.startswith('platform/backends/') and target.startswith('platform/runtime/'):
        why.append('3: a backend includes nothing of platform/runtime/; give it a clock, '
                   'device or callback from the application')
    if top == 'platform' and not angle and target.startswith(GAME_SIDE):
        why.append('4: platform/ includes nothing of game/, publisher/, app/ or examples/; '
                   'let the game register through a facility hook')
    if top == 'app' and not angle and target.startswith('platform/runtime/'):
        why.append('5: app/ includes nothing of platform/runtime/; drive the runtime '
                   'through platform/Runtime.h')
    return why


def check(root):
    problems = []
    for top in SOURCE_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(folder, name)
                source = os.path.relpath(path, root).replace(os.sep, '/')
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(2)
                        for why in broken_rules(source, m.group(1) == '<', target):
                            problems.append('%s:%d: includes %s: rule %s' %
                                            (source, number, target, why))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..'))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
