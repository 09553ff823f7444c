#!/usr/bin/env python3
"""Cuts the interface font down to the characters the game shows.

The interface face (Simplified Chinese face of the system's CJK collection, which holds Latin
too) is 19 MB; the game shows a few dozen characters. This keeps only:
  - printable ASCII, for texts that arrive at run time (the support e-mail address, the frame
    time overlay);
  - every character of every text in the scenes (fields "text", "ChineseText", "EnglishText");
  - every non-ASCII character of string literals in the game's C++ sources (texts the code shows).

Then it checks the cut font: a text that needs a character the font lacks fails the build, naming
the text, where it is and the character.

Usage: make_ui_font.py --source FONT.ttc --face N --out OUT.otf [--scenes DIR] [--code DIR ...]
"""

import argparse
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FIELDS = ('text', 'ChineseText', 'EnglishText')
ASCII = ''.join(chr(c) for c in range(0x20, 0x7f))
CODE_SUFFIXES = ('.cpp', '.h')
# A C++ string literal (no raw strings in the game's sources); escapes are kept as they are.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def scene_texts(folder):
    """(where, text) for every text field in the scene files under folder."""
    found = []
    for root, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            if not name.endswith('.json'):
                continue
            path = os.path.join(root, name)
            with open(path, encoding='utf-8') as f:
                try:
                    data = json.load(f)
                except json.JSONDecodeError as e:
                    raise SystemExit('font cut: %s is not valid JSON (%s)' % (path, e))
            walk(data, path, '', found)
    return found


def walk(node, path, at, found):
    if isinstance(node, dict):
        label = at
        if isinstance(node.get('name'), str):
            label = (at + '/' if at else '') + node['name']
        for key, value in node.items():
            if key in TEXT_FIELDS and isinstance(value, str):
                found.append(('%s (%s.%s)' % (path, label or '<root>', key), value))
            else:
                walk(value, path, label, found)
    elif isinstance(node, list):
        for item in node:
            walk(item, path, at, found)


def code_texts(folders):
    """(where, text) for every string literal with a non-ASCII character in the C++ sources."""
    found = []
    for folder in folders:
        for root, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                if not name.endswith(CODE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding='utf-8') as f:
                    for number, line in enumerate(f, 1):
                        if line.lstrip().startswith('//'):
                            continue
                        for m in LITERAL.finditer(line):
                            if any(ord(ch) > 0x7e for ch in m.group(1)):
                                found.append(('%s:%d' % (path, number), m.group(1)))
    return found


def missing_glyphs(font_path, texts):
    """[(where, text, character)] for each text character the font has no glyph for."""
    font = TTFont(font_path)
    cmap = font.getBestCmap() or {}
    missing = []
    for where, text in texts:
        for ch in text:
            if ch in '\r\n\t':
                continue
            if ord(ch) not in cmap:
                missing.append((where, text, ch))
    return missing


def describe(where, text, ch):
    return ('font cut: the text "%s" in %s needs "%s" (U+%04X), which the interface font lacks: '
            'change the text or use a face that has the character' % (text, where, ch, ord(ch)))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('--source', required=True, help='the full font file (.ttf, .otf or .ttc)')
    p.add_argument('--face', type=int, default=0, help='face index inside a collection')
    p.add_argument('--out', required=True)
    p.add_argument('--scenes', default=None, help='folder of scene JSON files')
    p.add_argument('--code', action='append', default=[], help='folder of C++ sources')
    a = p.parse_args(argv)

    texts = [('printable ASCII, for texts that arrive at run time', ASCII)]
    if a.scenes:
        texts += scene_texts(a.scenes)
    texts += code_texts(a.code)

    chars = set()
    for _, text in texts:
        chars.update(ord(ch) for ch in text if ch not in '\r\n\t')

    options = subset.Options()
    options.name_IDs = ['*']  # keep the family and licence names
    options.notdef_outline = True
    options.layout_features = ['*']
    font = TTFont(a.source, fontNumber=a.face, lazy=False, recalcBBoxes=False)
    cut = subset.Subsetter(options)
    cut.populate(unicodes=sorted(chars))
    cut.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    tmp = a.out + '.tmp'
    subset.save_font(font, tmp, options)

    missing = missing_glyphs(tmp, texts)
    if missing:
        os.remove(tmp)
        for m in missing:
            print(describe(*m), file=sys.stderr)
        return 1
    os.replace(tmp, a.out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
