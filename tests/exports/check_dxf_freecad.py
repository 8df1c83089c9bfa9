#!/usr/bin/python3
"""The DXF files of `kvel-razv general` read by FreeCAD's own importer (Import.readDXF under
freecadcmd, no display): every layer's entry read, every cut line, bend and fold line, arc and
text arriving on its layer, the cut lines closed and through the pattern's points, the arcs as
circles. ezdxf, a second reader, gives what the file holds: the layers' colours and line types,
the entities to expect.

Usage: check_dxf_freecad.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf);
freecadcmd from Debian's freecad."""

import collections
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_exports import SegmentGrid, placed_shift  # noqa: E402

KVEL_RAZV = None
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "freecad_dxf_probe.py")

PARTS = ["--seams", "x-,y-,x+,y+", "--seam-allowance", "25/7", "--rect-allowance", "10",
         "--round-allowance", "10"]
PIECES = [
    ("initial", []),
    ("rounded tilted", ["--S", "1", "--H", "300", "--Dv", "350", "--L1", "600", "--L2", "400",
                        "--corner-radius", "50", "--tilt-x", "20"]),
    ("flat oval", ["--S", "1", "--H", "300", "--Dv", "200", "--L1", "500", "--L2", "250",
                   "--flat", "300"]),
    ("four parts", PARTS),
    ("four parts, lines", PARTS + ["--dxf-lines"]),
]

LAYERS = {"CUT": (7, "CONTINUOUS"), "BEND": (1, "DASHED"), "FOLD": (3, "DASHDOT"),
          "TEXT": (5, "CONTINUOUS")}


class FreeCadReadsTheDxf(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("freecadcmd") is None:
            raise unittest.SkipTest("freecadcmd is not installed (Debian's freecad)")
        cls.folder = tempfile.TemporaryDirectory()
        folder = cls.folder.name
        cls.pieces = []
        for name, args in PIECES:
            path = os.path.join(folder, name.replace(" ", "_").replace(",", "") + ".dxf")
            done = subprocess.run([KVEL_RAZV, "general", *args, "--json", "--dxf", path],
                                  capture_output=True, text=True)
            assert done.returncode == 0, done.stderr
            cls.pieces.append((name, json.loads(done.stdout), path))
        out = os.path.join(folder, "probe.json")
        # FreeCAD keeps its settings under the home folder: a fresh one, the user's left alone.
        home = os.path.join(folder, "home")
        os.mkdir(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home,
                   XDG_CACHE_HOME=home, KVEL_PROBE_OUT=out,
                   KVEL_DXF_FILES=os.pathsep.join(p for _, _, p in cls.pieces))
        cls.reader = subprocess.run(["freecadcmd", PROBE], capture_output=True, text=True, env=env,
                                 cwd=folder, timeout=300)
        assert os.path.exists(out), cls.reader.stdout + cls.reader.stderr
        with open(out) as f:
            cls.found = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_reader_meets_no_fault(self):
        # Its faults go to standard output: a layer entry it could not read, an entity it lost.
        faults = [line for line in self.reader.stdout.splitlines()
                  if "CDxfRead" in line or "Failed" in line]
        self.assertEqual(faults, [])

    def test_every_layer_arrives_with_what_the_file_puts_on_it(self):
        for name, pattern, path in self.pieces:
            with self.subTest(name):
                doc = ezdxf.readfile(path)
                # What the file holds, by ezdxf: the layer table and the entities per layer.
                table = {layer.dxf.name: (layer.color, layer.dxf.linetype) for layer in doc.layers}
                used = collections.Counter()
                arcs = collections.Counter()
                for e in doc.modelspace():
                    if e.dxftype() == "POLYLINE":
                        for piece in e.virtual_entities():
                            used[e.dxf.layer] += 1
                            arcs[e.dxf.layer] += piece.dxftype() == "ARC"
                    elif e.dxftype() == "LINE":
                        used[e.dxf.layer] += 1
                for layer in used:
                    self.assertEqual(table[layer], LAYERS[layer], layer)
                # What FreeCAD made of it: one object per drawing layer, edge for edge.
                got = self.found[path]["layers"]
                self.assertEqual(set(got), set(used))
                for layer, count in used.items():
                    edges = got[layer]
                    self.assertEqual(len(edges), count, layer)
                    self.assertEqual(sum(e["kind"] == "Circle" for e in edges), arcs[layer], layer)
                    self.assertEqual(max(abs(e["from"][2]) for e in edges), 0)

    def test_every_cut_line_arrives_closed_and_through_the_patterns_points(self):
        for name, pattern, path in self.pieces:
            with self.subTest(name):
                edges = self.found[path]["layers"]["CUT"]
                # Closed loops: every end meets exactly one other end.
                ends = collections.Counter()
                for e in edges:
                    for p in (e["from"], e["to"]):
                        ends[(round(p[0], 4), round(p[1], 4))] += 1
                self.assertEqual(set(ends.values()), {2})
                parts = pattern["parts"]
                single = len(parts) == 1 and not parts[0]["fold_lines"]
                outlines = [pattern["outline"]] if single else [p["cut"] for p in parts]
                # As many closed cut lines as the pattern has, each through every point of its
                # outline (the parts laid side by side: each found by the shift that carries its
                # outline onto the loop's ends, which are points of it).
                loops = self.loops(edges)
                self.assertEqual(len(loops), len(outlines))
                worst = 0
                for loop, outline in zip(sorted(loops, key=lambda l: min(e["from"][0] for e in l)),
                                         outlines):
                    ends = [e["from"][:2] for e in loop]
                    shift = (0, 0) if single else placed_shift(ends, outline, 1e-4)
                    self.assertIsNotNone(shift)
                    chords = SegmentGrid([q for e in loop for q in e["points"]])
                    worst = max(worst, max(chords.distance((p[0] + shift[0], p[1] + shift[1]))
                                           for p in outline))
                # Points along each edge every millimetre, their chords within 0.006 mm of it.
                self.assertLess(worst, 0.016)
                print(f"\n  {name}: FreeCAD read {len(edges)} cut edges "
                      f"({sum(e['kind'] == 'Circle' for e in edges)} arcs) in {len(loops)} closed "
                      f"lines; the pattern's points within {worst:.4f} mm of them", file=sys.stderr)

    def loops(self, edges):
        """The edges grouped into connected loops, each loop's edges in the file's order."""
        key = lambda p: (round(p[0], 4), round(p[1], 4))
        parent = {}

        def find(k):
            while parent.setdefault(k, k) != k:
                k = parent[k]
            return k

        for e in edges:
            parent[find(key(e["from"]))] = find(key(e["to"]))
        groups = collections.defaultdict(list)
        for e in edges:
            groups[find(key(e["from"]))].append(e)
        return list(groups.values())

    def test_every_text_arrives_where_the_file_puts_it(self):
        for name, pattern, path in self.pieces:
            with self.subTest(name):
                texts = [(t.dxf.text, t.dxf.insert.x, t.dxf.insert.y)
                         for t in ezdxf.readfile(path).modelspace().query("TEXT")]
                got = [(t["text"], t["at"][0], t["at"][1]) for t in self.found[path]["texts"]]
                self.assertEqual(sorted(t[0] for t in got), sorted(t[0] for t in texts))
                for text, x, y in texts:
                    self.assertTrue(any(g[0] == text and math.hypot(g[1] - x, g[2] - y) < 1e-4
                                        for g in got), text)
                self.assertTrue(all(t[0].isascii() for t in texts))


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
