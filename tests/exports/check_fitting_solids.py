#!/usr/bin/python3
"""The solid files of `kvel-razv elbow` and `kvel-razv offset` read back by independent readers:
the STEP file by gmsh's OpenCascade importer (python3-gmsh), one named volume for each piece of
the formed fitting in the order along it, each of its sheet's volume in closed form
(fitting_cases.py); the ASCII STL by a few lines here, one closed, outward-facing named shell
for each piece, each within 0.05 % of the same volume (its chords inscribed in the cylinders),
and each two neighbouring round pieces sharing their joint's rings point for point, the shared
points on one plane. Named and random elbows and offsets of both shapes; the refusal where the
throat's sheet would reach the bend's axis, by name, nothing written.

Usage: check_fitting_solids.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-gmsh)."""

import os
import random
import subprocess
import sys
import tempfile
import unittest
from collections import Counter

import gmsh
import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fitting_cases  # noqa: E402

KVEL_RAZV = None


def read_ascii_stl(path):
    """[(name, [(a, b, c)…])] of each "solid NAME" … "endsolid NAME", its facets' corners."""
    solids = []
    with open(path, encoding="ascii") as f:
        corners = []
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "solid":
                solids.append((line.strip()[len("solid "):], []))
            elif words[0] == "vertex":
                corners.append(tuple(float(w) for w in words[1:4]))
                if len(corners) == 3:
                    solids[-1][1].append(tuple(corners))
                    corners = []
    return solids


def closed_volume(triangles):
    """The volume a closed, consistently wound shell encloses; None when it is not closed: every
    edge must be used once each way."""
    edges = Counter()
    volume6 = 0.0
    for a, b, c in triangles:
        for p, q in ((a, b), (b, c), (c, a)):
            edges[(p, q)] += 1
        volume6 += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                    a[2] * (b[0] * c[1] - b[1] * c[0]))
    for (p, q), n in edges.items():
        if n != 1 or edges.get((q, p)) != 1:
            return None
    return volume6 / 6


def rounded_points(triangles):
    return {tuple(round(x, 6) for x in p) for t in triangles for p in t}


def coplanar(points):
    """Whether the points lie on one plane within 1e-5 mm (they are rounded to 1e-6 mm)."""
    p = numpy.array(sorted(points))
    centred = p - p.mean(axis=0)
    normal = numpy.linalg.svd(centred)[2][-1]
    return float(numpy.abs(centred @ normal).max()) < 1e-5


class FittingSolidsTest(unittest.TestCase):
    def check(self, command, options):
        with tempfile.TemporaryDirectory() as folder:
            step = os.path.join(folder, "fitting.step")
            stl = os.path.join(folder, "fitting.stl")
            fitting = fitting_cases.run(KVEL_RAZV, command, options, step=step, stl=stl)
            with open(step, encoding="ascii") as f:
                caption = fitting_cases.caption_of(f.read())
            expected = fitting_cases.expected_pieces(fitting)
            names = [caption + " " + suffix for suffix, _, _, _ in expected]
            gmsh.initialize()
            try:
                gmsh.option.setNumber("General.Terminal", 0)
                gmsh.model.occ.importShapes(step)
                gmsh.model.occ.synchronize()
                volumes = gmsh.model.getEntities(3)
                self.assertEqual(len(volumes), len(expected))
                for (dim, tag), name, (_, _, volume, _) in zip(volumes, names, expected):
                    self.assertEqual(gmsh.model.getEntityName(dim, tag).split("/")[-1], name)
                    self.assertAlmostEqual(gmsh.model.occ.getMass(dim, tag) / volume, 1, delta=1e-5)
            finally:
                gmsh.finalize()
            solids = read_ascii_stl(stl)
            self.assertEqual([name for name, _ in solids], names)
            for (name, triangles), (_, _, volume, _) in zip(solids, expected):
                enclosed = closed_volume(triangles)
                self.assertIsNotNone(enclosed, f"{name}: not closed")
                self.assertAlmostEqual(enclosed / volume, 1, delta=5e-4, msg=name)
            if fitting["inputs"]["shape"] != "round":
                return
            roles = [role for _, role, _, _ in expected]
            for k in range(len(solids) - 1):
                if fitting["fitting"] == "offset" and "straight" not in roles and \
                        solids[k][0].endswith("elbow 1 end 2"):
                    continue  # the elbows stand the straight apart (check_fitting_step.py)
                shared = rounded_points(solids[k][1]) & rounded_points(solids[k + 1][1])
                ring = len(rounded_points(solids[k][1])) // 4
                self.assertEqual(len(shared), 2 * ring, f"{solids[k][0]} and the next")
                self.assertTrue(coplanar(shared), f"{solids[k][0]}: its joint is not flat")

    def test_named(self):
        for name, options in fitting_cases.NAMED:
            with self.subTest(name=name):
                self.check("elbow", options)
        for name, options in fitting_cases.NAMED_OFFSETS:
            with self.subTest(name=name):
                self.check("offset", options)

    def test_random(self):
        rng = random.Random(3839)
        for case in range(12):
            options = fitting_cases.random_elbow(rng)
            with self.subTest(case=case, options=" ".join(options)):
                self.check("elbow", options)
        for case in range(6):
            options = fitting_cases.random_offset(rng)
            with self.subTest(case=case, options=" ".join(options)):
                self.check("offset", options)

    def test_a_throat_that_reaches_the_axis_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            stl = os.path.join(folder, "refused.stl")
            step = os.path.join(folder, "refused.step")
            done = subprocess.run([KVEL_RAZV, "elbow", "--D", "300", "--reference", "neutral",
                                   "--S", "2", "--radius", "150.5", "--angle", "170", "--pieces",
                                   "2", "--stl", stl, "--step", step],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn("--radius", done.stderr)
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
