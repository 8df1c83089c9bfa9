#!/usr/bin/python3
"""Every curve `kvel-razv general` draws, read back independently and held to the outline it stands
for: the DXF's CUT and FOLD polylines through ezdxf (bulges turned into arcs), the SVG's cut and
fold paths parsed here, each against the JSON's cutting outline or fold lines, both ways (from
every point of the drawing to the outline and from every point of the outline to the drawing,
sampled densely along lines and arcs), within 0.05 mm. Random pieces of every kind, in parts and
whole, with seam, rectangle and round allowances, and the piece whose rectangle corner an arc once
rounded off by 5 mm.

Usage: check_drawn_outlines.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf,
python3-numpy). DEPARTURES=1 in the environment prints each piece's worst departure."""

import json
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import ezdxf
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_dxf_curves import drawn_in_parts  # noqa: E402
from check_exports import layers, path_pieces  # noqa: E402

KVEL_RAZV = None
LIMIT = 0.05  # mm, the pattern's own precision
PIECES = int(os.environ.get("PIECES", "200"))
# Samples along lines and arcs this far apart (mm): between two of them the distance to a curve
# nearly parallel changes by a small part of the step.
STEP = 0.05

# The issue's piece: part 4's rectangle edge, two straights meeting at a corner that turns by
# 11.7°, was drawn as one arc 5.26 mm outside it.
KINKED_RECTANGLE_EDGE = ["--S", "1", "--H", "208.2", "--Dv", "268.28", "--L1", "263.54",
                         "--L2", "358.54", "--offset-x", "-43", "--offset-y", "14.06",
                         "--seams", "x-,y-,x+,y+", "--seam-allowance", "25/7",
                         "--round-allowance", "10"]


# Curves as lines ("L", a, b) and arcs ("A", centre, radius, start angle, signed sweep), in numpy.

def line(a, b):
    return ("L", np.asarray(a, float), np.asarray(b, float))


def arc(centre, radius, start, sweep):
    return ("A", np.asarray(centre, float), float(radius), float(start), float(sweep))


def samples(piece, step=STEP):
    if piece[0] == "L":
        _, a, b = piece
        n = max(1, math.ceil(np.linalg.norm(b - a) / step))
        t = np.linspace(0, 1, n + 1)[:, None]
        return a + t * (b - a)
    _, c, r, start, sweep = piece
    n = max(1, math.ceil(r * abs(sweep) / step))
    angles = start + sweep * np.linspace(0, 1, n + 1)
    return c + r * np.column_stack([np.cos(angles), np.sin(angles)])


def bounds(piece):
    points = samples(piece, max(0.5, 1e-3 * piece_length(piece)))
    return points.min(axis=0), points.max(axis=0)


def piece_length(piece):
    if piece[0] == "L":
        return float(np.linalg.norm(piece[2] - piece[1]))
    return piece[2] * abs(piece[4])


def distances(points, piece):
    """From each point to the nearest point of the piece."""
    if piece[0] == "L":
        _, a, b = piece
        d = b - a
        length2 = float(d @ d)
        t = np.zeros(len(points)) if length2 == 0 else np.clip((points - a) @ d / length2, 0, 1)
        return np.linalg.norm(points - (a + t[:, None] * d), axis=1)
    _, c, r, start, sweep = piece
    v = points - c
    turned = np.arctan2(v[:, 1], v[:, 0]) - start
    if sweep < 0:
        turned = -turned
    inside = np.mod(turned, 2 * math.pi) <= abs(sweep)
    ends = samples(piece, 1e9)[[0, -1]]
    to_ends = np.minimum(np.linalg.norm(points - ends[0], axis=1),
                         np.linalg.norm(points - ends[1], axis=1))
    return np.where(inside, np.abs(np.linalg.norm(v, axis=1) - r), to_ends)


def directed(these, those):
    """The largest distance from a point of these pieces to the nearest of those."""
    boxes = [bounds(p) for p in those]
    lows = np.array([lo for lo, _ in boxes])
    highs = np.array([hi for _, hi in boxes])
    worst = 0.0
    for piece in these:
        points = samples(piece)
        low, high = points.min(axis=0) - 1, points.max(axis=0) + 1
        near = np.flatnonzero((lows <= high).all(axis=1) & (highs >= low).all(axis=1))
        nearest = np.full(len(points), np.inf)
        for k in near:
            nearest = np.minimum(nearest, distances(points, those[k]))
        # Only a piece within 1 mm can be nearer than 1 mm: farther points ask every piece.
        far = nearest > 1
        if far.any():
            for other in those:
                nearest[far] = np.minimum(nearest[far], distances(points[far], other))
        worst = max(worst, float(nearest.max()))
    return worst


def departure(drawn, outline):
    return max(directed(drawn, outline), directed(outline, drawn))


def polygon(points):
    return [line(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


# The readers.

def dxf_pieces(polyline):
    pieces = []
    for e in polyline.virtual_entities():
        if e.dxftype() == "LINE":
            pieces.append(line(e.dxf.start.vec2, e.dxf.end.vec2))
        else:
            start = math.radians(e.dxf.start_angle)
            sweep = (math.radians(e.dxf.end_angle) - start) % (2 * math.pi)
            pieces.append(arc(e.dxf.center.vec2, e.dxf.radius, start, sweep))
    return pieces


def read_dxf(path):
    """Each CUT polyline's pieces and its vertices; the FOLD polylines' pieces, all together."""
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    cuts = [(dxf_pieces(p), [tuple(v.dxf.location.vec2) for v in p.vertices])
            for p in msp.query('POLYLINE[layer=="CUT"]')]
    folds = [piece for p in msp.query('POLYLINE[layer=="FOLD"]') for piece in dxf_pieces(p)]
    return cuts, folds


def svg_pieces(d):
    pieces = []
    for piece in path_pieces(d):
        if piece[0] == "L":
            pieces.append(line(piece[1], piece[2]))
        else:
            _, _, centre, radius, start, sweep, _ = piece
            pieces.append(arc(centre, radius, start, sweep))
    return pieces


def read_svg(path):
    """Each cut path's pieces and vertices, and the fold paths' pieces, in the SVG's own frame
    (y down), as the paths give them: the layers carry no transform."""
    root = ET.parse(path).getroot()
    found = layers(root)
    for group in root:
        assert group.get("transform") is None, group.attrib
    cuts = []
    for element in found["CUT"]:
        d = element.get("d")
        cuts.append((svg_pieces(d), [tuple(p[1]) for p in path_pieces(d)]))
    folds = [p for element in found.get("FOLD", []) for p in svg_pieces(element.get("d"))]
    return cuts, folds


def placement(vertices, points, flip):
    """The shift (after turning y over when `flip`) that carries some of the points onto every
    vertex, or None."""
    sign = -1 if flip else 1
    turned = np.asarray(points, float) * [1, sign]
    drawn = np.asarray(vertices, float)
    for p in turned:
        shift = drawn[0] - p
        moved = turned + shift
        gaps = np.linalg.norm(drawn[:, None, :] - moved[None, :, :], axis=2).min(axis=1)
        if gaps.max() < 2e-3:
            return lambda q: (q[0] + shift[0], sign * q[1] + shift[1])
    return None


# The pieces.

def references(pattern):
    """Each cutting outline the drawing carries, with its fold lines, in the outline's frame."""
    if drawn_in_parts(pattern):
        return [(part["cut"], part["fold_lines"]) for part in pattern["parts"]]
    return [(pattern["outline"], [])]


def random_pieces(seed=36):
    """Pieces of every kind the command takes: a rectangle (sharp or rounded) or a round end (a
    circle or a flat oval) below, a round end or a rectangle above, offset, tilted, whole or in
    parts along the sides' middles or fan boundaries, with seam allowances, a rectangle allowance
    (a flange) and a round allowance (a collar), without end."""
    rng = random.Random(seed)
    i = 0
    while True:
        kind = i % 8
        i += 1
        args = ["--S", f"{rng.choice([0.5, 1, 2]):g}", "--H", f"{rng.uniform(150, 700):.2f}"]
        lower_round = kind in (5, 6)
        upper_rect = kind in (6, 7)
        if lower_round:
            args += ["--lower", "round", "--lower-D", f"{rng.uniform(150, 700):.2f}"]
            if rng.random() < 0.4:
                args += ["--lower-flat", f"{rng.uniform(20, 250):.2f}"]
        else:
            L1, L2 = rng.uniform(150, 900), rng.uniform(150, 900)
            args += ["--L1", f"{L1:.2f}", "--L2", f"{L2:.2f}"]
            if kind == 1 or rng.random() < 0.2:
                args += ["--corner-radius", f"{rng.uniform(5, 0.3 * min(L1, L2)):.2f}"]
        if upper_rect:
            a, b = rng.uniform(100, 500), rng.uniform(100, 500)
            args += ["--upper", "rect", "--upper-L1", f"{a:.2f}", "--upper-L2", f"{b:.2f}"]
            if rng.random() < 0.4:
                args += ["--upper-corner-radius", f"{rng.uniform(5, 0.3 * min(a, b)):.2f}"]
        else:
            args += ["--Dv", f"{rng.uniform(120, 650):.2f}"]
            if kind == 2 or rng.random() < 0.15:
                args += ["--flat", f"{rng.uniform(20, 250):.2f}"]
        if kind == 3 or rng.random() < 0.35:
            args += ["--offset-x", f"{rng.uniform(-80, 80):.2f}",
                     "--offset-y", f"{rng.uniform(-80, 80):.2f}"]
        if kind == 4 or rng.random() < 0.25:
            args += ["--tilt-x", f"{rng.uniform(-20, 20):.2f}",
                     "--tilt-y", f"{rng.uniform(-12, 12):.2f}"]
        if rng.random() < 0.75:
            # Two round ends have no fan boundaries to cut at.
            fans = [] if lower_round and not upper_rect else ["x+y+/y+,x-", "x-y-/x-"]
            args += ["--seams", rng.choice(["x-,x+", "x-,y-,x+,y+", "y+", "x-,y+"] + fans)]
        if rng.random() < 0.8:
            args += ["--seam-allowance", rng.choice(["25/7", "12/6", "10"])]
        if rng.random() < 0.5:
            args += ["--rect-allowance", f"{rng.choice([5, 10, 20]):g}"]
        if rng.random() < 0.6:
            args += ["--round-allowance", f"{rng.choice([5, 8, 10, 15]):g}"]
        yield args


def run(args, cwd):
    return subprocess.run([KVEL_RAZV, "general", *args], cwd=cwd, capture_output=True, text=True)


def measured(args):
    """The piece's departures, file by file and outline by outline, as (what, mm) with what went
    wrong before they could be measured; None when the command refuses the piece."""
    with tempfile.TemporaryDirectory() as folder:
        dxf = os.path.join(folder, "piece.dxf")
        svg = os.path.join(folder, "piece.svg")
        done = run([*args, "--json", "--dxf", dxf, "--svg", svg], folder)
        if done.returncode != 0:
            return None
        pattern = json.loads(done.stdout)
        drawings = (("DXF", read_dxf(dxf), False), ("SVG", read_svg(svg), True))
    wanted = references(pattern)
    departures, problems = [], []
    for file, (cuts, folds), flip in drawings:
        if len(cuts) != len(wanted):
            problems.append(f"{file}: {len(cuts)} cut lines for {len(wanted)} outlines")
            continue
        all_folds = []
        for k, ((pieces, vertices), (outline, fold_lines)) in enumerate(zip(cuts, wanted)):
            place = placement(vertices, outline, flip)
            if place is None:
                problems.append(f"{file}: part {k + 1}'s vertices are not its outline's points")
                continue
            departures.append((f"{file} part {k + 1} cut",
                               departure(pieces, polygon([place(p) for p in outline]))))
            all_folds += [line(place(a), place(b)) for a, b in fold_lines]
        if bool(folds) != bool(all_folds):
            problems.append(f"{file}: {len(folds)} fold pieces for {len(all_folds)} fold lines")
        elif folds:
            departures.append((f"{file} folds", departure(folds, all_folds)))
    return {"parts": len(wanted), "departures": departures, "problems": problems,
            "pattern": pattern}


class DrawnOutlines(unittest.TestCase):
    """A piece's every drawn curve against its JSON outlines, in both files."""

    def assert_held(self, name, result):
        self.assertIsNotNone(result, f"{name}: refused")
        self.assertEqual(result["problems"], [], name)
        for what, off in result["departures"]:
            self.assertLess(off, LIMIT, f"{name}: {what}")

    def test_a_kinked_rectangle_edge_is_not_rounded_off_by_an_arc(self):
        result = measured(KINKED_RECTANGLE_EDGE)
        self.assert_held("kinked rectangle edge", result)
        if os.environ.get("DEPARTURES"):
            print(f"\n  kinked rectangle edge: {result['departures']}", file=sys.stderr)

    def test_random_pieces_of_every_kind_are_drawn_on_their_outlines(self):
        pieces = random_pieces()
        results = []
        refused = 0
        with multiprocessing.Pool(4) as pool:
            while len(results) < PIECES:
                # A piece the command refuses (folding over, too steep) is drawn again.
                batch = [next(pieces) for _ in range(PIECES - len(results))]
                for args, result in zip(batch, pool.map(measured, batch)):
                    if result is None:
                        refused += 1
                    else:
                        results.append((args, result))
        self.assertLess(refused, PIECES // 4)
        report = []
        for n, (args, result) in enumerate(results):
            with self.subTest(f"random {n}", args=" ".join(args)):
                self.assert_held(f"random {n}", result)
            worst = max(off for _, off in result["departures"]) if result["departures"] else 0
            report.append((worst, n, result["parts"], args))
        if os.environ.get("DEPARTURES"):
            parts = sum(r[2] for r in report)
            over = [r for r in report if r[0] >= LIMIT]
            print(f"\n  {len(report)} pieces, {parts} cutting outlines, {refused} refused; "
                  f"{len(over)} pieces over {LIMIT} mm", file=sys.stderr)
            for worst, n, count, args in sorted(report, reverse=True)[:12]:
                print(f"  random {n}: {count} parts, worst {worst:.4f} mm: {' '.join(args)}",
                      file=sys.stderr)


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
