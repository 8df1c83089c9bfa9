#!/usr/bin/python3
"""The solid files of `kvel-razv general` and `kvel-razv batch` read back by independent readers:
the STEP file by gmsh's OpenCascade importer (python3-gmsh), the binary STL by a few lines of
struct here, the ASCII STL of a piece in parts (one named solid for each part) by gmsh. Each must be one closed solid of the sheet's volume, the pattern's area × S, standing
where the piece stands; the STEP of a few smooth faces.

Usage: check_solid_files.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-gmsh)."""

import csv
import io
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest
from collections import Counter

import gmsh

KVEL_RAZV = None

# The window's initial piece, the common ventilation piece offset in both directions, a piece
# whose rectangle reaches across the circle, and pieces with ends of other kinds, tilted too.
PIECES = [
    ("initial", ["--S", "0.5", "--H", "300", "--Dv", "500", "--L1", "160", "--L2", "200"]),
    ("offset", ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300",
                "--offset-x", "50", "--offset-y", "-30"]),
    ("across", ["--S", "2", "--H", "200", "--Dv", "400", "--L1", "500", "--L2", "200"]),
    # Ends of other kinds: an eccentric cone, a pyramid's frustum, the transition upside down.
    ("cone", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "400", "--Dv", "200",
              "--offset-x", "80"]),
    ("rect to rect", ["--S", "1", "--H", "250", "--L1", "400", "--L2", "300", "--upper", "rect",
                      "--upper-L1", "200", "--upper-L2", "150"]),
    ("upside down", ["--S", "0.5", "--H", "300", "--lower", "round", "--lower-D", "500",
                     "--upper", "rect", "--upper-L1", "160", "--upper-L2", "200"]),
    # Tilted, a rectangle above meets three or four flat faces at a sharp corner.
    ("upside down tilted", ["--S", "0.5", "--H", "300", "--lower", "round", "--lower-D", "500",
                            "--upper", "rect", "--upper-L1", "160", "--upper-L2", "200",
                            "--tilt-x", "12", "--tilt-y", "-7"]),
    ("rect to rect tilted", ["--S", "1", "--H", "242", "--L1", "255", "--L2", "528",
                             "--upper", "rect", "--upper-L1", "268", "--upper-L2", "408",
                             "--tilt-x", "-13", "--tilt-y", "-2.3"]),
]
FOLDING = ["--S", "0.5", "--H", "5", "--Dv", "26", "--L1", "140", "--L2", "400",
           "--offset-x", "260", "--offset-y", "-4000"]


def run(args, cwd):
    return subprocess.run([KVEL_RAZV, *args], cwd=cwd, capture_output=True, text=True)


def read_stl(path):
    """The facets of a binary STL file as (normal, (a, b, c)) tuples of float triples."""
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data, 80)
    assert len(data) == 84 + 50 * count, "size does not match the facet count"
    facets = []
    for i in range(count):
        numbers = struct.unpack_from("<12f", data, 84 + 50 * i)
        facets.append((numbers[0:3], (numbers[3:6], numbers[6:9], numbers[9:12])))
    return facets


def stl_volume(facets):
    total = 0.0
    for _, (a, b, c) in facets:
        total += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                  + a[2] * (b[0] * c[1] - b[1] * c[0]))
    return total / 6


def stl_box(facets):
    corners = [p for _, triangle in facets for p in triangle]
    return ([min(p[k] for p in corners) for k in range(3)],
            [max(p[k] for p in corners) for k in range(3)])


def step_solids(path):
    """gmsh's reading of a STEP file: [(volume, (xmin, ymin, zmin, xmax, ymax, zmax))] for each
    solid, and the number of faces."""
    gmsh.initialize(["-noenv"])
    try:
        gmsh.option.setNumber("General.Terminal", 0)
        gmsh.model.occ.importShapes(path)
        gmsh.model.occ.synchronize()
        solids = [(gmsh.model.occ.getMass(3, tag), gmsh.model.getBoundingBox(3, tag))
                  for _, tag in gmsh.model.getEntities(3)]
        return solids, len(gmsh.model.getEntities(2))
    finally:
        gmsh.finalize()


def random_pieces_in_parts(count):
    """Every kind of end below (a rectangle with sharp or rounded corners, a circle, a flat oval)
    and above (a circle, a flat oval, a rectangle with sharp or rounded corners), offset or tilted
    or neither, opened at two or four seams or at fan boundaries, with seam and end allowances.
    Pieces the command refuses are drawn again."""
    rng = random.Random(41)
    pieces = []
    i = 0
    while len(pieces) < count:
        lower, upper = i % 4, (i // 4) % 4
        options = ["--S", str(rng.choice([0.5, 1, 2])), "--H", f"{rng.uniform(150, 600):.2f}"]
        if lower < 2:
            L1, L2 = rng.uniform(150, 600), rng.uniform(150, 600)
            options += ["--L1", f"{L1:.2f}", "--L2", f"{L2:.2f}"]
            if lower == 1:
                options += ["--corner-radius", f"{rng.uniform(5, min(L1, L2) / 3):.2f}"]
        else:
            options += ["--lower", "round", "--lower-D", f"{rng.uniform(150, 600):.2f}"]
            if lower == 3:
                options += ["--lower-flat", f"{rng.uniform(20, 200):.2f}"]
        if upper < 2:
            options += ["--Dv", f"{rng.uniform(150, 600):.2f}"]
            if upper == 1:
                options += ["--flat", f"{rng.uniform(20, 200):.2f}"]
        else:
            a, b = rng.uniform(100, 450), rng.uniform(100, 450)
            options += ["--upper", "rect", "--upper-L1", f"{a:.2f}", "--upper-L2", f"{b:.2f}"]
            if upper == 3:
                options += ["--upper-corner-radius", f"{rng.uniform(5, min(a, b) / 3):.2f}"]
        if i % 3 == 1:
            options += ["--offset-x", f"{rng.uniform(-60, 60):.2f}",
                        "--offset-y", f"{rng.uniform(-60, 60):.2f}"]
        if i % 3 == 2:
            options += ["--tilt-x", f"{rng.uniform(-15, 15):.2f}",
                        "--tilt-y", f"{rng.uniform(-15, 15):.2f}"]
        options += ["--seams", rng.choice(["x-,x+", "y-,y+", "x-,y-,x+,y+", "x+y+/y+,x-"]),
                    "--seam-allowance", rng.choice(["10", "25/7"]),
                    "--rect-allowance", rng.choice(["0", "10"]),
                    "--round-allowance", rng.choice(["0", "10"])]
        i += 1
        if run(["general", *options], None).returncode == 0:
            pieces.append((f"in parts {len(pieces)}", options))
    return pieces


def stl_shells(path):
    """gmsh's reading of an ASCII STL file: [(name, [(a, b, c) of point triples])] for each of
    its solids, in the file's order."""
    gmsh.initialize(["-noenv"])
    try:
        gmsh.option.setNumber("General.Terminal", 0)
        gmsh.merge(path)
        tags, coords, _ = gmsh.model.mesh.getNodes()
        point = {int(t): tuple(coords[3 * k:3 * k + 3]) for k, t in enumerate(tags)}
        shells = []
        for dim, tag in gmsh.model.getEntities(2):
            _, _, nodes = gmsh.model.mesh.getElements(dim, tag)
            corners = [point[int(n)] for n in nodes[0]]
            shells.append((gmsh.model.getEntityName(dim, tag),
                           [tuple(corners[3 * k:3 * k + 3]) for k in range(len(corners) // 3)]))
        return shells
    finally:
        gmsh.finalize()


class SolidFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.pieces = []
        for name, dimensions in PIECES:
            stl = os.path.join(cls.folder.name, name + ".stl")
            step = os.path.join(cls.folder.name, name + ".step")
            done = run(["general", *dimensions, "--json", "--stl", stl, "--step", step],
                       cls.folder.name)
            assert done.returncode == 0, done.stderr
            assert done.stderr == "", done.stderr
            cls.pieces.append((name, dimensions, json.loads(done.stdout), stl, step))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_step_is_one_solid_of_the_sheets_volume_in_the_pieces_box(self):
        for name, dimensions, pattern, stl, step in self.pieces:
            with self.subTest(piece=name):
                with open(step, encoding="ascii") as f:
                    text = f.read()
                self.assertTrue(text.startswith("ISO-10303-21;"))
                self.assertIn("AUTOMOTIVE_DESIGN", text)  # AP214's schema
                self.assertIn("SI_UNIT(.MILLI.,.METRE.)", text.replace(" ", ""))
                solids, faces = step_solids(step)
                self.assertEqual(len(solids), 1)
                volume, box = solids[0]
                S = pattern["inputs"]["S"]
                self.assertAlmostEqual(volume / (pattern["area"] * S), 1, delta=0.002)
                # The box of the piece's solid: the STL's, read on its own, within the sheet's
                # thickness (the STEP's ends are cut square to the sheet); z from 0 to H (to the
                # STL's top when the upper end is tilted), the square cuts reaching at most S/2
                # beyond.
                low, high = stl_box(read_stl(stl))
                for k in range(3):
                    self.assertAlmostEqual(box[k], low[k], delta=S)
                    self.assertAlmostEqual(box[3 + k], high[k], delta=S)
                tilted = "--tilt-x" in dimensions or "--tilt-y" in dimensions
                top = high[2] if tilted else pattern["inputs"]["H"]
                self.assertGreaterEqual(box[2], -S / 2 - 1e-6)
                self.assertLessEqual(box[5], top + S / 2 + 1e-6)
                # Smooth faces, not a face for every triangle of the STL.
                self.assertLessEqual(faces, 64)

    def test_initial_piece_reaches_as_far_as_its_round_end_and_sheet_do(self):
        # The round end's outer edge at plan angle 0: the neutral circle's radius, plus half the
        # sheet along the normal of the face that meets the circle there (the end is cut square
        # to the sheet), which rises from the rectangle's side at x = L1'/2: half S times the
        # level part of that normal.
        _, _, pattern, _, step = self.pieces[0]
        H, S = pattern["inputs"]["H"], pattern["inputs"]["S"]
        radius = pattern["neutral_diameter"] / 2
        (_, box), = step_solids(step)[0]
        # gmsh's box of a curved face is its control net's, a little larger than the face.
        for k, side in ((0, pattern["developed_L1"]), (1, pattern["developed_L2"])):
            run_out = radius - side / 2
            reach = radius + S / 2 * H / math.hypot(H, run_out)
            self.assertAlmostEqual(box[3 + k], reach, delta=0.01)
            self.assertAlmostEqual(box[k], -reach, delta=0.01)

    def test_stl_is_closed_and_oriented_with_the_sheets_volume(self):
        for name, _, pattern, stl, _ in self.pieces:
            with self.subTest(piece=name):
                facets = read_stl(stl)
                edges = Counter()
                for _, (a, b, c) in facets:
                    edges.update([(a, b), (b, c), (c, a)])
                self.assertTrue(all(n == 1 and edges[(q, p)] == 1 for (p, q), n in edges.items()))
                volume = stl_volume(facets)
                self.assertAlmostEqual(volume / (pattern["area"] * pattern["inputs"]["S"]), 1,
                                       delta=0.005)

    def test_stl_of_a_piece_in_parts_holds_each_part_as_its_own_named_shell(self):
        # Read by gmsh: one named solid for each part in the parts' order, each closed and facing
        # out with its part's area × S, the parts adding up to the whole, each standing where the
        # STEP file's solid of that part stands.
        with tempfile.TemporaryDirectory() as folder:
            for name, options in random_pieces_in_parts(16):
                with self.subTest(piece=name, options=" ".join(options)):
                    stl = os.path.join(folder, "parts.stl")
                    step = os.path.join(folder, "parts.step")
                    done = run(["general", *options, "--json", "--stl", stl, "--step", step],
                               folder)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    pattern = json.loads(done.stdout)
                    parts, S = pattern["parts"], pattern["inputs"]["S"]
                    shells = stl_shells(stl)
                    self.assertEqual(len(shells), len(parts))
                    piece = shells[0][0].split(" part ")[0]
                    self.assertTrue(piece.startswith("Transition "), piece)
                    solids, _ = step_solids(step)
                    self.assertEqual(len(solids), len(parts))
                    total = 0
                    for k, ((shell_name, facets), part) in enumerate(zip(shells, parts)):
                        seams = [edge["seam"] for edge in part["seam_edges"]]
                        self.assertEqual(shell_name,
                                         f"{piece} part {k + 1} ({seams[1]} to {seams[0]})")
                        edges = Counter()
                        for a, b, c in facets:
                            edges.update([(a, b), (b, c), (c, a)])
                        self.assertTrue(all(n == 1 and edges[(q, p)] == 1
                                            for (p, q), n in edges.items()), shell_name)
                        volume = stl_volume([(None, f) for f in facets])
                        self.assertAlmostEqual(volume / (part["area"] * S), 1, delta=0.005)
                        total += volume
                        low, high = stl_box([(None, f) for f in facets])
                        box = solids[k][1]
                        for j in range(3):
                            self.assertAlmostEqual(box[j], low[j], delta=S)
                            self.assertAlmostEqual(box[3 + j], high[j], delta=S)
                    self.assertAlmostEqual(total / (pattern["area"] * S), 1, delta=0.005)

    def test_folding_pattern_is_refused_and_nothing_written(self):
        with tempfile.TemporaryDirectory() as folder:
            done = run(["general", *FOLDING, "--stl", "f.stl", "--step", "f.step"], folder)
            self.assertEqual(done.returncode, 1)
            self.assertIn('"f.stl"', done.stderr)
            self.assertIn('"f.step"', done.stderr)
            self.assertEqual(os.listdir(folder), [])

    def test_batch_writes_both_solids_for_the_rows_that_are_ok(self):
        def options(dimensions):
            values = dict(zip(dimensions[::2], dimensions[1::2]))
            return [values.get(o, "") for o in ("--S", "--H", "--Dv", "--L1", "--L2",
                                                 "--offset-x", "--offset-y")]
        rows = [["name", "S", "H", "Dv", "L1", "L2", "offset_x", "offset_y"]]
        rows += [[name, *options(dimensions)] for name, dimensions, *_ in self.pieces[:2]]
        rows.append(["folds", *options(FOLDING)])
        with tempfile.TemporaryDirectory() as folder:
            text = io.StringIO()
            csv.writer(text).writerows(rows)
            with open(os.path.join(folder, "order.csv"), "w", encoding="utf-8") as f:
                f.write(text.getvalue())
            done = run(["batch", "order.csv", "--out", "out", "--stl", "--step"], folder)
            self.assertEqual(done.returncode, 1, done.stderr)  # the folding row fails
            out = os.path.join(folder, "out")
            self.assertEqual(sorted(os.listdir(out)),
                             ["initial.step", "initial.stl", "offset.step", "offset.stl",
                              "results.csv"])
            for name, _, pattern, _, _ in self.pieces[:2]:
                with self.subTest(piece=name):
                    (volume, _), = step_solids(os.path.join(out, name + ".step"))[0]
                    self.assertAlmostEqual(volume / (pattern["area"] * pattern["inputs"]["S"]),
                                           1, delta=0.005)
                    stl = read_stl(os.path.join(out, name + ".stl"))
                    self.assertAlmostEqual(stl_volume(stl), volume, delta=2e-3 * volume)


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
