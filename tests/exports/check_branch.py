#!/usr/bin/python3
"""The branch of `kvel-razv branch` against truths found here, not by the program's formulas.

The frame is the one the program documents: the main's axis is x, z points up to the branch, the
branch's axis runs in the plane y = e at β to x, d = (cos β, 0, sin β); round the branch φ runs
from the heel h = (−sin β, 0, cos β) towards s = (0, 1, 0). The main's development runs round
from its seam at the bottom, u = rm·(π − atan2(y, z)), and along it by x.

- A centred tee's saddle: the line at φ is L − √(rm² − rb²·sin²φ).
- Laterals and offset branches: each line walked from the open end towards the main and the
  crossing of the main's cylinder bisected; the pattern's saddle, the hole's outline (unrolled)
  and the marking table's ordinates are held to it, vertices to a micrometre, chords within
  0.05 mm.
- The formed branch: every space point of its triangles on the branch's cylinder, its saddle on
  the main's, each flat triangle congruent to its space one.
- Areas: the branch's by Simpson's rule over the lines, the hole's from the interval each line
  along the main cuts out of the branch's cylinder, the main's the rest of its strip.
- The DXF read back by ezdxf (lines and arcs within 0.05 mm of the same truths, the hole on HOLE
  alone and a cut outline inside the main's with --main-length), and shapely's areas of it.
- Bad values refused naming their option; random branches of every seam, reference and
  allowance.

Usage: check_branch.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf,
python3-shapely)."""

import csv
import io
import json
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

import ezdxf
from shapely.geometry import Point, Polygon

KVEL_RAZV = None
LIMIT = 0.05  # mm
PART_GAP = 25  # mm between neighbouring pieces in the drawing
SEAM_ANGLES = {"heel": 0.0, "side": math.pi / 2, "throat": math.pi}


def run(args, cwd=None):
    return subprocess.run([KVEL_RAZV, "branch"] + args, capture_output=True, text=True, cwd=cwd,
                          env=dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8")))


def branch_json(args):
    done = run(args + ["--json"])
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def sub(p, q):
    return tuple(a - b for a, b in zip(p, q))


def dot(p, q):
    return sum(a * b for a, b in zip(p, q))


def cross(p, q):
    return (p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0])


def norm(p):
    return math.sqrt(dot(p, p))


class Truth:
    """The branch on its neutral layers, its lines met with the main by bisection."""

    def __init__(self, branch):
        inputs = branch["inputs"]
        self.rb = branch["neutral_diameter"] / 2
        self.rm = branch["main_neutral_diameter"] / 2
        if inputs["reference"] == "neutral":
            assert abs(self.rb - inputs["D"] / 2) < 1e-9
            assert abs(self.rm - inputs["main_D"] / 2) < 1e-9
        self.beta = math.radians(inputs["angle"])
        self.e = inputs["offset"]
        self.L = inputs["length"]
        self.seam = SEAM_ANGLES[inputs["seam"]]
        self.along = inputs["main_length"] / 2 if inputs["main_length"] else 0.0
        b = self.beta
        self.d = (math.cos(b), 0.0, math.sin(b))
        self.h = (-math.sin(b), 0.0, math.cos(b))
        self.s = (0.0, 1.0, 0.0)
        self.lines = {}
        self.hole = None

    def on_branch(self, phi, depth):
        """(0, e, 0) + rb·(cos φ·h + sin φ·s) + depth·d."""
        c, n = self.rb * math.cos(phi), self.rb * math.sin(phi)
        h, d = self.h, self.d
        return (c * h[0] + depth * d[0], self.e + n, c * h[2] + depth * d[2])

    def inside_main(self, p):
        return p[1] ** 2 + p[2] ** 2 < self.rm ** 2

    def line(self, phi):
        """How far the line at φ runs from the open end to the main. Walked back from the end it
        falls to z = 0 (found by bisection); until then z² only shrinks, so it crosses the main's
        upper half once on the way, where a second bisection finds it."""
        if phi in self.lines:
            return self.lines[phi]
        far = self.L + 2 * (self.rm + self.rb) / math.sin(self.beta)
        lo, hi = 0.0, far
        for _ in range(64):
            mid = (lo + hi) / 2
            if self.on_branch(phi, self.L - mid)[2] < 0:
                hi = mid
            else:
                lo = mid
        lo = 0.0
        for _ in range(64):
            mid = (lo + hi) / 2
            if self.inside_main(self.on_branch(phi, self.L - mid)):
                hi = mid
            else:
                lo = mid
        self.lines[phi] = (lo + hi) / 2
        return self.lines[phi]

    def meeting(self, phi):
        return self.on_branch(phi, self.L - self.line(phi))

    def unrolled(self, p):
        return (self.rm * (math.pi - math.atan2(p[1], p[2])), p[0] + self.along)

    def on_main(self, u, x):
        psi = math.pi - u / self.rm
        return (x - self.along, self.rm * math.sin(psi), self.rm * math.cos(psi))

    def from_axis(self, p):
        """The point's distance from the branch's axis."""
        q = sub(p, (0.0, self.e, 0.0))
        return norm(cross(q, self.d))

    def hole_polyline(self, count=4000):
        if self.hole is None:
            self.hole = [self.unrolled(self.meeting(2 * math.pi * i / count))
                         for i in range(count + 1)]
        return self.hole

    def hole_area(self, count=4000):
        """∫ rm·(x2 − x1) dψ: along the main at each ψ the distance from the branch's axis is a
        quadratic in x, and the hole is where it is at most rb."""
        def width(psi):
            base = (0.0, self.rm * math.sin(psi) - self.e, self.rm * math.cos(psi))
            # |(base + x·i) × d|² = a·x² + b·x + c
            w = cross((1.0, 0.0, 0.0), self.d)
            c0 = cross(base, self.d)
            a, b, c = dot(w, w), 2 * dot(w, c0), dot(c0, c0) - self.rb ** 2
            disc = b * b - 4 * a * c
            return math.sqrt(disc) / a if disc > 0 else 0.0
        # Every ψ the branch covers on the main's upper half.
        lo, hi = -math.pi / 2, math.pi / 2
        total = 0.0
        for i in range(count):
            p0 = lo + (hi - lo) * i / count
            p1 = lo + (hi - lo) * (i + 1) / count
            total += (width(p0) + 4 * width((p0 + p1) / 2) + width(p1)) / 6 * (p1 - p0)
        return self.rm * total

    def branch_area(self, count=2000):
        """rb·∫ℓ dφ by Simpson's rule over `count` pairs of intervals."""
        h = 2 * math.pi / (2 * count)
        total = sum((1 if i in (0, 2 * count) else 4 if i % 2 else 2) * self.line(i * h)
                    for i in range(2 * count + 1))
        return self.rb * total * h / 3


def segment_distance(p, a, b):
    ab = (b[0] - a[0], b[1] - a[1])
    length2 = ab[0] ** 2 + ab[1] ** 2
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1])
                                                 / length2))
    return math.dist(p, (a[0] + t * ab[0], a[1] + t * ab[1]))


class Near:
    """The distance of a point to a dense polyline, through a grid of its segments."""

    def __init__(self, points, cell=5.0):
        self.cell = cell
        self.grid = {}
        for a, b in zip(points, points[1:]):
            for key in self.keys(a, b):
                self.grid.setdefault(key, []).append((a, b))

    def keys(self, a, b):
        x0, x1 = sorted((a[0], b[0]))
        y0, y1 = sorted((a[1], b[1]))
        for i in range(int(math.floor(x0 / self.cell)) - 1, int(math.floor(x1 / self.cell)) + 2):
            for j in range(int(math.floor(y0 / self.cell)) - 1,
                           int(math.floor(y1 / self.cell)) + 2):
                yield i, j

    def distance(self, p):
        key = (int(math.floor(p[0] / self.cell)), int(math.floor(p[1] / self.cell)))
        segments = self.grid.get(key, [])
        return min((segment_distance(p, a, b) for a, b in segments), default=math.inf)


def chord_points(outline, closed=True):
    """Each chord of the outline at its ends and quarters."""
    pairs = zip(outline, outline[1:] + outline[:1]) if closed else zip(outline, outline[1:])
    for p, q in pairs:
        for s in (0.0, 0.25, 0.5, 0.75):
            yield (p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])), s == 0.0


def piece(branch, role):
    return next(p for p in branch["pieces"] if p["role"] == role)


def saddle_edge(outline):
    """The branch's saddle, from x = 0 to the pattern's width: the outline runs along the open end
    forward, up the seam, back along the saddle and down the seam."""
    half = len(outline) // 2
    return list(reversed(outline[half:]))


def random_branch(rng):
    """Options of a random branch the program accepts: a tee or a lateral, centred or offset to
    the main's side, every seam and reference, with or without allowances and a main."""
    main_D = rng.uniform(100, 1600)
    D = main_D * rng.uniform(0.15, 1.0)
    S = rng.choice([0.5, 0.7, 1.0, 1.5, 2.0])
    reference = rng.choice(["neutral", "neutral", "inside", "outside", "classic"])
    angle = rng.choice([90.0, rng.uniform(20, 90)])
    room = (main_D - D) / 2 * 0.98
    offset = rng.choice([0.0, rng.uniform(-room, room)])
    # Beyond the deepest line: the main's top reached at the throat, and some more.
    length = (main_D / 2 + D / 2 / math.tan(math.radians(angle))) / math.sin(math.radians(angle))
    length += rng.uniform(20, 400)
    options = ["--D", f"{D:.2f}", "--main-D", f"{main_D:.2f}", "--S", str(S), "--reference",
               reference, "--angle", f"{angle:.3f}", "--length", f"{length:.2f}", "--offset",
               f"{offset:.2f}", "--seam", rng.choice(["heel", "side", "throat"])]
    if rng.random() < 0.4:
        options += ["--seam-allowance", f"{rng.uniform(0, 12):.1f}/{rng.uniform(0, 12):.1f}",
                    "--joint-allowance", f"{rng.uniform(0, 10):.1f}"]
    if rng.random() < 0.5:
        reach = 2 * D / 2 / math.sin(math.radians(angle)) + main_D
        options += ["--main-length", f"{reach + rng.uniform(10, 500):.1f}"]
    return options


class BranchTest(unittest.TestCase):
    TEE = ["--D", "150", "--main-D", "300", "--length", "300", "--reference", "neutral"]
    LATERAL = ["--D", "200", "--main-D", "400", "--angle", "45", "--length", "500",
               "--reference", "neutral"]
    OFFSET = ["--D", "150", "--main-D", "300", "--length", "300", "--offset", "60",
              "--reference", "neutral"]

    def check_saddle(self, branch, truth):
        """The pattern's saddle and the marking table's ordinates against the bisected lines."""
        pattern = piece(branch, "branch")["pattern"]
        outline = pattern["outline"]
        self.assertAlmostEqual(pattern["width"], 2 * math.pi * truth.rb, delta=1e-6)
        saddle = saddle_edge(outline)
        exact = []
        for i in range(4001):
            x = 2 * math.pi * truth.rb * i / 4000
            exact.append((x, truth.line(truth.seam + x / truth.rb)))
        near = Near(exact)
        worst = 0
        for p, vertex in chord_points(saddle, closed=False):
            if vertex:
                line = truth.line(truth.seam + p[0] / truth.rb)
                self.assertAlmostEqual(p[1], line, delta=1e-6)
            worst = max(worst, near.distance(p))
        self.assertLess(worst, LIMIT)
        ordinates = branch["ordinates"]
        for row in ordinates:
            phi = math.radians(row["phi"])
            turn = row["division"] / (len(ordinates) - 1)
            self.assertAlmostEqual(row["x"], 2 * math.pi * truth.rb * turn, delta=1e-6)
            self.assertAlmostEqual((phi - truth.seam - 2 * math.pi * turn + 0.5) % (2 * math.pi),
                                   0.5, delta=1e-9)
            self.assertAlmostEqual(row["line"], truth.line(phi), delta=1e-6)
            hole = truth.unrolled(truth.meeting(phi))
            self.assertLess(math.dist(row["hole"], hole), 1e-6)
        lines = [truth.line(2 * math.pi * i / 3600) for i in range(3600)]
        self.assertAlmostEqual(branch["longest_line"], max(lines), delta=0.01)
        self.assertAlmostEqual(branch["shortest_line"], min(lines), delta=0.01)

    def check_hole(self, branch, truth):
        """Each vertex of the hole's outline, taken back onto the main, on the branch's cylinder;
        its chords within LIMIT of the bisected meetings unrolled."""
        outline = piece(branch, "hole")["pattern"]["outline"]
        self.assertGreater(Polygon(outline).area, 0)
        self.assertTrue(Polygon(outline).is_valid)
        near = Near(truth.hole_polyline())
        worst = 0
        for p, vertex in chord_points(outline):
            if vertex:
                self.assertAlmostEqual(truth.from_axis(truth.on_main(*p)), truth.rb, delta=1e-6)
            worst = max(worst, near.distance(p))
        self.assertLess(worst, LIMIT)
        us = [p[0] for p in truth.hole_polyline()]
        xs = [p[1] for p in truth.hole_polyline()]
        self.assertAlmostEqual(branch["hole_around"], max(us) - min(us), delta=0.01)
        self.assertAlmostEqual(branch["hole_along"], max(xs) - min(xs), delta=0.01)

    def check_formed(self, branch, truth):
        """The formed branch on its cylinder, its saddle on the main's, its triangles unstretched."""
        part = piece(branch, "branch")["pattern"]["parts"][0]
        length = branch["inputs"]["length"]
        for triangle in part["triangles"]:
            for flat, space in zip(triangle["flat"], triangle["space"]):
                self.assertAlmostEqual(truth.from_axis(space), truth.rb, delta=1e-6)
                # Its depth along the branch's axis is the open end's less its flat height.
                depth = dot(sub(space, (0.0, truth.e, 0.0)), truth.d)
                self.assertAlmostEqual(depth, length - flat[1], delta=1e-6)
                if flat[1] > 1e-9:
                    self.assertAlmostEqual(math.hypot(space[1], space[2]), truth.rm, delta=1e-6)
            # A chord of the cylinder is shorter than its arc: the flat sides match to the sag.
            for j in range(3):
                k = (j + 1) % 3
                flat = math.dist(triangle["flat"][j], triangle["flat"][k])
                space = math.dist(triangle["space"][j], triangle["space"][k])
                self.assertLessEqual(space, flat + 1e-9)
                self.assertGreater(space, flat - 0.01)

    def check_areas(self, branch, truth):
        """Each area within what an outline LIMIT off its curve may leave: LIMIT times its length,
        and the quadrature's own error."""
        strip = piece(branch, "branch")["pattern"]
        expected = truth.branch_area()
        saddle = saddle_edge(strip["outline"])
        saddle_length = sum(math.dist(p, q) for p, q in zip(saddle, saddle[1:]))
        self.assertAlmostEqual(strip["area"], expected, delta=LIMIT * saddle_length + 1e-6 * expected)
        hole = piece(branch, "hole")["pattern"]
        expected_hole = truth.hole_area()
        outline = hole["outline"]
        perimeter = sum(math.dist(p, q) for p, q in zip(outline, outline[1:] + outline[:1]))
        self.assertAlmostEqual(hole["area"], expected_hole,
                               delta=LIMIT * perimeter + 1e-6 * expected_hole)
        self.assertAlmostEqual(hole["parts"][0]["cut_area"], hole["area"], delta=1e-6 * hole["area"])
        main_length = branch["inputs"]["main_length"]
        roles = [p["role"] for p in branch["pieces"]]
        if main_length is None:
            self.assertEqual(roles, ["branch", "hole"])
            return
        self.assertEqual(roles, ["branch", "hole", "main"])
        main = piece(branch, "main")["pattern"]
        whole = 2 * math.pi * truth.rm * main_length
        self.assertAlmostEqual(main["area"], whole - expected_hole,
                               delta=LIMIT * perimeter + 1e-6 * whole)
        # The hole lies on the main's strip, clear of its ends.
        strip_outline = Polygon(main["outline"])
        self.assertTrue(strip_outline.contains(Polygon(hole["outline"])))

    def check_allowances(self, branch):
        inputs = branch["inputs"]
        sa, sb = inputs["seam_allowance"]
        joint = inputs["joint_allowance"]
        part = piece(branch, "branch")["pattern"]["parts"][0]
        self.assertAlmostEqual(part["width"], part["outline"][len(part["outline"]) // 2 - 1][0]
                               + sa + sb, delta=1e-6)
        self.assertEqual([e["allowance"] for e in part["seam_edges"]], [sa, sb])
        cut = Polygon(part["cut"])
        self.assertTrue(cut.is_valid)
        self.assertAlmostEqual(cut.area, part["cut_area"], delta=1e-6 * cut.area)
        # Every point of the saddle lies the joint allowance inside the cut (or on it when none).
        boundary = cut.exterior
        saddle = saddle_edge(part["outline"])
        clear = 3 * max(sa, sb, joint) + 1
        for p in saddle[::7]:
            if clear < p[0] < saddle[-1][0] - clear:
                self.assertAlmostEqual(boundary.distance(Point(p)), joint, delta=1e-3)

    def check_dxf(self, branch, args, truth, folder):
        """The DXF's outlines against the same truths, the hole on its layer or in the main."""
        path = os.path.join(folder, "branch.dxf")
        done = run(args + ["--dxf", path])
        self.assertEqual(done.returncode, 0, done.stderr)
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        self.assertEqual(len(auditor.errors), 0, [str(e) for e in auditor.errors])
        msp = doc.modelspace()
        cuts = list(msp.query('POLYLINE[layer=="CUT"]'))
        holes = list(msp.query('POLYLINE[layer=="HOLE"]'))
        with_main = branch["inputs"]["main_length"] is not None
        self.assertEqual((len(cuts), len(holes)), (3, 0) if with_main else (1, 1))

        def points_of(polyline):
            points = []
            for entity in polyline.virtual_entities():
                if entity.dxftype() == "ARC":
                    points += [(v.x, v.y) for v in entity.flattening(0.002)]
                else:
                    a, b = entity.dxf.start, entity.dxf.end
                    points += [(a.x + (b.x - a.x) * s / 20, a.y + (b.y - a.y) * s / 20)
                               for s in range(21)]
            return points

        branch_part = piece(branch, "branch")["pattern"]["parts"][0]
        plain = branch_part["cut"] == branch_part["outline"]
        hole_outline = piece(branch, "hole")["pattern"]["outline"]
        hole_drawn = cuts[2] if with_main else holes[0]
        if with_main:
            main_cut = Polygon([(v.dxf.location.x, v.dxf.location.y) for v in cuts[1].vertices])
            hole_cut = Polygon([(v.dxf.location.x, v.dxf.location.y) for v in hole_drawn.vertices])
            self.assertTrue(main_cut.contains(hole_cut))
        if not plain:
            return
        # The branch's strip sits at the origin; the hole keeps its place in the main's frame,
        # moved with the main or alone to its own box.
        saddle = Near([(x, truth.line(truth.seam + x / truth.rb))
                       for x in (2 * math.pi * truth.rb * i / 4000 for i in range(4001))])
        width = 2 * math.pi * truth.rb
        worst = 0
        for p in points_of(cuts[0]):
            if p[1] > 1e-6 and 1e-6 < p[0] < width - 1e-6:
                worst = max(worst, saddle.distance(p))
        self.assertLess(worst, LIMIT)
        drawn = points_of(hole_drawn)
        xs = [p[0] for p in hole_outline]
        ys = [p[1] for p in hole_outline]
        if with_main:
            main_part = piece(branch, "main")["pattern"]["parts"][0]
            shift = (width + PART_GAP - min(p[0] for p in main_part["cut"]), 0.0)
        else:
            shift = (min(p[0] for p in drawn) - min(xs), min(p[1] for p in drawn) - min(ys))
            self.assertAlmostEqual(min(p[0] for p in drawn), width + PART_GAP, delta=0.05)
        near = Near(truth.hole_polyline())
        worst = max(near.distance((p[0] - shift[0], p[1] - shift[1])) for p in drawn)
        self.assertLess(worst, LIMIT)

    def check_all(self, args, folder):
        branch = branch_json(args)
        truth = Truth(branch)
        self.check_saddle(branch, truth)
        self.check_hole(branch, truth)
        self.check_formed(branch, truth)
        self.check_areas(branch, truth)
        self.check_allowances(branch)
        self.check_dxf(branch, args, truth, folder)
        return branch, truth

    def test_centred_tee_saddle_is_the_closed_form(self):
        branch = branch_json(self.TEE)
        rb, rm, L = 75.0, 150.0, 300.0
        saddle = saddle_edge(piece(branch, "branch")["pattern"]["outline"])
        for x, y in saddle:
            phi = x / rb
            self.assertAlmostEqual(y, L - math.sqrt(rm ** 2 - rb ** 2 * math.sin(phi) ** 2),
                                   delta=1e-9)
        for row in branch["ordinates"]:
            phi = math.radians(row["phi"])
            self.assertAlmostEqual(row["line"],
                                   L - math.sqrt(rm ** 2 - rb ** 2 * math.sin(phi) ** 2),
                                   delta=1e-9)
        self.assertAlmostEqual(branch["shortest_line"], L - rm, delta=1e-9)
        self.assertAlmostEqual(branch["longest_line"], L - math.sqrt(rm ** 2 - rb ** 2),
                               delta=1e-9)
        # Round the main the hole spans the arc the branch's width subtends; along it, D.
        self.assertAlmostEqual(branch["hole_around"], 2 * rm * math.asin(rb / rm), delta=1e-6)
        self.assertAlmostEqual(branch["hole_along"], 2 * rb, delta=1e-6)

    def test_worked_examples(self):
        with tempfile.TemporaryDirectory() as folder:
            for args in (self.TEE, self.LATERAL, self.OFFSET,
                         self.LATERAL + ["--main-length", "1200"],
                         self.OFFSET + ["--main-length", "400", "--seam", "side"]):
                with self.subTest(args=args):
                    self.check_all(args, folder)

    def test_equal_tee_and_a_branch_flush_with_the_side(self):
        """The extremes the rules keep: a branch as wide as the main, and one whose side runs
        along the main's, where the saddle has a corner."""
        with tempfile.TemporaryDirectory() as folder:
            for args in (["--D", "300", "--main-D", "300", "--length", "400", "--reference",
                          "neutral"],
                         ["--D", "100", "--main-D", "300", "--offset", "100", "--length", "300",
                          "--reference", "neutral", "--angle", "60"]):
                with self.subTest(args=args):
                    self.check_all(args, folder)

    def test_allowances(self):
        with tempfile.TemporaryDirectory() as folder:
            for args in (self.LATERAL + ["--seam-allowance", "8/5", "--joint-allowance", "6"],
                         self.OFFSET + ["--seam-allowance", "10", "--main-length", "500",
                                        "--seam", "throat"]):
                with self.subTest(args=args):
                    branch, _ = self.check_all(args, folder)
                    if branch["inputs"]["main_length"]:
                        main = piece(branch, "main")["pattern"]["parts"][0]
                        self.assertAlmostEqual(main["width"],
                                               branch["main_neutral_diameter"] * math.pi + 20,
                                               delta=1e-6)

    def test_random_branches(self):
        rng = random.Random(39)
        with tempfile.TemporaryDirectory() as folder:
            for _ in range(int(os.environ.get("KVEL_RANDOM_BRANCHES", "12"))):
                args = random_branch(rng)
                with self.subTest(args=args):
                    self.check_all(args, folder)

    def test_bad_values_are_refused_by_name(self):
        cases = [
            ("branch wider than the main", ["--D", "320", "--main-D", "300"], "--D"),
            ("offset off the main", ["--D", "150", "--main-D", "300", "--offset", "80"],
             "--offset"),
            ("angle too shallow for the length limit", ["--angle", "0.01", "--length", "50000"],
             "--angle"),
            ("angle over a right angle", ["--angle", "100"], "--angle"),
            ("no angle", ["--angle", "0"], "--angle"),
            ("open end inside the main", ["--length", "140"], "--length"),
            ("length past the limit", ["--length", "60000"], "--length"),
            ("diameter out of range", ["--D", "0.5"], "--D"),
            ("main out of range", ["--main-D", "60000"], "--main-D"),
            ("thickness out of range", ["--S", "200"], "--S"),
            ("not a number", ["--D", "abc"], "--D"),
            ("infinite offset", ["--offset", "inf"], "--offset"),
            ("negative joint allowance", ["--joint-allowance", "-1"], "--joint-allowance"),
            ("seam allowance too wide", ["--seam-allowance", "2000"], "--seam-allowance"),
            ("main too short for the hole", ["--main-length", "100"], "--main-length"),
            ("unknown seam", ["--seam", "top"], "--seam"),
            ("unknown reference", ["--reference", "middle"], "--reference"),
        ]
        for name, args, option in cases:
            with self.subTest(name):
                done = run(args)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertTrue(done.stderr.startswith(option + ": "), done.stderr)
                self.assertRegex(done.stderr, "[а-яА-Я]")
                self.assertEqual(done.stdout, "")

    def test_comma_decimal_mark(self):
        self.assertEqual(branch_json(["--D", "150,5", "--length", "300,25"])["inputs"]["D"], 150.5)

    def test_marking_table_csv(self):
        """The CSV's rows are the JSON's ordinates, to 0.1 mm."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "saddle.csv")
            args = self.LATERAL + ["--main-length", "1200"]
            done = run(args + ["--marking-table", path, "--csv-style", "semicolon"])
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(path, encoding="utf-8-sig") as f:
                rows = list(csv.reader(f, delimiter=";"))
            ordinates = branch_json(args)["ordinates"]
            self.assertEqual(len(rows), len(ordinates) + 1)
            for row, o in zip(rows[1:], ordinates):
                values = [float(cell.replace(",", ".")) for cell in row]
                self.assertEqual(int(values[0]), o["division"])
                for got, want in zip(values[2:], [o["x"], o["line"], o["hole"][0], o["hole"][1]]):
                    self.assertAlmostEqual(got, want, delta=0.051)

    def test_files_all_or_none(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "a.dxf")
            bad = os.path.join(folder, "missing", "a.svg")
            done = run(self.TEE + ["--dxf", good, "--svg", bad])
            self.assertEqual(done.returncode, 1)
            self.assertFalse(os.path.exists(good))
            self.assertIn(bad, done.stderr)


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
