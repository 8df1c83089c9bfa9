#!/usr/bin/python3
"""The round segmented elbow of `kvel-razv elbow` against its closed form on the neutral layer.

With rn = Dn/2, the gore angle θ = A/(N − 1) and φ the angle round the pipe from the heel, a whole
gore is a strip 2π·rn wide whose edges lie ±(R + rn·cos φ)·tan(θ/2) from its middle line, and an
end piece a strip from its square end to its collar plus (R + rn·cos φ)·tan(θ/2). Each piece's
outline in the JSON and its cut in the DXF (read by ezdxf, lines and arcs) are held to that within
0.05 mm at many φ; the areas to 2π·rn·2R·tan(θ/2) and 2π·rn·(R·tan(θ/2) + collar); neighbouring
pieces' joint edges to equal lengths; the counts to N; bad values to a refusal naming their option;
and random elbows of every seam, alternating or not, with collars and allowances, to all of it.

Usage: check_elbow.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import json
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

import ezdxf

KVEL_RAZV = None
LIMIT = 0.05  # mm
PART_GAP = 25  # mm between neighbouring pieces in the drawing
SEAM_ANGLES = {"heel": 0.0, "side": math.pi / 2, "throat": math.pi}


def run(args, cwd=None):
    return subprocess.run([KVEL_RAZV, "elbow"] + args, capture_output=True, text=True, cwd=cwd,
                          env=dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8")))


def elbow_json(args):
    done = run(args + ["--json"])
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def neutral_radius(inputs):
    """rn from D by its reference, by the rules of docs/dimension_reference.md, for the references
    the checks use: a neutral size is the neutral layer itself."""
    assert inputs["reference"] == "neutral"
    return inputs["D"] / 2


class Edges:
    """The piece's exact edges in its own frame: x = rn·(φ − φ0), lower(x) and upper(x)."""

    def __init__(self, elbow, piece):
        inputs = elbow["inputs"]
        self.rn = neutral_radius(inputs)
        self.R = inputs["radius"]
        # A straight is an end piece of no joint: its collar is its length.
        straight = piece["role"] == "straight"
        self.t = 0 if straight else math.tan(math.radians(elbow["angle"] / (inputs["pieces"] - 1)) / 2)
        self.phi0 = math.radians(piece["seam_angle"])
        self.end = piece["role"] in ("end", "straight")
        self.collar = piece["collar"]
        self.width = 2 * math.pi * self.rn

    def joint(self, x):
        return (self.R + self.rn * math.cos(self.phi0 + x / self.rn)) * self.t

    def lower(self, x):
        return 0.0 if self.end else -self.joint(x)

    def upper(self, x):
        return self.collar + self.joint(x) if self.end else self.joint(x)

    def off(self, x, y):
        """How far (x, y) lies from the outline, at most: the vertical distance to the nearer of
        the two curved edges, or the distance to a seam edge's line within its ends."""
        if abs(x) < 1e-6 or abs(x - self.width) < 1e-6:
            inside = self.lower(x) - 1e-6 <= y <= self.upper(x) + 1e-6
            return min(abs(x), abs(x - self.width)) if inside else math.inf
        if x < -1e-6 or x > self.width + 1e-6:
            return math.inf
        return min(abs(y - self.lower(x)), abs(y - self.upper(x)))

    def area(self):
        """The strip's area: the mean of cos φ over a whole turn is 0."""
        if self.end:
            return self.width * (self.R * self.t + self.collar)
        return self.width * 2 * self.R * self.t


def polyline_length(points):
    return sum(math.dist(p, q) for p, q in zip(points, points[1:]))


def joint_edges(outline, end):
    """The piece's lower and upper edges (each from x = 0 to x = W): the outline runs along the
    lower edge forward, up the seam, back along the upper edge and down the seam."""
    half = len(outline) // 2
    lower = outline[:half]
    upper = list(reversed(outline[half:]))
    return (None if end else lower), upper


def seam_options(rng):
    options = ["--seam", rng.choice(["heel", "side", "throat"])]
    if rng.random() < 0.5:
        options.append("--alternate")
    return options


def random_elbow(rng):
    """Options of a random elbow the program accepts: every seam, alternating or not, collars and
    allowances or none, from a tight bend of many gores to a wide one of two pieces."""
    D = rng.uniform(80, 1600)
    S = rng.choice([0.5, 0.7, 1.0, 1.5, 2.0])
    radius = D / 2 * rng.uniform(1.05, 3.0)
    angle = rng.uniform(5, 180)
    most = max(2, int(angle / 60) + 2)
    pieces = rng.randint(most, most + 7)
    options = ["--D", f"{D:.2f}", "--S", str(S), "--reference", "neutral", "--angle",
               f"{angle:.3f}", "--radius", f"{radius:.2f}", "--pieces", str(pieces)]
    options += seam_options(rng)
    if rng.random() < 0.5:
        options += ["--straight-a", f"{rng.uniform(0, 200):.1f}", "--straight-b",
                    f"{rng.uniform(0, 200):.1f}"]
    if rng.random() < 0.5:
        options += ["--seam-allowance", f"{rng.uniform(0, 12):.1f}/{rng.uniform(0, 12):.1f}",
                    "--joint-allowance", f"{rng.uniform(0, 10):.1f}/{rng.uniform(0, 10):.1f}"]
    return options


class ElbowTest(unittest.TestCase):
    WORKED = ["--D", "300", "--S", "0.7", "--reference", "neutral", "--angle", "90", "--radius",
              "450", "--pieces", "5"]

    def check_outlines(self, elbow):
        """Each vertex on the closed form, and each chord within LIMIT of it at its quarters."""
        for piece in elbow["pieces"]:
            edges = Edges(elbow, piece)
            outline = piece["pattern"]["outline"]
            worst = 0
            for p, q in zip(outline, outline[1:] + outline[:1]):
                for s in (0, 0.25, 0.5, 0.75):
                    x, y = p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])
                    off = edges.off(x, y)
                    if s == 0:
                        self.assertLess(off, 1e-6, f"vertex {p} of a {piece['role']}")
                    worst = max(worst, off)
            self.assertLess(worst, LIMIT, piece["role"])
            # Sampled round the whole turn: the curved edges are never left unsampled.
            xs = sorted({round(p[0], 9) for p in outline})
            self.assertAlmostEqual(xs[0], 0, places=6)
            self.assertAlmostEqual(xs[-1], edges.width, places=6)
            self.assertGreaterEqual(len(xs), 17)

    def check_areas(self, elbow):
        for piece in elbow["pieces"]:
            edges = Edges(elbow, piece)
            pattern = piece["pattern"]
            self.assertAlmostEqual(pattern["area"], edges.area(), delta=1e-6 * edges.area())
            self.assertAlmostEqual(pattern["parts"][0]["area"], edges.area(),
                                   delta=1e-6 * edges.area())
            self.assertAlmostEqual(pattern["width"], edges.width, delta=1e-6)

    def check_counts_and_joints(self, elbow):
        inputs = elbow["inputs"]
        pieces = elbow["pieces"]
        self.assertEqual(sum(p["count"] for p in pieces), inputs["pieces"])
        self.assertEqual(sum(p["count"] for p in pieces if p["role"] == "end"), 2)
        # Every joint edge of every piece is as long as every other: both sides of a joint are
        # one ellipse cut through the same pipe, whichever side the pieces open at.
        lengths = []
        for piece in pieces:
            lower, upper = joint_edges(piece["pattern"]["outline"], piece["role"] == "end")
            for edge in (lower, upper):
                if edge is not None:
                    lengths.append(polyline_length(edge))
        self.assertLess(max(lengths) - min(lengths), 1e-6 * max(lengths), lengths)

    def check_allowances(self, elbow):
        inputs = elbow["inputs"]
        sa, sb = inputs["seam_allowance"]
        for piece in elbow["pieces"]:
            part = piece["pattern"]["parts"][0]
            edges = Edges(elbow, piece)
            # The seam bands widen the cut by both seam allowances, square to the straight seams.
            self.assertAlmostEqual(part["width"], edges.width + sa + sb, delta=1e-6)
            self.assertGreaterEqual(part["cut_area"], part["area"] - 1e-6)
            allowances = [e["allowance"] for e in part["seam_edges"]]
            self.assertEqual(allowances, [sa, sb])

    def check_dxf(self, elbow, args, folder):
        path = os.path.join(folder, "elbow.dxf")
        done = run(args + ["--dxf", path])
        self.assertEqual(done.returncode, 0, done.stderr)
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        self.assertEqual(len(auditor.errors), 0, [str(e) for e in auditor.errors])
        msp = doc.modelspace()
        # The closed cuts: each piece's, then the strip's when its pieces make one (its joints'
        # open cut lines are check_elbow_strip.py's).
        cuts = [c for c in msp.query('POLYLINE[layer=="CUT"]') if c.is_closed]
        pieces = elbow["pieces"]
        self.assertEqual(len(cuts), len(pieces) + (1 if elbow.get("strip") else 0))
        texts = [t.dxf.text for t in msp.query("TEXT")]
        for piece in pieces:
            label = {"end": "END", "gore": "GORE"}[piece["role"]] + f" x{piece['count']}"
            self.assertIn(label, texts)
        plain = all(a == 0 for a in inputs_allowances(elbow))
        left = 0
        for cut, piece in zip(cuts, pieces):
            part = piece["pattern"]["parts"][0]
            xs = [p[0] for p in part["cut"]]
            ys = [p[1] for p in part["cut"]]
            shift = (left - min(xs), -min(ys))
            left += max(xs) - min(xs) + PART_GAP
            self.assertTrue(cut.is_closed)
            if not plain:
                continue
            edges = Edges(elbow, piece)
            worst = 0
            for entity in cut.virtual_entities():
                if entity.dxftype() == "ARC":
                    points = [v.vec2 for v in entity.flattening(0.002)]
                else:
                    a, b = entity.dxf.start.vec2, entity.dxf.end.vec2
                    points = [a.lerp(b, s / 20) for s in range(21)]
                for p in points:
                    worst = max(worst, edges.off(p.x - shift[0], p.y - shift[1]))
            self.assertLess(worst, LIMIT, piece["role"])
            # The curved edges are drawn as arcs, or as lines where they are nearly straight,
            # each spanning several of the pattern's points.
            self.assertLess(len(list(cut.vertices)), len(part["cut"]) / 2)

    def check_all(self, args, folder):
        elbow = elbow_json(args)
        self.check_outlines(elbow)
        self.check_areas(elbow)
        self.check_counts_and_joints(elbow)
        self.check_allowances(elbow)
        self.check_dxf(elbow, args, folder)
        return elbow

    def test_worked_example(self):
        with tempfile.TemporaryDirectory() as folder:
            elbow = self.check_all(self.WORKED, folder)
        roles = [(p["role"], p["count"]) for p in elbow["pieces"]]
        self.assertEqual(roles, [("end", 2), ("gore", 3)])
        self.assertAlmostEqual(elbow["gore_angle"], 22.5)

    def test_each_seam_alternating_or_not(self):
        with tempfile.TemporaryDirectory() as folder:
            for seam in ("heel", "side", "throat"):
                for alternate in ([], ["--alternate"]):
                    with self.subTest(seam=seam, alternate=alternate):
                        elbow = self.check_all(self.WORKED + ["--seam", seam] + alternate,
                                               folder)
                        # Alternating, the gores open on two sides: two gores' outlines.
                        gores = [p for p in elbow["pieces"] if p["role"] == "gore"]
                        self.assertEqual(len(gores), 2 if alternate else 1)

    def test_collars_and_allowances(self):
        args = self.WORKED + ["--straight-a", "100", "--straight-b", "40", "--seam-allowance",
                              "8/5", "--joint-allowance", "10/6"]
        with tempfile.TemporaryDirectory() as folder:
            elbow = self.check_all(args, folder)
        ends = [p for p in elbow["pieces"] if p["role"] == "end"]
        self.assertEqual(sorted(p["collar"] for p in ends), [40, 100])
        first, last = ends[0], ends[-1]
        # The first end piece's joint edge takes A, the last one's B; its square end none. The
        # bands stand square to the chords, whose last one at the heel leans a little.
        self.assertAlmostEqual(first["pattern"]["parts"][0]["height"],
                               first["heel_length"] + 10, delta=LIMIT)
        self.assertAlmostEqual(last["pattern"]["parts"][0]["height"],
                               last["heel_length"] + 6, delta=LIMIT)

    def test_random_elbows(self):
        rng = random.Random(38)
        with tempfile.TemporaryDirectory() as folder:
            for case in range(40):
                args = random_elbow(rng)
                with self.subTest(case=case, args=" ".join(args)):
                    self.check_all(args, folder)

    def test_bad_values_are_refused_by_name(self):
        cases = [
            ("radius at the pipe's half", ["--D", "300", "--reference", "neutral", "--radius",
                                           "150"], "--radius"),
            ("radius inside the pipe", ["--radius", "100"], "--radius"),
            ("too many pieces for the throat", ["--pieces", "600"], "--pieces"),
            ("one piece", ["--pieces", "1"], "--pieces"),
            ("no angle", ["--angle", "0"], "--angle"),
            ("past a half turn", ["--angle", "180.5"], "--angle"),
            ("a half turn in two pieces", ["--angle", "180", "--pieces", "2"], "--pieces"),
            ("not a number", ["--D", "abc"], "--D"),
            ("diameter too large", ["--D", "60000", "--radius", "70000"], "--D"),
            ("too thin", ["--S", "0.01"], "--S"),
            ("radius too large", ["--radius", "60000"], "--radius"),
            ("negative collar", ["--straight-a", "-5"], "--straight-a"),
            ("collar too long", ["--straight-b", "60000"], "--straight-b"),
            ("allowance too wide", ["--seam-allowance", "2000"], "--seam-allowance"),
            ("negative joint allowance", ["--joint-allowance", "5/-1"], "--joint-allowance"),
            ("unknown seam", ["--seam", "top"], "--seam"),
            ("unknown reference", ["--reference", "middle"], "--reference"),
            ("a count with a fraction", ["--pieces", "4.5"], "--pieces"),
        ]
        for name, args, option in cases:
            with self.subTest(name):
                done = run(args)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertTrue(done.stderr.startswith(option + ": "), done.stderr)
                self.assertEqual(done.stdout, "")
        done = run(["--bend", "4"])
        self.assertEqual(done.returncode, 2)

    def test_comma_decimal_mark(self):
        a = elbow_json(["--D", "300,5", "--radius", "450,25", "--reference", "neutral"])
        b = elbow_json(["--D", "300.5", "--radius", "450.25", "--reference", "neutral"])
        self.assertEqual(a, b)

    def test_files_all_or_none(self):
        with tempfile.TemporaryDirectory() as folder:
            dxf = os.path.join(folder, "e.dxf")
            missing = os.path.join(folder, "missing", "e.svg")
            done = run(self.WORKED + ["--dxf", dxf, "--svg", missing])
            self.assertEqual(done.returncode, 1)
            self.assertIn("missing", done.stderr)
            self.assertFalse(os.path.exists(dxf))
            svg = os.path.join(folder, "e.svg")
            done = run(self.WORKED + ["--dxf", dxf, "--svg", svg])
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(svg, encoding="utf-8") as f:
                text = f.read()
            self.assertIn('width="', text)
            self.assertIn("mm", text)
        done = run(self.WORKED + ["--dxf", "-"])
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.lstrip().startswith("999") or "SECTION" in done.stdout)


class RectElbowTest(unittest.TestCase):
    """The rectangular radius elbow: the cheeks annular sectors of radii R ∓ W/2 and angle A (their
    collars rectangles W wide beyond each radial edge), the wrappers strips (R ∓ W/2)·A plus the
    collars long and B wide; the DXF draws a cheek's arcs as arcs of those radii."""

    WORKED = ["--shape", "rect", "--W", "400", "--B", "300", "--radius", "400", "--angle", "90",
              "--S", "0.7", "--reference", "neutral"]

    def check_rect(self, args, folder):
        elbow = elbow_json(args)
        inputs = elbow["inputs"]
        W, B, R = inputs["W"], inputs["B"], inputs["radius"]
        A = math.radians(inputs["angle"])
        ca, cb = inputs["straight_a"], inputs["straight_b"]
        ri, ro = R - W / 2, R + W / 2
        self.assertIsNone(inputs["D"])
        self.assertIsNone(inputs["pieces"])
        roles = [(p["role"], p["count"]) for p in elbow["pieces"]]
        self.assertEqual(roles, [("cheek", 2), ("throat", 1), ("heel", 1)])
        cheek, throat, heel = (p["pattern"] for p in elbow["pieces"])
        # The cheek's points lie on its two circles, or on its collars beyond the radial edges.
        on_circles = 0
        for x, y in cheek["outline"]:
            r = math.hypot(x, y)
            if abs(r - ri) < 1e-9 or abs(r - ro) < 1e-9:
                on_circles += 1
                self.assertGreaterEqual(math.atan2(y, x), -1e-9)
                self.assertLessEqual(math.atan2(y, x) % (2 * math.pi), A + 1e-9)
        self.assertGreaterEqual(on_circles, len(cheek["outline"]) - 4)
        perimeter = (ri + ro) * A + 2 * W + 2 * (ca + cb)
        sector = A * R * W + W * (ca + cb)
        self.assertLess(abs(cheek["area"] - sector), 0.01 * perimeter)
        self.assertLessEqual(cheek["area"], sector + 1e-6)
        for pattern, r in ((throat, ri), (heel, ro)):
            self.assertAlmostEqual(pattern["width"], r * A + ca + cb, delta=1e-6)
            self.assertAlmostEqual(pattern["height"], B, delta=1e-9)
            self.assertAlmostEqual(pattern["area"], (r * A + ca + cb) * B, delta=1e-6)
        # A on each wrapper's long edges, B on the cheek's arcs: the cut grows by them.
        sa, sb = inputs["seam_allowance"]
        self.assertAlmostEqual(throat["parts"][0]["height"], B + 2 * sa, delta=1e-6)
        if sb == 0 and sa == 0:
            self.check_rect_dxf(args, elbow, folder, ri, ro)
        return elbow

    def check_rect_dxf(self, args, elbow, folder, ri, ro):
        path = os.path.join(folder, "rect.dxf")
        done = run(args + ["--dxf", path])
        self.assertEqual(done.returncode, 0, done.stderr)
        doc = ezdxf.readfile(path)
        cuts = list(doc.modelspace().query('POLYLINE[layer=="CUT"]'))
        self.assertEqual(len(cuts), 3)
        cheek = elbow["pieces"][0]["pattern"]["parts"][0]
        xs = [p[0] for p in cheek["cut"]]
        ys = [p[1] for p in cheek["cut"]]
        centre = ezdxf.math.Vec2(-min(xs), -min(ys))
        radii = sorted(round(e.dxf.radius, 6) for e in cuts[0].virtual_entities()
                       if e.dxftype() == "ARC")
        self.assertTrue(radii, "the cheek's arcs are drawn as arcs")
        for e in cuts[0].virtual_entities():
            if e.dxftype() == "ARC":
                self.assertLess(min(abs(e.dxf.radius - ri), abs(e.dxf.radius - ro)), 0.01)
                self.assertLess((e.dxf.center.vec2 - centre).magnitude, 0.01)
        texts = [t.dxf.text for t in doc.modelspace().query("TEXT")]
        for label in ("CHEEK x2", "THROAT x1", "HEEL x1"):
            self.assertIn(label, texts)

    def test_worked_example(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check_rect(self.WORKED, folder)

    def test_collars_and_allowances(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check_rect(self.WORKED + ["--straight-a", "50", "--straight-b", "120"], folder)
            self.check_rect(self.WORKED + ["--seam-allowance", "25/7"], folder)

    def test_random_rect_elbows(self):
        rng = random.Random(380)
        with tempfile.TemporaryDirectory() as folder:
            for case in range(25):
                W = rng.uniform(60, 1500)
                args = ["--shape", "rect", "--W", f"{W:.2f}", "--B", f"{rng.uniform(60, 1500):.2f}",
                        "--radius", f"{W / 2 * rng.uniform(1.05, 3):.2f}", "--angle",
                        f"{rng.uniform(5, 180):.3f}", "--S", rng.choice(["0.5", "1", "2"]),
                        "--reference", "neutral"]
                if rng.random() < 0.5:
                    args += ["--straight-a", f"{rng.uniform(0, 200):.1f}", "--straight-b",
                             f"{rng.uniform(0, 200):.1f}"]
                if rng.random() < 0.4:
                    args += ["--seam-allowance", f"{rng.uniform(0, 25):.1f}/{rng.uniform(0, 8):.1f}"]
                with self.subTest(case=case, args=" ".join(args)):
                    self.check_rect(args, folder)

    def test_bad_values_are_refused_by_name(self):
        cases = [
            ("radius inside the section", ["--W", "400", "--radius", "200", "--reference",
                                           "neutral"], "--radius"),
            ("a round elbow's field", ["--D", "300"], "--D"),
            ("gores of a rectangular elbow", ["--pieces", "5"], "--pieces"),
            ("side too small", ["--W", "2", "--radius", "400"], "--W"),
            ("side not a number", ["--B", "x"], "--B"),
            ("side too large", ["--B", "60000"], "--B"),
        ]
        for name, args, option in cases:
            with self.subTest(name):
                done = run(["--shape", "rect"] + args)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertTrue(done.stderr.startswith(option + ": "), done.stderr)
        done = run(["--W", "400"])
        self.assertEqual(done.returncode, 1)
        self.assertTrue(done.stderr.startswith("--W: "), done.stderr)


class OffsetTest(unittest.TestCase):
    """The offset: two equal elbows turned against each other with a straight M between them, the
    angle A and M solving O = 2R(1 − cos A) + M·sin A and L = 2R·sin A + M·cos A."""

    WORKED = ["--D", "200", "--S", "0.7", "--reference", "neutral", "--offset", "300", "--length",
              "600", "--radius", "300", "--pieces", "4"]

    def run_offset(self, args):
        done = subprocess.run([KVEL_RAZV, "offset"] + args + ["--json"], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def check_offset(self, args):
        fitting = self.run_offset(args)
        inputs = fitting["inputs"]
        R, O = inputs["radius"], inputs["offset"]
        A = math.radians(fitting["angle"])
        M = fitting["straight"]
        L = fitting["length"]
        self.assertAlmostEqual(2 * R * (1 - math.cos(A)) + M * math.sin(A), O, delta=1e-6)
        self.assertAlmostEqual(2 * R * math.sin(A) + M * math.cos(A), L, delta=1e-6)
        if inputs["length"] is not None:
            self.assertAlmostEqual(L, inputs["length"], delta=1e-9)
        self.assertEqual(fitting["fitting"], "offset")
        pieces = fitting["pieces"]
        N = inputs["pieces"]
        straights = [p for p in pieces if p["role"] == "straight"]
        self.assertEqual(sum(p["count"] for p in pieces if p["role"] == "end"), 4)
        self.assertEqual(sum(p["count"] for p in pieces if p["role"] == "gore"), 2 * (N - 2))
        self.assertLessEqual(len(straights), 1)
        rn = inputs["D"] / 2
        for piece in pieces:
            edges = Edges(fitting, piece)
            self.assertAlmostEqual(piece["pattern"]["area"], edges.area(),
                                   delta=1e-6 * edges.area())
            for x, y in piece["pattern"]["outline"]:
                self.assertLess(edges.off(x, y), 1e-6)
        # Each elbow's inner collar B lies within the straight M between the elbows.
        between = M - 2 * inputs["straight_b"]
        if straights:
            self.assertAlmostEqual(straights[0]["pattern"]["area"], 2 * math.pi * rn * between,
                                   delta=1e-6 * M * rn)
        return fitting

    def test_worked_example(self):
        fitting = self.check_offset(self.WORKED)
        # 3-4-5: tan(A/2) = 1/3 makes A = 36.87°, and M = 300.
        self.assertAlmostEqual(fitting["angle"], math.degrees(math.atan2(3, 4)), delta=1e-9)
        self.assertAlmostEqual(fitting["straight"], 300, delta=1e-6)

    def test_inner_collars_keep_the_offset(self):
        # Found when --straight-b lengthened the straight between the elbows by both collars, so
        # the formed offset missed O by 2B·sin A.
        fitting = self.check_offset(self.WORKED + ["--straight-b", "100"])
        self.assertAlmostEqual(fitting["straight"], 300, delta=1e-6)
        done = subprocess.run([KVEL_RAZV, "offset"] + self.WORKED + ["--straight-b", "200"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertTrue(done.stderr.startswith("--straight-b: "), done.stderr)

    def test_angle_instead_of_run(self):
        fitting = self.check_offset(["--D", "200", "--reference", "neutral", "--offset", "300",
                                     "--angle", "45", "--radius", "300"])
        self.assertAlmostEqual(fitting["angle"], 45)
        self.assertIsNone(fitting["inputs"]["length"])

    def test_random_offsets(self):
        rng = random.Random(3800)
        for case in range(25):
            D = rng.uniform(80, 800)
            R = D / 2 * rng.uniform(1.1, 3)
            O = rng.uniform(20, 5 * R)
            smallest = math.sqrt(O * (4 * R - O)) if O <= 2 * R else 2 * R
            L = smallest * rng.uniform(1.001, 3)
            args = ["--D", f"{D:.3f}", "--reference", "neutral", "--radius", f"{R:.3f}",
                    "--offset", f"{O:.3f}", "--length", f"{L:.3f}", "--pieces",
                    str(rng.randint(2, 6))] + seam_options(rng)
            with self.subTest(case=case, args=" ".join(args)):
                self.check_offset(args)

    def check_rect_offset(self, args):
        """Two rectangular elbows of the solved angle: each cheek the annular sector of A·R·W on the
        neutral layer, each wrapper (R ∓ W/2)·A by B, and the straight's plates M by W and M by B,
        two of each piece for the two elbows."""
        fitting = self.run_offset(["--shape", "rect", "--reference", "neutral"] + args)
        inputs = fitting["inputs"]
        R, O, W, B = inputs["radius"], inputs["offset"], inputs["W"], inputs["B"]
        A = math.radians(fitting["angle"])
        M = fitting["straight"]
        L = fitting["length"]
        self.assertAlmostEqual(2 * R * (1 - math.cos(A)) + M * math.sin(A), O, delta=1e-6)
        self.assertAlmostEqual(2 * R * math.sin(A) + M * math.cos(A), L, delta=1e-6)
        self.assertIsNone(inputs["D"])
        pieces = fitting["pieces"]
        roles = [(p["role"], p["count"]) for p in pieces]
        straight = [("straight", 2), ("straight", 2)] if M >= inputs["S"] else []
        self.assertEqual(roles, [("cheek", 4), ("throat", 2), ("heel", 2)] + straight)
        cheek, throat, heel = (p["pattern"] for p in pieces[:3])
        ri, ro = R - W / 2, R + W / 2
        collars = inputs["straight_a"] + inputs["straight_b"]
        # The cheek's chords cut inside its arcs by at most their sagitta along its curved edges.
        sector = A * R * W + W * collars
        self.assertLessEqual(cheek["area"], sector + 1e-6)
        self.assertLess(sector - cheek["area"], 0.01 * (ri + ro) * A + 1e-6)
        for pattern, r in ((throat, ri), (heel, ro)):
            self.assertAlmostEqual(pattern["area"], (r * A + collars) * B, delta=1e-6 * r * B)
        if straight:
            sides = sorted(p["pattern"]["area"] for p in pieces[3:])
            self.assertAlmostEqual(sides[0], M * min(W, B), delta=1e-6 * M * W)
            self.assertAlmostEqual(sides[1], M * max(W, B), delta=1e-6 * M * W)
            for piece in pieces[3:]:
                self.assertAlmostEqual(piece["pattern"]["width"], M, delta=1e-9)
        return fitting

    def test_rect_offset(self):
        # 3-4-5 again: the solved angle is the round offset's, for the centre line is the same.
        fitting = self.check_rect_offset(["--W", "400", "--B", "300", "--radius", "300",
                                          "--offset", "300", "--length", "600"])
        self.assertAlmostEqual(fitting["angle"], math.degrees(math.atan2(3, 4)), delta=1e-9)
        self.assertAlmostEqual(fitting["straight"], 300, delta=1e-6)
        fitting = self.check_rect_offset(["--W", "200", "--B", "500", "--radius", "250",
                                          "--offset", "120", "--angle", "30"])
        self.assertAlmostEqual(fitting["angle"], 30)

    def test_random_rect_offsets(self):
        rng = random.Random(3801)
        for case in range(25):
            W = rng.uniform(60, 800)
            R = W / 2 * rng.uniform(1.1, 3)
            O = rng.uniform(20, 5 * R)
            smallest = math.sqrt(O * (4 * R - O)) if O <= 2 * R else 2 * R
            args = ["--W", f"{W:.3f}", "--B", f"{rng.uniform(60, 800):.3f}", "--radius",
                    f"{R:.3f}", "--offset", f"{O:.3f}", "--length",
                    f"{smallest * rng.uniform(1.001, 3):.3f}", "--S", rng.choice(["0.5", "1"])]
            if rng.random() < 0.4:
                args += ["--seam-allowance", f"{rng.uniform(0, 20):.1f}/{rng.uniform(0, 8):.1f}"]
            if rng.random() < 0.4:
                args += ["--straight-a", f"{rng.uniform(0, 100):.1f}"]
            with self.subTest(case=case, args=" ".join(args)):
                self.check_rect_offset(args)

    def test_a_rect_offset_too_short_or_folding_is_refused_by_name(self):
        cases = [
            ("run too short", ["--W", "400", "--radius", "300", "--offset", "300", "--length",
                               "500"], "--length", math.sqrt(300 * 900)),
            ("throat folds", ["--W", "400", "--radius", "150", "--offset", "300", "--length",
                              "900"], "--radius", None),
            ("a round field", ["--D", "300"], "--D", None),
        ]
        for name, args, option, smallest in cases:
            with self.subTest(name):
                done = subprocess.run([KVEL_RAZV, "offset", "--shape", "rect", "--reference",
                                       "neutral"] + args, capture_output=True, text=True)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertTrue(done.stderr.startswith(option + ": "), done.stderr)
                if smallest is not None:
                    said = float(done.stderr.split("не менее ")[1].split(" мм")[0])
                    self.assertAlmostEqual(said, smallest, delta=0.001)

    def test_a_run_too_short_names_the_smallest(self):
        done = subprocess.run([KVEL_RAZV, "offset", "--D", "200", "--offset", "300", "--length",
                               "500", "--radius", "300"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertTrue(done.stderr.startswith("--length: "), done.stderr)
        # √(O·(4R − O)) = √(300 · 900)
        said = float(done.stderr.split("не менее ")[1].split(" мм")[0])
        self.assertAlmostEqual(said, math.sqrt(300 * 900), delta=0.001)
        done = subprocess.run([KVEL_RAZV, "offset", "--length", "600", "--angle", "30"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)


def inputs_allowances(elbow):
    inputs = elbow["inputs"]
    return inputs["seam_allowance"] + inputs["joint_allowance"]


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
