#!/usr/bin/env python3
"""Tests of tools/format_json.py (run by ctest as tools/format_json)."""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import format_json as F  # noqa: E402

SCENE = ('{"objects": [{"name": "Fences", "children": [{"template": "props/fence", "name": "Fence1",'
         ' "position": [-9, 0, 5.5], "rotation": [0, -90, 0]}, {"template": "props/fence", "name":'
         ' "Fence2", "position": [-9, 0, 8.5], "rotation": [0, -90, 0]}]}, {"name": "Sign",'
         ' "components": [{"type": "Text3D", "text": "' + "x" * 100 + '"}, {"type": "Light"}]}]}')


class Layout(unittest.TestCase):
    def test_objects_one_per_line_and_broken_lists_close_under_their_line(self):
        self.assertEqual(F.format_text(SCENE), (
            '{"objects": [\n'
            '  {"name": "Fences", "children": [\n'
            '    {"template": "props/fence", "name": "Fence1", "position": [-9, 0, 5.5], "rotation": [0, -90, 0]},\n'
            '    {"template": "props/fence", "name": "Fence2", "position": [-9, 0, 8.5], "rotation": [0, -90, 0]}\n'
            '  ]},\n'
            '  {"name": "Sign", "components": [\n'
            '    {"type": "Text3D", "text": "' + "x" * 100 + '"},\n'
            '    {"type": "Light"}\n'
            '  ]}\n'
            ']}\n'))

    def test_no_line_is_longer_than_the_width(self):
        for line in F.format_text(SCENE).splitlines():
            self.assertLessEqual(len(line), F.WIDTH, line)

    def test_long_plain_lists_are_filled_and_entries_of_objects_one_per_line(self):
        doc = {"name": "Levels", "set": {"A.list": ["levels/area_%02d" % i for i in range(12)],
                                         "B.text": "t" * 100, "C.n": 1}}
        out = F.format_text(json.dumps(doc))
        self.assertEqual(out.splitlines()[0], '{"name": "Levels", "set": {')
        self.assertIn('  "C.n": 1\n}}', out)
        self.assertTrue(any(line.count("levels/area_") > 1 for line in out.splitlines()))

    def test_formatting_twice_changes_nothing_and_keeps_every_value(self):
        for f in F.content_files():
            text = f.read_text(encoding="utf-8")
            once = F.format_text(text)
            self.assertEqual(F.format_text(once), once, f)
            self.assertEqual(json.loads(once), json.loads(text), f)

    def test_numbers_and_texts_are_kept_as_written(self):
        out = F.format_text('{"a": [3.0, 1e-3, -0, 12345678901234567890], "b": "caf\\u00e9 \\" \\n"}')
        self.assertEqual(out, '{"a": [3.0, 1e-3, -0, 12345678901234567890], "b": "café \\" \\n"}\n')

    def test_duplicate_keys_nan_and_broken_json_are_refused(self):
        for text, why in [('{"a": 1, "a": 2}', 'duplicate key "a"'), ('{"a": NaN}', "NaN is not JSON"),
                          ('{"a": 1,\n}', "not valid JSON at line 2, column 1")]:
            with self.assertRaises(F.FormatError) as e:
                F.format_text(text)
            self.assertEqual(str(e.exception), why)


class Check(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([sys.executable, str(HERE / "format_json.py"), *args],
                              capture_output=True, text=True)

    def test_check_names_each_differing_file_and_changes_none(self):
        with tempfile.TemporaryDirectory() as d:
            good, bad = Path(d, "good.json"), Path(d, "bad.json")
            good.write_text(F.format_text(SCENE))
            bad.write_text(json.dumps(json.loads(SCENE), indent=1))
            before = bad.read_text()
            r = self.run_tool("--check", str(good), str(bad))
            self.assertEqual(r.returncode, 1)
            self.assertIn("bad.json is not formatted", r.stdout)
            self.assertNotIn("good.json", r.stdout)
            self.assertEqual(bad.read_text(), before)
            self.assertEqual(self.run_tool(str(bad)).returncode, 0)
            self.assertEqual(self.run_tool("--check", str(good), str(bad)).returncode, 0)

    def test_a_file_that_cannot_be_read_fails_the_check(self):
        with tempfile.TemporaryDirectory() as d:
            broken = Path(d, "broken.json")
            broken.write_text('{"a": 1, "a": 2}')
            r = self.run_tool("--check", str(broken))
            self.assertEqual(r.returncode, 2)
            self.assertIn('duplicate key "a"', r.stderr)


if __name__ == "__main__":
    unittest.main()
