#!/usr/bin/env python3
"""Checks of the include-rule check (tools/check_includes.py) on small fixture trees."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'tools', 'check_includes.py')

# A tree that keeps every rule: each layer includes what it may.
CLEAN = {
    'game/flow/Button.cpp': '#include "game/flow/Button.h"\n#include "platform/Component.h"\n'
                            '#include <vector>\n',
    'game/flow/Button.h': '#include "platform/Input.h"\n',
    'publisher/Bridge.cpp': '#include "platform/Host.h"\n#include "game/flow/Button.h"\n',
    'examples/Counter.cpp': '#include "platform/Reflect.h"\n',
    'platform/Component.h': '#include "platform/Reflect.h"\n#include <string>\n',
    'platform/Component.cpp': '#include "platform/runtime/World.h"\n'
                              '#include "platform/backends/audio/AudioBackend.h"\n',
    'platform/Runtime.h': '#include "platform/Input.h"\n',
    'platform/runtime/World.h': '#include "platform/backends/box2d/TriggerWorld.h"\n'
                                '#include "platform/Runtime.h"\n',
    'platform/runtime/World.cpp': '#include <box2d/box2d.h>\n#include "platform/Component.h"\n',
    'platform/backends/sdl/Device.cpp': '#include <SDL.h>\n#include "platform/Log.h"\n'
                                        '#include "platform/Runtime.h"\n',
    'app/Main.cpp': '#include "platform/Runtime.h"\n#include "platform/backends/sdl/Device.h"\n'
                    '#include "game/flow/Button.h"\n',
}

# One include that breaks a rule, where it is, and the rule's number.
BROKEN = [
    ('game/flow/Pad.cpp', '#include "platform/runtime/World.h"', '1'),
    ('game/flow/Pad.cpp', '#include "platform/Runtime.h"', '1'),
    ('game/flow/Pad.cpp', '#include "platform/backends/RenderDevice.h"', '1'),
    ('game/hair/Hair.h', '#include <SDL.h>', '1'),
    ('publisher/Host.cpp', '#include <nlohmann/json.hpp>', '1'),
    ('publisher/Host.cpp', '#  include <box2d/box2d.h>', '1'),
    ('examples/Swell.cpp', '#include "app/Options.h"', '1'),
    ('platform/Input.h', '#include "platform/runtime/World.h"', '2'),
    ('platform/Input.h', '#include "platform/backends/sdl/SdlEventPump.h"', '2'),
    ('platform/Camera.h', '#include <SDL.h>', '2'),
    ('platform/Scene.h', '#include "platform/Runtime.h"', '2'),
    ('platform/Runtime.h', '#include "platform/runtime/World.h"', '2'),
    ('platform/backends/audio/Silent.cpp', '#include "platform/runtime/World.h"', '3'),
    ('platform/backends/Clock.h', '#include "platform/runtime/Internal.h"', '3'),
    ('platform/runtime/Runtime.cpp', '#include "game/flow/C_Button.h"', '4'),
    ('platform/Host.cpp', '#include "publisher/ClientIde.h"', '4'),
    ('platform/backends/host/Stand.cpp', '#include "app/Options.h"', '4'),
    ('app/DesktopHost.cpp', '#include "platform/runtime/World.h"', '5'),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True,
                          text=True)


class IncludeRules(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            r = run_check(root)
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertEqual(r.stdout, '')

    def test_each_broken_rule_is_named_with_its_file_and_line(self):
        for path, line, rule in BROKEN:
            with self.subTest(path=path, include=line), tempfile.TemporaryDirectory() as root:
                # Two harmless lines first, so that the line number is checked too; a file of the
                # clean tree is replaced.
                files = dict(CLEAN)
                files[path] = '// comment\n#include <vector>\n' + line + '\n'
                write_tree(root, files)
                r = run_check(root)
                self.assertEqual(r.returncode, 1, r.stdout)
                lines = r.stdout.splitlines()
                self.assertEqual(len(lines), 1, r.stdout)
                target = line.split()[-1].strip('<>"')
                self.assertTrue(lines[0].startswith('%s:3: includes %s: rule %s: ' %
                                                    (path, target, rule)), lines[0])

    def test_every_broken_include_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            write_tree(root, {'game/A.cpp': '#include "platform/runtime/World.h"\n'
                                            '#include <SDL.h>\n',
                              'platform/backends/B.cpp': '#include "platform/runtime/World.h"\n'})
            r = run_check(root)
            self.assertEqual(r.returncode, 1)
            self.assertEqual(sorted(l.split(': includes')[0] for l in r.stdout.splitlines()),
                             ['game/A.cpp:1', 'game/A.cpp:2', 'platform/backends/B.cpp:1'])


if __name__ == '__main__':
    unittest.main()
