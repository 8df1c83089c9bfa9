#!/usr/bin/python3
"""The three exports of `kvel-razv general`, read back by independent readers: ezdxf for the DXF
file, xml.etree for the SVG, poppler's pdfinfo and pdftoppm for the PDF template.

Usage: check_exports.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import itertools
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import ezdxf

KVEL_RAZV = None

# Name, dimensions, paper of the PDF template: a concentric piece, the common ventilation piece
# whose rectangle reaches outside the circle, an offset piece, and pieces with other ends.
PIECES = [
    ("concentric", ["--S", "0.5", "--H", "300", "--Dv", "500", "--L1", "160", "--L2", "200"], "A4"),
    ("outside", ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300"], "A3"),
    ("offset", ["--S", "1", "--H", "250", "--Dv", "300", "--L1", "400", "--L2", "250",
                "--offset-x", "60", "--offset-y", "-40"], "a4"),
    # Ends of other kinds: a cone inclined at the top, a pyramid's frustum offset, the transition
    # upside down with its rectangle's corners rounded.
    ("cone", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "400", "--Dv", "250",
              "--tilt-x", "15"], "A3"),
    ("rect to rect", ["--S", "1", "--H", "250", "--L1", "400", "--L2", "300", "--upper", "rect",
                      "--upper-L1", "200", "--upper-L2", "150", "--offset-x", "60"], "A3"),
    ("upside down", ["--S", "0.5", "--H", "300", "--lower", "round", "--lower-D", "500",
                     "--upper", "rect", "--upper-L1", "160", "--upper-L2", "200",
                     "--upper-corner-radius", "30"], "A3"),
]

PIECES_BY_NAME = {name: dimensions for name, dimensions, _ in PIECES}
OTHER_ENDS = {"cone", "rect to rect", "upside down"}

MM_PER_INCH = 25.4


def sample(entity, step):
    """Points along a LINE or ARC at most `step` mm apart, ends included."""
    if entity.dxftype() == "LINE":
        a, b = entity.dxf.start.vec2, entity.dxf.end.vec2
        n = max(1, math.ceil(math.dist(a, b) / step))
        return [(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n) for i in range(n + 1)]
    c, r = entity.dxf.center, entity.dxf.radius
    start = math.radians(entity.dxf.start_angle)
    sweep = (math.radians(entity.dxf.end_angle) - start) % (2 * math.pi)
    n = max(1, math.ceil(r * sweep / step))
    return [(c.x + r * math.cos(start + sweep * i / n), c.y + r * math.sin(start + sweep * i / n))
            for i in range(n + 1)]


def segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def distance_to(entity, p):
    """Distance from p to a LINE or an ARC (counter-clockwise from start to end angle)."""
    if entity.dxftype() == "LINE":
        return segment_distance(p, entity.dxf.start.vec2, entity.dxf.end.vec2)
    c, r = entity.dxf.center, entity.dxf.radius
    start = math.radians(entity.dxf.start_angle)
    sweep = (math.radians(entity.dxf.end_angle) - start) % (2 * math.pi)
    if (math.atan2(p[1] - c.y, p[0] - c.x) - start) % (2 * math.pi) <= sweep:
        return abs(math.hypot(p[0] - c.x, p[1] - c.y) - r)
    ends = [(c.x + r * math.cos(a), c.y + r * math.sin(a)) for a in (start, start + sweep)]
    return min(math.dist(p, e) for e in ends)


def placed_shift(vertices, points, within=1e-3):
    """The shift that moves some of `points` onto every one of `vertices`, or None."""
    for p in points:
        dx, dy = vertices[0][0] - p[0], vertices[0][1] - p[1]
        if all(min(math.dist(v, (q[0] + dx, q[1] + dy)) for q in points) < within
               for v in vertices):
            return dx, dy
    return None


class SegmentGrid:
    """The segments of a closed outline bucketed in 2 mm cells, for nearest-distance queries."""

    CELL = 2.0

    def __init__(self, outline):
        self.cells = {}
        for i, a in enumerate(outline):
            b = outline[(i + 1) % len(outline)]
            for cx in range(math.floor(min(a[0], b[0]) / self.CELL),
                            math.floor(max(a[0], b[0]) / self.CELL) + 1):
                for cy in range(math.floor(min(a[1], b[1]) / self.CELL),
                                math.floor(max(a[1], b[1]) / self.CELL) + 1):
                    self.cells.setdefault((cx, cy), []).append((a, b, i))

    def distance(self, p):
        cx, cy = math.floor(p[0] / self.CELL), math.floor(p[1] / self.CELL)
        found = [segment_distance(p, a, b) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                 for a, b, _ in self.cells.get((cx + dx, cy + dy), [])]
        return min(found, default=math.inf)

    def nearest(self, p):
        """The index of the outline's segment nearest to p (from point i to the next)."""
        cx, cy = math.floor(p[0] / self.CELL), math.floor(p[1] / self.CELL)
        found = [(segment_distance(p, a, b), i) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                 for a, b, i in self.cells.get((cx + dx, cy + dy), [])]
        return min(found)[1]
PAPER_MM = {"A4": (210, 297), "A3": (297, 420)}


def run(args, cwd):
    return subprocess.run([KVEL_RAZV, "general", *args], cwd=cwd, capture_output=True, text=True)


def exported(name, dimensions, paper, folder):
    """The pattern's JSON and the paths of its files, written by one call of the command."""
    files = {k: os.path.join(folder, f"{name}.{k}") for k in ("dxf", "svg", "pdf")}
    fit = os.path.join(folder, f"{name}-fit.pdf")
    done = run([*dimensions, "--json", "--dxf", files["dxf"], "--svg", files["svg"],
                "--pdf", files["pdf"], "--paper", paper], folder)
    assert done.returncode == 0, done.stderr
    assert done.stderr == "", done.stderr
    fitted = run([*dimensions, "--pdf", fit, "--paper", "fit"], folder)
    assert fitted.returncode == 0, fitted.stderr
    return json.loads(done.stdout), files, fit


class Exports(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.pieces = [(name, *exported(name, dims, paper, cls.folder.name), paper)
                      for name, dims, paper in PIECES]

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    # DXF ---------------------------------------------------------------------------------------
    def test_dxf_reads_strictly_and_carries_the_outline_and_bend_lines(self):
        for name, pattern, files, _, _ in self.pieces:
            with self.subTest(name):
                doc = ezdxf.readfile(files["dxf"])
                self.assertEqual(doc.dxfversion, "AC1009")
                self.assertEqual(doc.header["$INSUNITS"], 4)
                self.assertEqual(doc.header["$MEASUREMENT"], 1)
                auditor = doc.audit()
                self.assertEqual((len(auditor.errors), len(auditor.fixes)), (0, 0),
                                 [str(e) for e in auditor.errors + auditor.fixes])
                self.assertEqual([b.name.upper() for b in doc.blocks if not b.name.startswith("*")
                                  and not b.name.startswith("$")], [])
                msp = doc.modelspace()
                self.assertEqual({e.dxftype() for e in msp}, {"POLYLINE", "LINE", "TEXT"})
                self.assertEqual({l.dxf.name: l.color for l in doc.layers
                                  if l.dxf.name in ("CUT", "BEND", "TEXT")},
                                 {"CUT": 7, "BEND": 1, "TEXT": 5})

                cut = list(msp.query('*[layer=="CUT"]'))
                self.assertEqual([e.dxftype() for e in cut], ["POLYLINE"])
                polyline = cut[0]
                self.assertTrue(polyline.is_closed)
                vertices = [v.dxf.location for v in polyline.vertices]
                self.assertEqual(max(abs(v.z) for v in vertices), 0)
                # The vertices are pattern points, in the outline's order from point 0.
                outline = pattern["outline"]
                at = [min(range(len(outline)), key=lambda i: math.dist(v.vec2, outline[i]))
                      for v in vertices]
                self.assertEqual(at[0], 0)
                self.assertEqual(at, sorted(at))
                deviation = max(math.dist(v.vec2, outline[i]) for v, i in zip(vertices, at))
                self.assertLess(deviation, 0.001)

                bends = list(msp.query('*[layer=="BEND"]'))
                self.assertEqual({e.dxftype() for e in bends}, {"LINE"})
                self.assertEqual(len(bends), len(pattern["bend_lines"]))
                for line, (start, end) in zip(bends, pattern["bend_lines"]):
                    self.assertLess(math.dist(line.dxf.start.vec2, start), 0.001)
                    self.assertLess(math.dist(line.dxf.end.vec2, end), 0.001)
                    self.assertEqual((line.dxf.start.z, line.dxf.end.z), (0, 0))
                self.assertEqual({e.dxf.layer for e in msp.query("TEXT")}, {"TEXT"})

    def test_dxf_round_edge_arcs_lie_on_a_4096_division_pattern(self):
        for name, pattern, files, _, _ in self.pieces:
            with self.subTest(name):
                fine = json.loads(run([*PIECES_BY_NAME[name], "--divisions", "4096", "--json"],
                                      self.folder.name).stdout)["outline"]
                polyline = ezdxf.readfile(files["dxf"]).modelspace().query("POLYLINE")[0]
                pieces = list(polyline.virtual_entities())
                arcs = [e for e in pieces if e.dxftype() == "ARC"]
                # Arcs wherever the cut is curved (a round end, rounded corners); a rectangle to a
                # rectangle with sharp corners develops into straights alone.
                self.assertEqual(len(arcs) > 0, name != "rect to rect")

                # Every point of the cut, lines and arcs alike, within 0.05 mm of the development.
                near = SegmentGrid(fine)
                worst = max(near.distance(p) for e in pieces for p in sample(e, 0.2))
                self.assertLess(worst, 0.05)
                # Every point of the pattern within 0.01 mm of the cut.
                off = max(min(distance_to(e, p) for e in pieces) for p in pattern["outline"])
                self.assertLess(off, 0.01)
                if name in OTHER_ENDS:
                    # Its round edge is not the plain piece's 4·divisions + 1 points.
                    print(f"\n  {name}: DXF {len(arcs)} arcs; cut within {worst:.4f} mm of the "
                          f"4096-division pattern, its points within {off:.4f} mm of the cut",
                          file=sys.stderr)
                    continue

                # Lines: the round edge's points; arcs: at most a quarter as many vertices.
                lines_file = os.path.join(self.folder.name, f"{name}-lines.dxf")
                done = run([*PIECES_BY_NAME[name], "--dxf", lines_file, "--dxf-lines"],
                           self.folder.name)
                self.assertEqual(done.returncode, 0, done.stderr)
                lines = ezdxf.readfile(lines_file).modelspace().query("POLYLINE")[0]
                round_edge = 4 * pattern["inputs"]["divisions"] + 1
                straight = len(pattern["outline"]) - round_edge
                round_lines = len(list(lines.vertices)) - straight
                round_arcs = len(list(polyline.vertices)) - straight
                self.assertEqual(round_lines, round_edge)
                self.assertTrue(all(v.dxf.bulge == 0 for v in lines.vertices))
                self.assertLessEqual(4 * round_arcs, round_lines)
                # The straight edges stay lines: the segments from arc 180° to arc -180°.
                vertices = list(polyline.vertices)
                end_of_round = next(i for i, v in enumerate(vertices)
                                    if math.dist(v.dxf.location.vec2,
                                                 pattern["outline"][round_edge // 2]) < 1e-3)
                self.assertTrue(all(v.dxf.bulge == 0
                                    for v in vertices[end_of_round:end_of_round + straight + 1]))
                print(f"\n  {name}: DXF round edge {round_lines} points as lines, {round_arcs} "
                      f"vertices as {len(arcs)} arcs; cut within {worst:.4f} mm of the 4096-division "
                      f"pattern, its points within {off:.4f} mm of the cut", file=sys.stderr)

    # SVG ---------------------------------------------------------------------------------------
    def test_svg_is_sized_in_millimetres_and_draws_the_outline_at_true_size(self):
        for name, pattern, files, _, _ in self.pieces:
            with self.subTest(name):
                root = ET.parse(files["svg"]).getroot()
                width, height = root.get("width"), root.get("height")
                self.assertRegex(width, r"^\d+(\.\d+)?mm$")
                self.assertRegex(height, r"^\d+(\.\d+)?mm$")
                view = [float(v) for v in root.get("viewBox").split()]
                self.assertEqual(view, [0, 0, float(width[:-2]), float(height[:-2])])
                self.assertEqual(root.findall(".//{http://www.w3.org/2000/svg}text"), [])

                outlines = black_strokes(root)
                self.assertEqual(len(outlines), 1, "one black stroke: the cut line")
                points = outlines[0]
                outline = pattern["outline"]
                # One user unit per millimetre, y turned down: the same shape from point 0, its
                # vertices the pattern's points in order, the curves drawn as arcs through them.
                (x0, y0), (u0, v0) = outline[0], points[0]
                page = lambda p: (u0 + p[0] - x0, v0 - (p[1] - y0))
                # A piece of straight edges only keeps its every point (its named points too).
                if name == "rect to rect":
                    self.assertLessEqual(len(points), len(outline))
                else:
                    self.assertLess(len(points), len(outline))
                drawn = SegmentGrid(black_strokes(root, 0.2)[0])
                deviation = max(drawn.distance(page(p)) for p in outline)
                self.assertLess(deviation, 0.01)
                own = SegmentGrid([page(p) for p in outline])
                self.assertLess(max(own.distance(p) for p in black_strokes(root, 0.5)[0]), 0.03)
                xs, ys = [p[0] for p in points], [p[1] for p in points]
                self.assertGreaterEqual(min(xs), 0)
                self.assertGreaterEqual(min(ys), 0)
                self.assertLessEqual(max(xs), view[2])
                self.assertLessEqual(max(ys), view[3])
                self.assertAlmostEqual(max(xs) - min(xs), pattern["width"], delta=0.01)
                self.assertAlmostEqual(max(ys) - min(ys), pattern["height"], delta=0.01)
                print(f"\n  {name}: SVG {width} × {height}, viewBox {root.get('viewBox')}, "
                      f"{len(points)} vertices, pattern points within {deviation:.4f} mm",
                      file=sys.stderr)
                self.assertEqual(stroke_colours(root), {"#000000", "#ff0000"})

    def test_svg_layers_are_inkscape_layers_and_each_bend_line_one_dashed_path(self):
        for name, pattern, files, _, _ in self.pieces:
            with self.subTest(name):
                # The parser refuses a document that is not well-formed or uses an undeclared prefix.
                root = ET.parse(files["svg"]).getroot()
                self.assertEqual(list(layers(root)), ["BEND", "CUT", "TEXT"])
                bends = layers(root)["BEND"]
                self.assertEqual(len(bends), len(pattern["bend_lines"]))
                # The page's frame from the outline's first point: x shifted, y turned down.
                (u0, v0), (x0, y0) = path_points(layers(root)["CUT"][0].get("d"))[0], \
                    pattern["outline"][0]
                for path, line in zip(bends, pattern["bend_lines"]):
                    ends = path_points(path.get("d"))
                    expected = [(x - x0 + u0, v0 - (y - y0)) for x, y in line]
                    self.assertEqual(len(ends), 2, "one straight path")
                    self.assertLess(max(math.dist(p, q) for p, q in zip(ends, expected)), 0.01)
                    dash, gap = dasharray(path)
                    # The DXF's DASHED line type, 4 on and 2 off, stretched a little to end on a
                    # dash: the line's far end lies in a dash or within half a millimetre after it.
                    self.assertAlmostEqual(dash / gap, 2, delta=1e-4)
                    self.assertAlmostEqual(dash + gap, 6, delta=0.6)
                    self.assertLess(math.dist(*ends) % (dash + gap), dash + 0.5)

    # PDF ---------------------------------------------------------------------------------------
    def test_pdf_template_pages_and_test_square(self):
        for name, pattern, files, fit, paper in self.pieces:
            with self.subTest(name):
                sizes = page_sizes_mm(files["pdf"])
                self.assertGreaterEqual(len(sizes), 2, "the overview page and at least one sheet")
                upright = PAPER_MM[paper.upper()]
                for size in sizes:
                    self.assertAlmostEqual(min(size), upright[0], delta=0.5)
                    self.assertAlmostEqual(max(size), upright[1], delta=0.5)
                self.assertEqual(len(set(sizes)), 1, "one orientation throughout")
                # Each sheet carries only what lands on it: the tiled template costs the fitted
                # page plus its sheets' own marks, not the whole drawing again on every sheet.
                self.assertLessEqual(os.path.getsize(files["pdf"]),
                                     os.path.getsize(fit) + 15000 * len(sizes))

                dpi = 300
                square = extent_of_colour(render(files["pdf"], 1, dpi), 200)
                side_x, side_y = (px * MM_PER_INCH / dpi for px in square)
                self.assertAlmostEqual(side_x, 100, delta=0.3)
                self.assertAlmostEqual(side_y, 100, delta=0.3)
                print(f"\n  {name}: PDF on {paper}: {len(sizes)} pages, test square "
                      f"{side_x:.2f} × {side_y:.2f} mm", file=sys.stderr)

    def test_fitted_pdf_shows_the_pattern_at_true_size(self):
        for name, pattern, _, fit, _ in self.pieces:
            with self.subTest(name):
                sizes = page_sizes_mm(fit)
                self.assertEqual(len(sizes), 1)
                page_width, page_height = sizes[0]
                self.assertGreaterEqual(page_width, pattern["width"] + 20 - 0.5)
                self.assertGreaterEqual(page_height, pattern["height"] + 20 - 0.5)
                width, height = ink_extent_mm(fit)
                # The cut line's own width lies half outside the outline on each side.
                self.assertAlmostEqual(width, pattern["width"], delta=0.5)
                self.assertAlmostEqual(height, pattern["height"], delta=0.5)
                print(f"\n  {name}: fitted PDF page {page_width:.1f} × {page_height:.1f} mm, cut "
                      f"line {width:.2f} × {height:.2f} mm for a pattern {pattern['width']:.2f} × "
                      f"{pattern['height']:.2f} mm", file=sys.stderr)


class TinyPiece(unittest.TestCase):
    def test_fitted_page_of_a_tiny_piece_holds_its_whole_caption(self):
        with tempfile.TemporaryDirectory() as folder:
            fit = os.path.join(folder, "tiny.pdf")
            dims = ["--S", "0.5", "--H", "30", "--Dv", "40", "--L1", "30", "--L2", "30"]
            done = run([*dims, "--pdf", fit, "--paper", "fit"], folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            page_width = page_sizes_mm(fit)[0][0]
            boxes = subprocess.run(["pdftotext", "-bbox", fit, "-"], capture_output=True,
                                   text=True, check=True).stdout
            page = re.search(r'<page width="([\d.]+)"', boxes)
            words = re.findall(r'xMin="([\d.]+)".*?xMax="([\d.]+)".*?>([^<]*)</word>', boxes)
            text = " ".join(word for _, _, word in words)
            self.assertIn("Переход", text)
            self.assertIn("1:1", text)
            points = float(page.group(1))
            self.assertTrue(all(float(x_max) <= points for _, x_max, _ in words), words)
            self.assertTrue(all(float(x_min) >= 0 for x_min, _, _ in words), words)
            print(f"\n  tiny piece: fitted page {page_width:.1f} mm wide holds «{text}»",
                  file=sys.stderr)


class OverviewPage(unittest.TestCase):
    """The first page of a tiled template keeps its figures, the 100 mm test square, its captions
    and the scale bar on the paper, none over another, on every paper: pieces in parts with their
    masses (once, on A4, the square's caption fell off the paper and the bar was drawn over the
    square's other caption), and a single piece, whose A4 page is landscape and only 210 mm tall."""

    FOUR_WITH_ALLOWANCES = ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300",
                            "--seams", "x-,y-,x+,y+", "--seam-allowance", "25/7",
                            "--rect-allowance", "10", "--round-allowance", "10"]
    CASES = [
        ("four parts with allowances", FOUR_WITH_ALLOWANCES, ["Часть 4", "Всего"]),
        ("eight parts with allowances",
         [*FOUR_WITH_ALLOWANCES[:11], "x-,x-y-/y-,y-,x+y-/x+,x+,x+y+/y+,y+,x-y+/x-",
          *FOUR_WITH_ALLOWANCES[12:]], ["Часть 8", "Всего"]),
        ("two parts, offset and tilted, with allowances",
         ["--S", "1", "--H", "400", "--Dv", "300", "--L1", "500", "--L2", "400", "--offset-x", "50",
          "--tilt-x", "10", "--seams", "x-,x+", *FOUR_WITH_ALLOWANCES[12:]], ["Часть 2", "Всего"]),
        ("parts and a sheet check", ["--S", "0.5", "--H", "300", "--Dv", "500", "--L1", "160",
                                     "--L2", "200", "--seams", "x+,y+,x-,y-", "--seam-allowance",
                                     "25/7", "--sheet", "1000x2000"], ["Швы:", "Часть", "Лист"]),
        ("one piece", PIECES_BY_NAME["concentric"], ["Ширина", "Листов:"]),
    ]
    PAPERS = ["A4", "A3", "A1", "A0"]

    def test_figures_test_square_and_scale_bar_stay_on_the_page_apart(self):
        margin = 10 * 72 / MM_PER_INCH - 0.5  # points; half a point for the glyphs' bearings
        for (name, dims, words_told), paper in itertools.product(self.CASES, self.PAPERS):
            with self.subTest(f"{name} on {paper}"), tempfile.TemporaryDirectory() as folder:
                pdf = os.path.join(folder, "overview.pdf")
                done = run([*dims, "--pdf", pdf, "--paper", paper, "--many-sheets"], folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                boxes = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"],
                                       capture_output=True, text=True, check=True).stdout
                page = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', boxes)
                width, height = float(page.group(1)), float(page.group(2))
                words = [(tuple(float(v) for v in box), word) for *box, word in re.findall(
                    r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                    r'([^<]*)</word>', boxes)]
                text = " ".join(word for _, word in words)
                for told in [*words_told, "Печатайте в масштабе 100 %", "квадрат линейкой",
                             "0–50 мм"]:
                    self.assertIn(told, text)
                for (x0, y0, x1, y1), word in words:
                    self.assertTrue(margin <= x0 and x1 <= width - margin, (word, x0, x1, width))
                    # The heading and the scale bar's label sit in the margins, on the paper.
                    self.assertTrue(0 <= y0 and y1 <= height, (word, y0, y1, height))
                for i, ((ax0, ay0, ax1, ay1), a) in enumerate(words):
                    for (bx0, by0, bx1, by1), b in words[i + 1:]:
                        overlap = min(ax1, bx1) - max(ax0, bx0), min(ay1, by1) - max(ay0, by0)
                        self.assertFalse(overlap[0] > 0.5 and overlap[1] > 0.5, (a, b))
                # The grey test square, rendered: 100 mm each way, inside the margins, clear of
                # every word but its own size, and of the scale bar's dark blocks.
                dpi = 72
                image = render(pdf, 1, dpi)
                left, top, right, bottom = box_of_colour(image, 200)
                square = (left, top, right + 1, bottom + 1)
                for side in (square[2] - square[0], square[3] - square[1]):
                    self.assertAlmostEqual(side * MM_PER_INCH / dpi, 100, delta=1)
                self.assertTrue(margin <= square[1] and square[3] <= height - margin, square)
                for (x0, y0, x1, y1), word in words:
                    inside = x0 < square[2] and square[0] < x1 and y0 < square[3] and square[1] < y1
                    self.assertFalse(inside and word not in ("100", "×", "мм"), (word, square))
                bar = next(box for box, word in words if word == "0–50")
                # The bar's blocks lie right of its label, at the label's height.
                strip = (int(bar[2]), int(bar[1]), int(width) - int(bar[2]), int(bar[3] - bar[1]))
                self.assertFalse(square[0] < strip[0] + strip[2] and strip[0] < square[2] and
                                 square[1] < strip[1] + strip[3] and strip[1] < square[3],
                                 (strip, square))


class Parts(unittest.TestCase):
    """A piece in four parts with a 25/7 seam allowance and a flange: one closed cut outline per
    part, side by side, fold lines on their own layer, each part labelled."""

    DIMS = ["--S", "1", "--H", "600", "--Dv", "900", "--L1", "1600", "--L2", "1000",
            "--seams", "x+,y+,x-,y-", "--seam-allowance", "25/7", "--rect-allowance", "10",
            "--sheet", "1250x2500"]

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.files = {k: os.path.join(cls.folder.name, f"parts.{k}") for k in ("dxf", "svg", "pdf")}
        done = run([*cls.DIMS, "--json", "--dxf", cls.files["dxf"], "--svg", cls.files["svg"],
                    "--pdf", cls.files["pdf"], "--paper", "A1"], cls.folder.name)
        assert done.returncode == 0, done.stderr
        cls.pattern = json.loads(done.stdout)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_json_parts_carry_the_new_inputs_and_keys(self):
        inputs = self.pattern["inputs"]
        self.assertEqual(inputs["seams"], ["x+", "y+", "x-", "y-"])
        self.assertEqual(inputs["seam_allowance"], [25, 7])
        self.assertEqual((inputs["rect_allowance"], inputs["round_allowance"]), (10, 0))
        self.assertEqual(inputs["sheet"], [1250, 2500])
        parts = self.pattern["parts"]
        self.assertEqual(len(parts), 4)
        for part in parts:
            self.assertLessEqual({"outline", "cut", "seam_edges", "fold_lines", "bend_lines",
                                  "triangles", "area", "cut_area", "width", "height", "same_as",
                                  "fits_sheet"}, set(part))
            self.assertEqual([e["allowance"] for e in part["seam_edges"]], [25, 7])
            self.assertTrue(part["fits_sheet"])
        self.assertEqual([p["same_as"] for p in parts], [None, None, 0, 1])
        self.assertAlmostEqual(sum(p["area"] for p in parts), self.pattern["area"],
                               delta=1e-6 * self.pattern["area"])

    def test_dxf_has_one_closed_cut_polyline_per_part_apart_and_labelled(self):
        doc = ezdxf.readfile(self.files["dxf"])
        auditor = doc.audit()
        self.assertEqual(len(auditor.errors), 0, [str(e) for e in auditor.errors])
        msp = doc.modelspace()
        cuts = list(msp.query('*[layer=="CUT"]'))
        self.assertEqual([e.dxftype() for e in cuts], ["POLYLINE"] * 4)
        boxes = []
        for polyline, part in zip(cuts, self.pattern["parts"]):
            self.assertTrue(polyline.is_closed)
            vertices = [v.dxf.location.vec2 for v in polyline.vertices]
            # The part's cutting outline, moved: every vertex one of its points by the same shift,
            # in the outline's order round from the first.
            shift = placed_shift(vertices, part["cut"])
            self.assertIsNotNone(shift)
            at = [min(range(len(part["cut"])),
                      key=lambda i: math.dist(v, (part["cut"][i][0] + shift[0],
                                                  part["cut"][i][1] + shift[1])))
                  for v in vertices]
            turn = at.index(min(at))
            self.assertEqual(at[turn:] + at[:turn], sorted(at))
            xs = [v.x for v in vertices]
            boxes.append((min(xs), max(xs)))
        for (_, right), (left, _) in zip(boxes, boxes[1:]):
            self.assertGreaterEqual(left - right, 20)
        # Each fold line one entity: per part its two seam edges and the two rectangle sides it
        # takes in (one corner of the rectangle each), the folds as long in all as the pattern's.
        folds = list(msp.query('*[layer=="FOLD"]'))
        self.assertEqual(len(folds), 4 * 4)
        drawn = sum(math.dist(a.dxf.location.vec2, b.dxf.location.vec2)
                    for fold in folds for a, b in zip(fold.vertices, list(fold.vertices)[1:]))
        wanted = sum(math.dist(*line) for p in self.pattern["parts"] for line in p["fold_lines"])
        self.assertAlmostEqual(drawn, wanted, delta=0.01)
        self.assertEqual(doc.layers.get("FOLD").dxf.linetype, "DASHDOT")
        texts = [t.dxf.text for t in msp.query("TEXT")]
        for label in ("PART 1 x2", "PART 2 x2", "PART 3 = PART 1 (x2)", "PART 4 = PART 2 (x2)"):
            self.assertIn(label, texts)

    def test_svg_draws_every_cut_outline(self):
        root = ET.parse(self.files["svg"]).getroot()
        outlines = black_strokes(root)
        self.assertEqual(len(outlines), len(self.pattern["parts"]))
        dxf = ezdxf.readfile(self.files["dxf"]).modelspace().query('POLYLINE[layer=="CUT"]')
        # The same arcs as the DXF file: as many vertices, each part's as long all round.
        self.assertEqual([len(o) for o in outlines], [len(list(p.vertices)) for p in dxf])
        for path, polyline in zip(layers(root)["CUT"], dxf):
            drawn = sum(piece_length(p) for p in path_pieces(path.get("d")))
            cut = sum(math.dist(e.dxf.start.vec2, e.dxf.end.vec2) if e.dxftype() == "LINE"
                      else e.dxf.radius * math.radians((e.dxf.end_angle - e.dxf.start_angle) % 360)
                      for e in polyline.virtual_entities())
            self.assertAlmostEqual(drawn, cut, delta=0.02)
        self.assertIn("#00a000", stroke_colours(root))

    def test_svg_fold_lines_are_one_dash_dot_path_each_on_their_layer(self):
        root = ET.parse(self.files["svg"]).getroot()
        self.assertEqual(list(layers(root)), ["BEND", "FOLD", "CUT", "TEXT"])
        self.assertEqual(len(layers(root)["BEND"]),
                         sum(len(p["bend_lines"]) for p in self.pattern["parts"]))
        folds = layers(root)["FOLD"]
        # One path per fold line, as the DXF file's polylines, as long in all as the pattern's.
        dxf = ezdxf.readfile(self.files["dxf"]).modelspace().query('POLYLINE[layer=="FOLD"]')
        self.assertEqual(len(folds), len(dxf))
        drawn = sum(piece_length(p) for path in folds for p in path_pieces(path.get("d")))
        wanted = sum(math.dist(*line) for p in self.pattern["parts"] for line in p["fold_lines"])
        self.assertAlmostEqual(drawn, wanted, delta=0.05)
        for path in folds:
            # DXF's DASHDOT, 8 on, then a dot in the middle of the gap.
            dash, gap, dot, gap_after = dasharray(path)
            self.assertAlmostEqual(gap, gap_after, delta=1e-5)
            self.assertAlmostEqual(dash / (gap + dot + gap_after), 2, delta=1e-4)
            self.assertAlmostEqual(dash, 8, delta=1)
            self.assertLess(0, dot)

    def test_pdf_tiles_all_parts(self):
        self.assertGreaterEqual(len(page_sizes_mm(self.files["pdf"])), 2)

    def test_bad_values_exit_1_naming_value_and_rule_and_write_nothing(self):
        base = self.DIMS[:10]
        for args, named in ((["--seams", "x+,q-"], "«q-»"), (["--seams", "x+,x+"], "дважды"),
                            (["--seam-allowance", "-3"], "-3"), (["--rect-allowance", "a"], "«a»"),
                            (["--round-allowance", "1000"], "слишком широк"),
                            (["--sheet", "1250"], "«1250»"), (["--sheet", "0x10"], "0x10")):
            with self.subTest(args):
                folder = tempfile.TemporaryDirectory()
                done = run([*base, *args, "--dxf", "x.dxf"], folder.name)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(named, done.stderr)
                self.assertEqual(os.listdir(folder.name), [])
                folder.cleanup()


def page_lines(pdf, page):
    """The text lines of a page as poppler reads them: (xMin, yMin, text) in points."""
    layout = subprocess.run(["pdftotext", "-bbox-layout", "-f", str(page), "-l", str(page), pdf,
                             "-"], capture_output=True, text=True, check=True).stdout
    lines = []
    for x, y, body in re.findall(r'<line xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(.*?)</line>', layout,
                                 re.S):
        lines.append((float(x), float(y), " ".join(re.findall(r">([^<]*)</word>", body))))
    return lines


def numbers_of(text):
    """The numbers a list such as "1, 3–5" names: [1, 3, 4, 5]."""
    numbers = []
    for item in text.split(", "):
        first, _, last = item.partition("–")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


# A part's name on the overview's map: its parts, and on the same line or the next the sheets its
# outline reaches. The figure lines («Часть 2 (y+ — x-): …») do not match.
MAP_NAME = re.compile(r"Част(?:ь|и) ([\d–, ]+?)(?:: (?:лист|листы) ([\d–, ]+))?$")
MAP_SHEETS = re.compile(r"(?:лист|листы) ([\d–, ]+)$")


def black_runs_mm(pdf, dpi=25):
    """The x extents, mm, of the stretches of a one-page PDF whose columns hold black ink between
    its top and bottom 10 mm margins, split where 15 mm of columns hold none."""
    width, height, pixels = render(pdf, 1, dpi)
    margin = math.ceil(10 * dpi / MM_PER_INCH)
    inked = [False] * width
    for row in range(margin, height - margin):
        line = pixels[row * width:(row + 1) * width]
        start = line.find(0)
        while start >= 0:
            inked[start] = True
            start = line.find(0, start + 1)
    gap = 15 * dpi / MM_PER_INCH
    runs = []
    for x in (x for x in range(width) if inked[x]):
        if runs and x - runs[-1][1] <= gap:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [(a * MM_PER_INCH / dpi, (b + 1) * MM_PER_INCH / dpi) for a, b in runs]


class PrintedOnce(unittest.TestCase):
    """A template prints each cutting outline once: parts that repeat an earlier part's outline
    (same_as in the JSON) are left out of the sheets and of the fitted page, the sheets are counted
    from what is printed, and the overview's map names every printed part where it lies, with the
    parts it is cut for."""

    FOUR = ["--S", "1", "--H", "300", "--Dv", "350", "--L1", "600", "--L2", "400",
            "--seams", "x+,y+,x-,y-"]
    CASES = [
        ("four alike", FOUR),
        ("two pairs", [*FOUR, "--seam-allowance", "25/7"]),
        ("all different", [*FOUR, "--offset-x", "40", "--offset-y", "-25"]),
    ]

    def printed_groups(self, pattern):
        """The parts each printed outline is cut for, from the JSON's same_as alone."""
        groups = []
        for number, part in enumerate(pattern["parts"], start=1):
            if part["same_as"] is None:
                groups.append([number])
            else:
                next(g for g in groups if g[0] == part["same_as"] + 1).append(number)
        return groups

    def test_each_outline_printed_once_and_named_on_the_map(self):
        for name, dims in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                pdf, fit = os.path.join(folder, "t.pdf"), os.path.join(folder, "fit.pdf")
                done = run([*dims, "--json", "--pdf", pdf], folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(run([*dims, "--pdf", fit, "--paper", "fit"], folder).returncode, 0)
                pattern = json.loads(done.stdout)
                groups = self.printed_groups(pattern)
                self.assertEqual(len(pattern["parts"]), 4)

                # The fitted page: one outline per group, as wide as its part, 25 mm apart.
                runs = black_runs_mm(fit)
                self.assertEqual(len(runs), len(groups), runs)
                for (left, right), group in zip(runs, groups):
                    self.assertAlmostEqual(right - left, pattern["parts"][group[0] - 1]["width"],
                                           delta=2.5)
                for (_, right), (left, _) in zip(runs, runs[1:]):
                    self.assertAlmostEqual(left - right, 25, delta=2.5)

                # The sheets: as many as the overview says, each headed with that count.
                pages = len(page_sizes_mm(pdf))
                overview = page_lines(pdf, 1)
                told = int(re.search(r"Листов: (\d+)", " ".join(t for *_, t in overview)).group(1))
                headed = [p for p in range(2, pages + 1)
                          if f"из {told}, ряд" in " ".join(t for *_, t in page_lines(pdf, p))]
                self.assertEqual(len(headed), told)
                self.assertEqual(headed, list(range(pages - told + 1, pages + 1)))

                # The map names each printed outline once, left to right as the parts lie, with
                # sheets that exist.
                names = []
                for i, (x, _, text) in enumerate(overview):
                    found = MAP_NAME.fullmatch(text)
                    if not found:
                        continue
                    sheets = found.group(2)
                    after = overview[i + 1][2] if i + 1 < len(overview) else ""
                    if sheets is None and MAP_SHEETS.fullmatch(after):
                        sheets = MAP_SHEETS.fullmatch(after).group(1)
                    names.append((x, numbers_of(found.group(1)),
                                  numbers_of(sheets) if sheets else []))
                self.assertEqual([n for _, n, _ in sorted(names)], groups, names)
                for _, _, sheets in names:
                    self.assertTrue(set(sheets) <= set(range(1, told + 1)), sheets)

    def test_four_alike_take_at_most_half_the_sheets_of_four_that_differ(self):
        # The same piece moved 2 mm off centre both ways: four outlines of nearly its sizes, none
        # alike, all printed.
        sheets = {}
        for name, dims in [("alike", self.FOUR),
                           ("differ", [*self.FOUR, "--offset-x", "2", "--offset-y", "2"])]:
            with tempfile.TemporaryDirectory() as folder:
                pdf = os.path.join(folder, "t.pdf")
                done = run([*dims, "--pdf", pdf], folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                text = " ".join(t for *_, t in page_lines(pdf, 1))
                sheets[name] = int(re.search(r"Листов: (\d+)", text).group(1))
        self.assertLessEqual(2 * sheets["alike"], sheets["differ"], sheets)

    def test_parts_alike_fit_under_the_sheet_limit_that_refuses_them_apart(self):
        # Four alike print on fewer than the 60 A4 sheets a template takes unasked; the same piece
        # 2 mm off centre needs more and is refused, naming its count.
        big = ["--S", "1", "--H", "1500", "--Dv", "900", "--L1", "1100", "--L2", "800",
               "--seams", "x+,y+,x-,y-"]
        with tempfile.TemporaryDirectory() as folder:
            done = run([*big, "--pdf", "alike.pdf"], folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            text = " ".join(t for *_, t in page_lines(os.path.join(folder, "alike.pdf"), 1))
            self.assertLessEqual(int(re.search(r"Листов: (\d+)", text).group(1)), 60)
            apart = run([*big, "--offset-x", "2", "--offset-y", "2", "--pdf", "apart.pdf"], folder)
            self.assertEqual(apart.returncode, 1)
            count = int(re.search(r"занял бы (\d+) лист", apart.stderr).group(1))
            self.assertGreater(count, 60)
            self.assertEqual(sorted(os.listdir(folder)), ["alike.pdf"])


class CommandFailures(unittest.TestCase):
    """Export failures of the command: the file and the reason on stderr, no partial file."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dims = PIECES[0][1]

    def tearDown(self):
        os.chmod(self.folder.name, 0o755)
        self.folder.cleanup()

    def entries(self):
        return sorted(os.listdir(self.folder.name))

    def test_a_directory_in_the_targets_place_stops_every_file(self):
        os.mkdir(os.path.join(self.folder.name, "taken.dxf"))
        done = run([*self.dims, "--dxf", "taken.dxf", "--svg", "piece.svg"], self.folder.name)
        self.assertEqual(done.returncode, 1)
        self.assertIn('Не удалось записать файл "taken.dxf": на этом месте папка', done.stderr)
        self.assertEqual(self.entries(), ["taken.dxf"])

    def test_an_unwritable_folder_keeps_the_old_file(self):
        if os.geteuid() == 0:
            self.skipTest("permissions do not stop the superuser")
        old = os.path.join(self.folder.name, "piece.pdf")
        with open(old, "w") as f:
            f.write("old")
        os.chmod(self.folder.name, 0o555)
        done = run([*self.dims, "--pdf", "piece.pdf"], self.folder.name)
        self.assertEqual(done.returncode, 1)
        self.assertIn('Не удалось записать файл "piece.pdf": нет прав на запись', done.stderr)
        self.assertEqual(self.entries(), ["piece.pdf"])
        with open(old) as f:
            self.assertEqual(f.read(), "old")

    def test_wrong_export_options_are_usage_errors(self):
        for args in (["--paper", "A5", "--pdf", "x.pdf"], ["--paper", "A4"], ["--dxf"],
                     ["--svg", ""], ["--stl"], ["--step", ""]):
            with self.subTest(args):
                done = run([*self.dims, *args], self.folder.name)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(len(done.stderr.splitlines()), 2, done.stderr)
                self.assertIn("Справка: kvel-razv general --help", done.stderr)
                self.assertEqual(self.entries(), [])


# Readers ---------------------------------------------------------------------------------------
SVG = "{http://www.w3.org/2000/svg}"


INKSCAPE = "{http://www.inkscape.org/namespaces/inkscape}"


def layers(root):
    """The document's layers in order, each label with its drawing elements. Every group at the
    top is an Inkscape layer, and nothing is drawn outside one."""
    found = {}
    for child in root:
        if child.tag in SHAPES:
            raise AssertionError(f"{child.tag} outside a layer")
        if child.tag != SVG + "g":
            continue
        assert child.get(INKSCAPE + "groupmode") == "layer", child.attrib
        label = child.get(INKSCAPE + "label")
        assert label and label not in found, child.attrib
        found[label] = [e for e in child.iter() if e.tag in SHAPES]
    return found


def dasharray(path):
    """The path's dash pattern in user units (millimetres)."""
    values = [float(v) for v in re.split(r"[ ,]+", path.get("stroke-dasharray", "").strip()) if v]
    assert values and all(v >= 0 for v in values), path.attrib
    return values


def matrix_of(element):
    m = re.fullmatch(r"matrix\(([^)]*)\)", element.get("transform", "matrix(1,0,0,1,0,0)"))
    return [float(v) for v in m.group(1).split(",")]


def apply(matrix, x, y):
    a, b, c, d, e, f = matrix
    return (a * x + c * y + e, b * x + d * y + f)


def path_commands(d):
    number = r"([-\d.e+]+)"
    return [(command, [float(v) for v in re.findall(number, rest)])
            for command, rest in re.findall(r"([MLAZ])([^MLAZ]*)", d)]


def path_points(d):
    """The vertices of a path of M, L and A commands: where it starts and each piece ends (the
    closing point dropped)."""
    points = []
    for command, values in path_commands(d):
        if command in "ML":
            points.append((values[0], values[1]))
        elif command == "A":
            points.append((values[5], values[6]))
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def path_pieces(d):
    """The pieces of a path of absolute M, L, A and Z commands: ("L", start, end) or ("A", start,
    centre, radius, start angle, sweep, end), the arc's centre found from its end points as the
    SVG standard's implementation notes give it."""
    pieces, at, first = [], None, None
    for command, values in path_commands(d):
        if command == "M":
            at = first = (values[0], values[1])
        elif command == "L":
            end = (values[0], values[1])
            pieces.append(("L", at, end))
            at = end
        elif command == "A":
            rx, ry, _, large, sweep, x, y = values
            assert rx == ry, "circular arcs only"
            end = (x, y)
            pieces.append(("A", at, *arc_centre(at, end, rx, int(large), int(sweep)), end))
            at = end
        elif command == "Z" and at != first:
            pieces.append(("L", at, first))
            at = first
    return pieces


def arc_centre(p1, p2, r, large, sweep):
    """Centre, radius, start angle and signed sweep (radians, y down) of an SVG arc."""
    x1p, y1p = (p1[0] - p2[0]) / 2, (p1[1] - p2[1]) / 2
    r = max(r, math.hypot(x1p, y1p))  # radii too small are scaled up
    k = math.sqrt(max(0.0, (r * r - x1p * x1p - y1p * y1p) / (x1p * x1p + y1p * y1p)))
    if large == sweep:
        k = -k
    cxp, cyp = k * y1p, -k * x1p
    cx, cy = cxp + (p1[0] + p2[0]) / 2, cyp + (p1[1] + p2[1]) / 2
    start = math.atan2(p1[1] - cy, p1[0] - cx)
    delta = math.atan2(p2[1] - cy, p2[0] - cx) - start
    if sweep and delta < 0:
        delta += 2 * math.pi
    if not sweep and delta > 0:
        delta -= 2 * math.pi
    return (cx, cy), r, start, delta


def sample_piece(piece, step):
    """Points along a path piece at most `step` apart, ends included."""
    if piece[0] == "L":
        (ax, ay), (bx, by) = piece[1], piece[2]
        n = max(1, math.ceil(math.dist(piece[1], piece[2]) / step))
        return [(ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n + 1)]
    _, _, (cx, cy), r, start, delta, _ = piece
    n = max(1, math.ceil(r * abs(delta) / step))
    return [(cx + r * math.cos(start + delta * i / n), cy + r * math.sin(start + delta * i / n))
            for i in range(n + 1)]


def piece_length(piece):
    if piece[0] == "L":
        return math.dist(piece[1], piece[2])
    return piece[3] * abs(piece[5])


def black_strokes(root, step=None):
    """Each black stroke's vertices, or with a step its points at most that far apart."""
    shapes = []
    for group in root.iter(SVG + "g"):
        if group.get("stroke") != "#000000":
            continue
        for child in group:
            if child.tag == SVG + "path" and step is not None:
                points = [p for piece in path_pieces(child.get("d"))
                          for p in sample_piece(piece, step)]
            elif child.tag == SVG + "path":
                points = path_points(child.get("d"))
            elif child.tag in (SVG + "polyline", SVG + "polygon"):
                pairs = child.get("points").split()
                points = [tuple(float(v) for v in p.split(",")) for p in pairs]
            else:
                continue
            shapes.append([apply(matrix_of(group), x, y) for x, y in points])
    return shapes


SHAPES = {SVG + "path", SVG + "polyline", SVG + "polygon", SVG + "line", SVG + "rect",
          SVG + "ellipse", SVG + "circle"}


def stroke_colours(root):
    """Colours of the strokes that draw something."""
    colours = set()
    for group in root.iter(SVG + "g"):
        stroke = group.get("stroke")
        if stroke not in (None, "none") and any(child.tag in SHAPES for child in group):
            colours.add(stroke)
    return colours


def page_sizes_mm(pdf):
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "9999", pdf], capture_output=True,
                          text=True, check=True).stdout
    sizes = re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", info)
    return [(round(float(w) * MM_PER_INCH / 72, 1), round(float(h) * MM_PER_INCH / 72, 1))
            for w, h in sizes]


def render(pdf, page, dpi, crop=None):
    """The page, or the crop (x, y, width, height in pixels), as grey levels without
    anti-aliasing, so that each colour keeps one exact level: black 0, the test square's grey
    200. Returns (width, height, pixels)."""
    area = []
    if crop:
        area = ["-x", str(crop[0]), "-y", str(crop[1]), "-W", str(crop[2]), "-H", str(crop[3])]
    pgm = subprocess.run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", str(dpi), "-gray",
                          "-aa", "no", "-aaVector", "no", *area, pdf], capture_output=True,
                         check=True).stdout
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", pgm)
    width, height = int(header.group(1)), int(header.group(2))
    return width, height, pgm[header.end():]


def extent_of_colour(image, level):
    """The width and height in pixels of the box around every pixel of the grey level."""
    left, top, right, bottom = box_of_colour(image, level)
    return right - left + 1, bottom - top + 1


def ink_extent_mm(pdf):
    """Width and height of the black ink on a large one-page PDF: found roughly on a coarse
    rendering, then each edge read from a fine rendering of a narrow strip around it."""
    coarse, fine = 50, 400
    left, top, right, bottom = box_of_colour(render(pdf, 1, coarse), 0)
    k = fine // coarse
    pad = 2 * k  # two coarse pixels either side of the rough edge
    x0, y0, x1, y1 = left * k - pad, top * k - pad, (right + 1) * k + pad, (bottom + 1) * k + pad
    strips = {
        "left": (x0, y0, 2 * pad, y1 - y0),
        "right": (x1 - 2 * pad, y0, 2 * pad, y1 - y0),
        "top": (x0, y0, x1 - x0, 2 * pad),
        "bottom": (x0, y1 - 2 * pad, x1 - x0, 2 * pad),
    }
    edge = {}
    for side, crop in strips.items():
        l, t, r, b = box_of_colour(render(pdf, 1, fine, crop), 0)
        edge[side] = {"left": crop[0] + l, "right": crop[0] + r + 1,
                      "top": crop[1] + t, "bottom": crop[1] + b + 1}[side]
    return ((edge["right"] - edge["left"]) * MM_PER_INCH / fine,
            (edge["bottom"] - edge["top"]) * MM_PER_INCH / fine)


def box_of_colour(image, level):
    """The box (left, top, right, bottom), in pixels, inclusive, around every pixel of the level."""
    width, height, pixels = image
    mark = bytes([level])
    left, right, top, bottom = width, -1, None, None
    for row in range(height):
        line = pixels[row * width:(row + 1) * width]
        first = line.find(mark)
        if first < 0:
            continue
        top = row if top is None else top
        bottom = row
        left = min(left, first)
        right = max(right, line.rfind(mark))
    assert top is not None, f"no pixel of level {level}"
    return left, top, right, bottom


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
