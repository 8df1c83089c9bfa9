#!/usr/bin/python3
"""The cut and fold lines of `kvel-razv general --dxf` read back by ezdxf, against the pattern's own
points (its JSON) and against a development of the same piece with many more divisions: every
point of the pattern within 0.01 mm of the cut, every point of the cut within 0.05 mm of the fine
development; arcs on the curves of every kind of piece, single or in parts; short lines with
--dxf-lines; each fold line one entity; reals written with a decimal point; every entity with its
own handle below $HANDSEED.

Usage: check_dxf_curves.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import json
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_exports import (SegmentGrid, distance_to, placed_shift, sample,  # noqa: E402
                           segment_distance)

KVEL_RAZV = None

PARTS = ["--seams", "x-,y-,x+,y+", "--seam-allowance", "25/7", "--rect-allowance", "10",
         "--round-allowance", "10"]
ROUNDED_TILTED = ["--S", "1", "--H", "300", "--Dv", "350", "--L1", "600", "--L2", "400",
                  "--corner-radius", "50", "--tilt-x", "20"]
FLAT_OVAL = ["--S", "1", "--H", "300", "--Dv", "200", "--L1", "500", "--L2", "250", "--flat", "300"]
PLAIN_600 = ["--S", "1", "--H", "300", "--Dv", "350", "--L1", "600", "--L2", "400"]

# Name, arguments, the most vertices one cut line may have (None: no goal).
NAMED = [
    ("initial", [], None),
    ("rounded tilted", ROUNDED_TILTED, 80),
    ("flat oval", FLAT_OVAL, None),
    ("four parts", PARTS, 40),
    ("four parts of 600 x 400", PLAIN_600 + PARTS, 40),
    ("rounded tilted in parts", ROUNDED_TILTED + ["--seams", "x-,x+", "--round-allowance", "8"],
     None),
]


def random_pieces(count, seed=27):
    """Pieces of every kind the command takes: plain, offset, rounded, oval, tilted, in parts or
    whole, with and without allowances."""
    rng = random.Random(seed)
    pieces = []
    for i in range(count):
        L1, L2 = rng.uniform(150, 900), rng.uniform(150, 900)
        args = ["--S", f"{rng.choice([0.5, 1, 2]):g}", "--H", f"{rng.uniform(200, 700):.1f}",
                "--L1", f"{L1:.1f}", "--L2", f"{L2:.1f}"]
        kind = i % 5
        Dv = rng.uniform(120, 0.9 * min(L1, L2) + 150)
        if kind == 1:
            args += ["--offset-x", f"{rng.uniform(-40, 40):.1f}",
                     "--offset-y", f"{rng.uniform(-40, 40):.1f}"]
        if kind == 2:
            args += ["--corner-radius", f"{rng.uniform(10, 0.3 * min(L1, L2)):.1f}"]
        if kind == 3:
            flat = rng.uniform(20, 0.8 * L1)
            Dv = min(Dv, 0.8 * L2)
            args += ["--flat", f"{flat:.1f}"]
        if kind == 4:
            args += ["--tilt-x", f"{rng.uniform(-20, 20):.1f}",
                     "--tilt-y", f"{rng.uniform(-10, 10):.1f}"]
        args += ["--Dv", f"{Dv:.1f}"]
        if rng.random() < 0.6:
            args += ["--seams", rng.choice(["x-,x+", "x-,y-,x+,y+", "y+", "x-,y+"])]
            if rng.random() < 0.7:
                args += ["--seam-allowance", "12/6", "--rect-allowance", f"{rng.choice([0, 10]):g}",
                         "--round-allowance", f"{rng.choice([0, 8]):g}"]
        pieces.append((f"random {i}", args, None))
    return pieces


def run(args, cwd):
    return subprocess.run([KVEL_RAZV, "general", *args], cwd=cwd, capture_output=True, text=True)


def drawn_in_parts(pattern):
    parts = pattern["parts"]
    return len(parts) > 1 or bool(parts[0]["fold_lines"])


def references(pattern):
    """The cut lines the drawing should carry, each in its own frame."""
    if drawn_in_parts(pattern):
        return [part["cut"] for part in pattern["parts"]]
    return [pattern["outline"]]


def fold_segments(pattern):
    return [part["fold_lines"] for part in pattern["parts"]] if drawn_in_parts(pattern) else []


def group_pairs(path):
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def rigid_fit(sources, targets):
    """The turn and shift (least squares) that carry the source points onto the targets."""
    n = len(sources)
    sx, sy = sum(p[0] for p in sources) / n, sum(p[1] for p in sources) / n
    tx, ty = sum(p[0] for p in targets) / n, sum(p[1] for p in targets) / n
    dot = sum((p[0] - sx) * (q[0] - tx) + (p[1] - sy) * (q[1] - ty) for p, q in zip(sources, targets))
    cross = sum((p[0] - sx) * (q[1] - ty) - (p[1] - sy) * (q[0] - tx)
                for p, q in zip(sources, targets))
    a = math.atan2(cross, dot)
    c, s = math.cos(a), math.sin(a)
    return lambda p: (tx + c * (p[0] - sx) - s * (p[1] - sy), ty + s * (p[0] - sx) + c * (p[1] - sy))


def fine_in_coarse_frame(pattern, fine):
    """The fine development's cut lines laid on the pattern's: a part's own frame may differ between
    two developments, so each fine part is carried onto the coarse one by its seam edges' ends."""
    if not drawn_in_parts(pattern):
        return [fine["outline"]]
    laid = []
    for coarse_part, fine_part in zip(pattern["parts"], fine["parts"]):
        ends = lambda part: [p for e in part["seam_edges"] for p in e["edge"]]
        move = rigid_fit(ends(fine_part), ends(coarse_part))
        laid.append([move(p) for p in fine_part["cut"]])
    return laid


class Curves(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.pieces = []
        refused = 0
        for name, args, most in NAMED + random_pieces(10):
            dxf = os.path.join(cls.folder.name, f"{name}.dxf")
            lines = os.path.join(cls.folder.name, f"{name}-lines.dxf")
            done = run([*args, "--json", "--dxf", dxf], cls.folder.name)
            if done.returncode != 0 and name.startswith("random"):
                refused += 1  # a random piece the rules refuse (folding, too steep)
                continue
            assert done.returncode == 0, (name, done.stderr)
            pattern = json.loads(done.stdout)
            inputs = pattern["inputs"]
            fine_divisions = min(4096, 8 * inputs["divisions"])
            fine_divisions -= fine_divisions % inputs["bends"]
            fine = run([*args, "--divisions", str(fine_divisions), "--json"], cls.folder.name)
            assert fine.returncode == 0, (name, fine.stderr)
            assert run([*args, "--dxf", lines, "--dxf-lines"], cls.folder.name).returncode == 0
            cls.pieces.append((name, pattern, json.loads(fine.stdout), dxf, lines, most))
        assert refused <= 3, f"{refused} random pieces refused"

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def cut_lines(self, path):
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        self.assertEqual((len(auditor.errors), len(auditor.fixes)), (0, 0),
                         [str(e) for e in auditor.errors + auditor.fixes])
        msp = doc.modelspace()
        return (list(msp.query('POLYLINE[layer=="CUT"]')),
                list(msp.query('POLYLINE[layer=="FOLD"]')))

    def test_cut_lines_follow_the_pattern_and_the_fine_development(self):
        report = []
        for name, pattern, fine, dxf, _, most in self.pieces:
            with self.subTest(name):
                cuts, _ = self.cut_lines(dxf)
                wanted = references(pattern)
                self.assertEqual(len(cuts), len(wanted))
                counts = []
                for polyline, points, fine_points in zip(cuts, wanted,
                                                         fine_in_coarse_frame(pattern, fine)):
                    self.assertTrue(polyline.is_closed)
                    vertices = [v.dxf.location.vec2 for v in polyline.vertices]
                    counts.append(len(vertices))
                    shift = placed_shift(vertices, points) if drawn_in_parts(pattern) else (0, 0)
                    self.assertIsNotNone(shift, "the vertices are not the pattern's points")
                    pieces = list(polyline.virtual_entities())
                    # Every point of the pattern within 0.01 mm of the cut.
                    off = max(min(distance_to(e, (p[0] + shift[0], p[1] + shift[1]))
                                  for e in pieces) for p in points)
                    self.assertLess(off, 0.01)
                    # Every point of the cut, lines and arcs alike, within 0.05 mm of the fine
                    # development, or, where the pattern's own polyline lies farther from it (the
                    # corner of an allowance band follows its edge's last chord, which the finer
                    # development turns a little), within 0.01 mm more than that polyline does at
                    # the same place.
                    near = SegmentGrid(fine_points)
                    chords = SegmentGrid(points)
                    worst = 0
                    for e in pieces:
                        for x, y in sample(e, 0.2):
                            p = (x - shift[0], y - shift[1])
                            i = chords.nearest(p)
                            q = projection(p, points[i], points[(i + 1) % len(points)])
                            allowed = max(0.05, near.distance(q) + 0.01)
                            worst = max(worst, near.distance(p) / allowed)
                    self.assertLess(worst, 1, "the cut strays from the fine development")
                    if most is not None:
                        self.assertLessEqual(len(vertices), most)
                    # A curve of more than a few points is drawn with arcs.
                    self.assertLess(len(vertices), len(points))
                report.append(f"  {name}: cut vertices {counts} (points {[len(p) for p in wanted]})")
        print("\n" + "\n".join(report), file=sys.stderr)

    def test_dxf_lines_give_the_patterns_own_points_for_every_piece(self):
        for name, pattern, _, _, lines, _ in self.pieces:
            with self.subTest(name):
                cuts, folds = self.cut_lines(lines)
                self.assertEqual([len(list(c.vertices)) for c in cuts],
                                 [len(p) for p in references(pattern)])
                self.assertTrue(all(v.dxf.bulge == 0 for c in cuts + folds for v in c.vertices))
                self.assertEqual(sum(len(list(f.vertices)) - 1 for f in folds),
                                 sum(len(s) for s in fold_segments(pattern)))

    def test_each_fold_line_is_one_polyline_on_the_folds(self):
        for name, pattern, _, dxf, _, _ in self.pieces:
            with self.subTest(name):
                cuts, folds = self.cut_lines(dxf)
                segments = fold_segments(pattern)
                if not any(segments):
                    self.assertEqual(folds, [])
                    continue
                # Folds of each part, moved as its cut line is.
                moved = []
                for polyline, points, part_folds in zip(cuts, references(pattern), segments):
                    dx, dy = placed_shift([v.dxf.location.vec2 for v in polyline.vertices], points)
                    moved += [((a[0] + dx, a[1] + dy), (b[0] + dx, b[1] + dy))
                              for a, b in part_folds]
                for fold in folds:
                    self.assertFalse(fold.is_closed and len(list(fold.vertices)) < 3)
                    for e in fold.virtual_entities():
                        for p in sample(e, 0.5):
                            self.assertLess(min(segment_distance(p, a, b) for a, b in moved), 0.05)
                drawn = sum(length(e) for f in folds for e in f.virtual_entities())
                self.assertAlmostEqual(drawn, sum(math.dist(a, b) for a, b in moved), delta=0.05)
                # A fold along the round edge is one polyline of its many segments.
                if pattern["inputs"]["round_allowance"] > 0:
                    self.assertLess(len(folds), len(moved))
        # The four parts of the initial piece: per part its two seam edges, the two rectangle
        # sides it takes in and its stretch of the round edge.
        four = next(p for p in self.pieces if p[0] == "four parts")
        self.assertEqual(len(self.cut_lines(four[3])[1]), 4 * 5)

    def test_reals_carry_a_decimal_point_and_entities_their_own_handles(self):
        for name, _, _, dxf, lines, _ in self.pieces[:5]:
            for path in (dxf, lines):
                with self.subTest(name, file=os.path.basename(path)):
                    pairs = group_pairs(path)
                    # Group codes 10-59 carry reals: none written as a bare integer.
                    bare = [(c, v) for c, v in pairs if 10 <= c <= 59 and "." not in v]
                    self.assertEqual(bare, [])
                    # Every table entry and entity with a handle right after its name, each
                    # its own, all below the header's next free handle.
                    seed = next(int(pairs[i + 1][1], 16) for i, (c, v) in enumerate(pairs)
                                if (c, v) == (9, "$HANDSEED"))
                    marks = {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "EOF"}
                    starts = [i for i, (c, v) in enumerate(pairs) if c == 0 and v not in marks]
                    self.assertGreater(len(starts), 10)
                    self.assertEqual([pairs[i + 1][0] for i in starts], [5] * len(starts))
                    handles = [int(pairs[i + 1][1], 16) for i in starts]
                    self.assertEqual(len(handles), len(set(handles)))
                    self.assertLess(max(handles), seed)


def projection(p, a, b):
    """The point of the segment from a to b nearest to p."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return (a[0] + t * dx, a[1] + t * dy)


def length(entity):
    if entity.dxftype() == "LINE":
        return math.dist(entity.dxf.start.vec2, entity.dxf.end.vec2)
    sweep = (entity.dxf.end_angle - entity.dxf.start_angle) % 360
    return math.radians(sweep) * entity.dxf.radius


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
