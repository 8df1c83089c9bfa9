#!/usr/bin/python3
"""The three exports of `kvel-razv general`, read back by independent readers: ezdxf for the DXF
file, xml.etree for the SVG, poppler's pdfinfo and pdftoppm for the PDF template.

Usage: check_exports.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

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
# whose rectangle reaches outside the circle, and an offset piece.
PIECES = [
    ("concentric", ["--S", "0.5", "--H", "300", "--Dv", "500", "--L1", "160", "--L2", "200"], "A4"),
    ("outside", ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300"], "A3"),
    ("offset", ["--S", "1", "--H", "250", "--Dv", "300", "--L1", "400", "--L2", "250",
                "--offset-x", "60", "--offset-y", "-40"], "a4"),
]

MM_PER_INCH = 25.4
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
                outline = pattern["outline"]
                self.assertEqual(len(vertices), len(outline))
                deviation = max(math.hypot(v.x - p[0], v.y - p[1]) for v, p in zip(vertices, outline))
                self.assertLess(deviation, 0.001)
                self.assertEqual(max(abs(v.z) for v in vertices), 0)
                print(f"\n  {name}: DXF outline of {len(vertices)} points, largest deviation "
                      f"{deviation:.2e} mm", file=sys.stderr)

                bends = list(msp.query('*[layer=="BEND"]'))
                self.assertEqual({e.dxftype() for e in bends}, {"LINE"})
                self.assertEqual(len(bends), len(pattern["bend_lines"]))
                for line, (start, end) in zip(bends, pattern["bend_lines"]):
                    self.assertLess(math.dist(line.dxf.start.vec2, start), 0.001)
                    self.assertLess(math.dist(line.dxf.end.vec2, end), 0.001)
                    self.assertEqual((line.dxf.start.z, line.dxf.end.z), (0, 0))
                self.assertEqual({e.dxf.layer for e in msp.query("TEXT")}, {"TEXT"})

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
                self.assertEqual(len(points), len(outline))
                # One user unit per millimetre, y turned down: the same shape from the first point.
                (x0, y0), (u0, v0) = outline[0], points[0]
                deviation = max(math.hypot((u - u0) - (x - x0), (v - v0) + (y - y0))
                                for (u, v), (x, y) in zip(points, outline))
                self.assertLess(deviation, 0.01)
                xs, ys = [p[0] for p in points], [p[1] for p in points]
                self.assertGreaterEqual(min(xs), 0)
                self.assertGreaterEqual(min(ys), 0)
                self.assertLessEqual(max(xs), view[2])
                self.assertLessEqual(max(ys), view[3])
                self.assertAlmostEqual(max(xs) - min(xs), pattern["width"], delta=0.01)
                self.assertAlmostEqual(max(ys) - min(ys), pattern["height"], delta=0.01)
                print(f"\n  {name}: SVG {width} × {height}, viewBox {root.get('viewBox')}, outline "
                      f"deviation {deviation:.4f} mm", file=sys.stderr)
                self.assertEqual(stroke_colours(root), {"#000000", "#ff0000"})

    # PDF ---------------------------------------------------------------------------------------
    def test_pdf_template_pages_and_test_square(self):
        for name, pattern, files, _, paper in self.pieces:
            with self.subTest(name):
                sizes = page_sizes_mm(files["pdf"])
                self.assertGreaterEqual(len(sizes), 2, "the overview page and at least one sheet")
                upright = PAPER_MM[paper.upper()]
                for size in sizes:
                    self.assertAlmostEqual(min(size), upright[0], delta=0.5)
                    self.assertAlmostEqual(max(size), upright[1], delta=0.5)
                self.assertEqual(len(set(sizes)), 1, "one orientation throughout")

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


def matrix_of(element):
    m = re.fullmatch(r"matrix\(([^)]*)\)", element.get("transform", "matrix(1,0,0,1,0,0)"))
    return [float(v) for v in m.group(1).split(",")]


def apply(matrix, x, y):
    a, b, c, d, e, f = matrix
    return (a * x + c * y + e, b * x + d * y + f)


def path_points(d):
    """The vertices of a path made of M and L commands (closing Z dropped)."""
    points = []
    for command, x, y in re.findall(r"([ML])\s*([-\d.e+]+)[ ,]([-\d.e+]+)", d):
        points.append((float(x), float(y)))
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def black_strokes(root):
    shapes = []
    for group in root.iter(SVG + "g"):
        if group.get("stroke") != "#000000":
            continue
        for child in group:
            if child.tag == SVG + "path":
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
