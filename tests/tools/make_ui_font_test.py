#!/usr/bin/env python3
"""Checks of the interface font cut (tools/make_ui_font.py) on small fixture folders.

Usage: make_ui_font_test.py --source FONT.ttc --face N
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'tools', 'make_ui_font.py')
SOURCE = FACE = None


def scene(texts):
    """A scene object tree with one localised text component per (English, Chinese) pair."""
    return {'objects': [{'name': 'Label%d' % i, 'components': [
        {'type': 'LanguageTextMeshComponent', 'fields': {'EnglishText': en, 'ChineseText': zh}}]}
        for i, (en, zh) in enumerate(texts)]}


class FontCut(unittest.TestCase):
    def run_cut(self, texts, code=None):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        os.makedirs(os.path.join(d, 'scenes', 'parts'))
        with open(os.path.join(d, 'scenes', 'parts', 'a.json'), 'w', encoding='utf-8') as f:
            json.dump(scene(texts), f, ensure_ascii=False)
        args = [sys.executable, SCRIPT, '--source', SOURCE, '--face', str(FACE),
                '--out', os.path.join(d, 'out', 'ui.otf'), '--scenes', os.path.join(d, 'scenes')]
        if code is not None:
            os.makedirs(os.path.join(d, 'code'))
            with open(os.path.join(d, 'code', 'View.cpp'), 'w', encoding='utf-8') as f:
                f.write(code)
            args += ['--code', os.path.join(d, 'code')]
        self.out = os.path.join(d, 'out', 'ui.otf')
        return subprocess.run(args, capture_output=True, text=True)

    def tearDown(self):
        self.dir.cleanup()

    def cmap(self):
        return TTFont(self.out).getBestCmap()

    def test_keeps_the_texts_characters_and_drops_the_rest(self):
        r = self.run_cut([('Leave?', '要离开吗？')],
                         code='// 注释 is skipped\nauto s = std::string("邮箱:") + mail;\n')
        self.assertEqual(r.returncode, 0, r.stderr)
        cmap = self.cmap()
        for ch in 'Leave?要离开吗？邮箱:' + 'az09@.':
            self.assertIn(ord(ch), cmap, ch)
        for ch in '猫狗注释':  # in no text (the comment does not count)
            self.assertNotIn(ord(ch), cmap, ch)
        self.assertLess(os.path.getsize(self.out) * 20, os.path.getsize(SOURCE))

    def test_a_missing_glyph_names_the_text_and_the_character(self):
        cases = [  # (texts, code, the text named, the character named)
            ([('Smile \U0001F600', '笑')], None, 'Smile \U0001F600', 'U+1F600'),
            ([('Ok', '好')], 'Label("\u0915 ka");\n', '\u0915 ka', 'U+0915'),
        ]
        for texts, code, text, char in cases:
            with self.subTest(char=char):
                r = self.run_cut(texts, code)
                self.assertEqual(r.returncode, 1)
                self.assertIn('"%s"' % text, r.stderr)
                self.assertIn(char, r.stderr)
                self.assertFalse(os.path.exists(self.out), 'no font is left behind')
                self.dir.cleanup()


if __name__ == '__main__':
    p = argparse.ArgumentParser()
    p.add_argument('--source', required=True)
    p.add_argument('--face', type=int, default=0)
    a, rest = p.parse_known_args()
    SOURCE, FACE = a.source, a.face
    unittest.main(argv=[sys.argv[0]] + rest)
