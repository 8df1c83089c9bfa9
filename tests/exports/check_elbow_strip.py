#!/usr/bin/python3
"""The strip of `kvel-razv elbow --alternate` (no joint allowances) in the DXF, read by ezdxf.

With rn = Dn/2, θ = A/(N − 1), t = tan(θ/2) and every second piece opened half a turn on, the
pieces laid head to tail share each joint's edge: joint j (between piece j − 1 and piece j) is the
curve y = a + (2j − 1)·R·t + rn·t·cos(φ(j − 1) + x/rn) across the strip, the upper edge of the
one and the lower edge of the other. The DXF draws the strip once as a closed cut (the rectangle
of the pieces' width and seam allowances by a + b + 2R·t·(N − 1)) and each joint once as an open
cut line: each joint line is held within 0.05 mm to that curve and to both neighbours' own edges
as the drawing's pieces draw them (moved to their places in the strip), the strip's size to the
JSON's and the summary's. No strip with joint allowances, without --alternate or for a
rectangular elbow. Random elbows of every seam, collars, seam allowances and reference.

Usage: check_elbow_strip.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import json
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

import ezdxf
from ezdxf import path as ezpath

KVEL_RAZV = None
LIMIT = 0.05  # mm
SEAMS = {"heel": 0.0, "side": math.pi / 2, "throat": math.pi}


def run(args):
    return subprocess.run([KVEL_RAZV, "elbow"] + args, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8")))


def points_of(entity):
    return [(v.x, v.y) for v in ezpath.make_path(entity).flattening(0.002)]


def distance_to_polyline(p, line):
    best = math.inf
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        s = 0 if length2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        best = min(best, math.hypot(p[0] - ax - s * dx, p[1] - ay - s * dy))
    return best


class StripTest(unittest.TestCase):
    def check_strip(self, args):
        with tempfile.TemporaryDirectory() as folder:
            dxf = os.path.join(folder, "elbow.dxf")
            done = run(args + ["--dxf", dxf])
            self.assertEqual(done.returncode, 0, done.stderr)
            elbow = json.loads(run(args + ["--json"]).stdout)
            doc = ezdxf.readfile(dxf)
        inputs = elbow["inputs"]
        rn = elbow["neutral_diameter"] / 2
        R = inputs["radius"]
        N = inputs["pieces"]
        t = math.tan(math.radians(elbow["angle"] / (N - 1)) / 2)
        a, b = inputs["straight_a"], inputs["straight_b"]
        A, B = inputs["seam_allowance"]
        W = 2 * math.pi * rn
        H = a + b + 2 * R * t * (N - 1)
        strip = elbow["strip"]
        self.assertIsNotNone(strip)
        self.assertEqual(strip["pieces"], N)
        self.assertAlmostEqual(strip["width"], W + A + B, delta=1e-6)
        self.assertAlmostEqual(strip["height"], H, delta=1e-6)
        self.assertIn(f"{strip['width']:.2f} × {strip['height']:.2f} мм", done.stdout)

        cuts = list(doc.modelspace().query('POLYLINE[layer=="CUT"]'))
        closed = [c for c in cuts if c.is_closed]
        joints = [points_of(c) for c in cuts if not c.is_closed]
        self.assertEqual(len(closed), len(elbow["pieces"]) + 1)
        self.assertEqual(len(joints), N - 1)
        # The strip: the last closed cut, a rectangle (its sides the seam allowances' edges).
        outline = points_of(closed[-1])
        xs = [p[0] for p in outline]
        ys = [p[1] for p in outline]
        self.assertAlmostEqual(max(xs) - min(xs), W + A + B, delta=1e-6)
        self.assertAlmostEqual(max(ys) - min(ys), H, delta=1e-6)
        x0, y0 = min(xs) + B, min(ys)  # the neutral x = 0 of every piece, the square end
        joints.sort(key=lambda line: sum(p[1] for p in line) / len(line))

        def piece_seam(i):
            return SEAMS[inputs["seam"]] + (math.pi if i % 2 else 0)

        def drawn_edges(i):
            """Piece i's own cut as the drawing draws it, moved to its place in the strip (the
            last one turned over), as a closed polyline."""
            piece = next(p for p in elbow["pieces"] if p["role"] == ("end" if i in (0, N - 1)
                                                                         else "gore")
                         and abs(math.radians(p["seam_angle"]) - piece_seam(i) % (2 * math.pi))
                         < 1e-9 and abs(p["collar"] - (a if i == 0 else b if i == N - 1 else 0))
                         < 1e-9)
            k = elbow["pieces"].index(piece)
            drawn = points_of(closed[k])
            own = piece["pattern"]["parts"][0]["cut"]
            dx = x0 - B - min(q[0] for q in drawn)  # the drawing's piece to the strip's side
            dy = -min(q[1] for q in drawn) + min(q[1] for q in own)
            placed = [(p[0] + dx, p[1] + dy) for p in drawn]
            if i == N - 1:
                return [(p[0], y0 + H - (p[1] - y0)) for p in placed]
            shift = 0 if i == 0 else a + 2 * R * t * i
            return [(p[0], p[1] + y0 + shift) for p in placed]

        for j, line in enumerate(joints, start=1):
            worst = 0
            for x, y in line:
                u = x - x0
                if u < 0 or u > W:
                    continue  # across the seam allowances, where the pieces' bands meet
                curve = y0 + a + (2 * j - 1) * R * t + rn * t * math.cos(piece_seam(j - 1) + u / rn)
                worst = max(worst, abs(y - curve))
            self.assertLess(worst, LIMIT, f"joint {j}: off its curve by {worst}")
            below, above = drawn_edges(j - 1), drawn_edges(j)
            for p in line[::max(1, len(line) // 60)]:
                self.assertLess(distance_to_polyline(p, below + below[:1]), LIMIT, f"joint {j}")
                self.assertLess(distance_to_polyline(p, above + above[:1]), LIMIT, f"joint {j}")

    def test_worked_example(self):
        self.check_strip(["--D", "300", "--radius", "450", "--pieces", "5", "--S", "0.7",
                          "--alternate"])

    def test_random(self):
        rng = random.Random(3804)
        for case in range(14):
            D = rng.uniform(80, 1200)
            angle = rng.uniform(10, 180)
            most = max(2, int(angle / 60) + 2)
            args = ["--D", f"{D:.2f}", "--S", rng.choice(["0.5", "0.7", "1", "2"]),
                    "--reference", rng.choice(["classic", "inside", "outside", "neutral"]),
                    "--angle", f"{angle:.3f}", "--radius", f"{D / 2 * rng.uniform(1.05, 3):.2f}",
                    "--pieces", str(rng.randint(most, most + 6)), "--alternate",
                    "--seam", rng.choice(list(SEAMS))]
            if rng.random() < 0.5:
                args += ["--straight-a", f"{rng.uniform(0, 150):.1f}",
                         "--straight-b", f"{rng.uniform(0, 150):.1f}"]
            if rng.random() < 0.5:
                args += ["--seam-allowance", f"{rng.uniform(0, 12):.1f}/{rng.uniform(0, 12):.1f}"]
            with self.subTest(case=case, args=" ".join(args)):
                self.check_strip(args)

    def test_no_strip_where_the_edges_are_not_shared(self):
        for args in (["--alternate", "--joint-allowance", "5"], [],
                     ["--shape", "rect", "--W", "400", "--B", "300", "--radius", "400"]):
            with self.subTest(args=args):
                done = run(args + ["--json"])
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIsNone(json.loads(done.stdout)["strip"])


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
