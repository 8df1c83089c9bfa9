#!/usr/bin/env python3
# End-to-end runs of `kvel-razv batch --nest`: the sheets read back with ezdxf and measured with
# shapely (no two parts closer than the gap, each inside the margin, each congruent to a part of its
# row's own DXF file), the tables read with Python's CSV reader, the sheet count held to a shelf
# packing of the parts' smallest rectangles that this test does itself. Run with Debian's
# /usr/bin/python3 (python3-ezdxf, python3-shapely).
import csv
import math
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from random import Random
from xml.etree import ElementTree

import ezdxf
from ezdxf import path as ezpath
from shapely.geometry import Polygon, box
from shapely.strtree import STRtree

KVEL_RAZV = sys.argv.pop(1)

# Fine enough that a fitted arc's flattening is far below the checks' tolerance.
FLATTENING = 0.005
TOLERANCE = 0.02  # mm

ORDER_HEADER = ["name", "S", "H", "Dv", "L1", "L2", "offset_x", "offset_y", "seams",
                "seam_allowance", "round_allowance", "quantity"]
# The README's order: ventilation transitions in four parts with lock seams and a collar, a plain
# initial piece, an offset piece in two parts.
ORDER = [
    ["vent-600", "1", "300", "400", "600", "300", "", "", "x-,y-,x+,y+", "25/7", "10", "3"],
    ["initial", "0.5", "300", "500", "160", "200", "", "", "", "", "", "2"],
    ["offset", "1", "250", "350", "400", "300", "40", "-30", "x+,x-", "25/7", "10", "2"],
]


def cut_polygons(dxf_path):
    """The closed CUT polylines of a DXF file, bulges flattened, as shapely polygons."""
    document = ezdxf.readfile(dxf_path)
    polygons = []
    for entity in document.modelspace().query("POLYLINE LWPOLYLINE"):
        if entity.dxf.layer != "CUT":
            continue
        points = [(v.x, v.y) for v in ezpath.make_path(entity).flattening(FLATTENING)]
        # The flattening ends on the first point again, to the last bits of its arithmetic: the
        # polygon closes itself, and a sliver of 1e-13 mm would read as a self-intersection.
        if len(points) > 1 and math.dist(points[0], points[-1]) < 1e-6:
            points.pop()
        polygons.append(Polygon(points))
    return polygons


def signature(polygon):
    """What a rigid motion, turned over or not, keeps: area, perimeter, smallest rectangle."""
    rectangle = polygon.minimum_rotated_rectangle.exterior.coords
    sides = sorted(math.dist(rectangle[i], rectangle[i + 1]) for i in range(2))
    return polygon.area, polygon.length, sides[0], sides[1]


def same_shape(a, b):
    return (abs(a[0] - b[0]) <= 1e-4 * a[0] + 1 and abs(a[1] - b[1]) <= 0.05
            and abs(a[2] - b[2]) <= 0.05 and abs(a[3] - b[3]) <= 0.05)


def gauge_of(header, row):
    """A row's thickness and material, steel when the order does not say."""
    thickness = float(row[header.index("S")].replace(",", "."))
    material = row[header.index("material")].strip() if "material" in header else ""
    return thickness, material or "steel"


INKSCAPE = "{http://www.inkscape.org/namespaces/inkscape}"
SVG = "{http://www.w3.org/2000/svg}"


def svg_layer(root, name):
    """The paths of an SVG file's layer."""
    for group in root.iter(SVG + "g"):
        if group.get(INKSCAPE + "label") == name:
            return list(group.iter(SVG + "path"))
    return []


def crop_lines(dxf_path):
    """The LINEs of a DXF file's CROP layer, as pairs of end points."""
    document = ezdxf.readfile(dxf_path)
    return [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
            for e in document.modelspace().query("LINE") if e.dxf.layer == "CROP"]


def shelf_sheets(rectangles, width, height, gap, margin):
    """Sheets a shelf packing takes: each part's smallest rectangle, long side along the sheet,
    tallest first, shelves filled left to right."""
    room_w, room_h = width - 2 * margin, height - 2 * margin
    placed = []
    for a, b in rectangles:
        w, h = max(a, b), min(a, b)
        if w > room_w:
            w, h = h, w
        placed.append((w, h))
    placed.sort(key=lambda r: -r[1])
    sheets, shelf_y, shelf_h, x = 1, 0.0, 0.0, 0.0
    for w, h in placed:
        if x > 0 and x + w > room_w:
            shelf_y, x, shelf_h = shelf_y + shelf_h + gap, 0.0, 0.0
        if shelf_y + h > room_h:
            sheets, shelf_y, x, shelf_h = sheets + 1, 0.0, 0.0, 0.0
        x += w + gap
        shelf_h = max(shelf_h, h)
    return sheets


def near_pairs(polygons, gap):
    """Each pair of polygons whose boxes come within the gap, with their distance: an R-tree of the
    boxes finds them among thousands."""
    tree = STRtree(polygons)
    index = {id(p): i for i, p in enumerate(polygons)}
    pairs = []
    for i, polygon in enumerate(polygons):
        minx, miny, maxx, maxy = polygon.bounds
        for other in tree.query(box(minx - gap, miny - gap, maxx + gap, maxy + gap)):
            j = index[id(other)]
            if j > i:
                pairs.append((i, j, polygon.distance(other)))
    return pairs


def grid_sheets(copies, a, b, width, height, gap, margin):
    """Sheets a grid of one a × b rectangle takes, either way round, the same on every sheet."""
    room_w, room_h = width - 2 * margin, height - 2 * margin
    per_sheet = max(math.floor((room_w + gap) / (w + gap)) * math.floor((room_h + gap) / (h + gap))
                    for w, h in ((a, b), (b, a)))
    return math.ceil(copies / per_sheet)


def write_order(folder, rows, header=ORDER_HEADER):
    path = os.path.join(folder, "order.csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f).writerows([header] + rows)
    return path


class NestCommand(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kvel-nest-")
        self.root = self.folder.name
        self.out = os.path.join(self.root, "out")

    def tearDown(self):
        self.folder.cleanup()

    def run_batch(self, rows, *options, header=ORDER_HEADER):
        order = write_order(self.root, rows, header)
        # The search may use all its time; the rules checked here hold whenever it stops.
        if "--nest" in options and "--nest-seconds" not in options:
            options += ("--nest-seconds", "2")
        return subprocess.run([KVEL_RAZV, "batch", order, "--out", self.out, *options],
                              capture_output=True, text=True)

    def read_csv(self, name):
        with open(os.path.join(self.out, "nest", name), newline="", encoding="utf-8") as f:
            return list(csv.DictReader(f))

    def check_nesting(self, rows, sizes, gap, margin, header=ORDER_HEADER, shelves=True):
        """Checks the nesting of the rows, every gauge on sheets of its own: `sizes` maps a gauge
        (S, material) to its sheet's width and height, or is one (width, height) for all."""
        column = {name: header.index(name) for name in header}
        name_at = column["name"]
        quantities = {str(i + 1): int(row[column["quantity"]] or 1) if "quantity" in column
                      else 1 for i, row in enumerate(rows)}
        gauges = {str(i + 1): gauge_of(header, row) for i, row in enumerate(rows)}
        size_of = sizes if isinstance(sizes, dict) else {g: sizes for g in gauges.values()}
        # Each row's parts as its own DXF draws them.
        parts = {str(i + 1): [signature(p) for p in
                              cut_polygons(os.path.join(self.out, row[name_at] + ".dxf"))]
                 for i, row in enumerate(rows)}
        placements = self.read_csv("nest.csv")
        expected = {(r, str(p + 1), str(c + 1)) for r in parts
                    for p in range(len(parts[r])) for c in range(quantities[r])}
        self.assertEqual(len(placements), len(expected))
        self.assertEqual({(p["row"], p["part"], p["copy"]) for p in placements}, expected)
        for p in placements:
            self.assertEqual((float(p["S"]), p["material"]), gauges[p["row"]])

        sheets = self.read_csv("sheets.csv")
        used = [s for s in sheets if s["sheet"].isdigit()]
        self.assertEqual([int(s["sheet"]) for s in used], list(range(1, len(used) + 1)))
        self.assertEqual(len(used), max(int(p["sheet"]) for p in placements if p["sheet"]))
        area_of = {}
        rectangles_of = {}
        for k, s in enumerate(used):
            gauge = (float(s["S"]), s["material"])
            width, height = size_of[gauge]
            self.assertEqual((float(s["width"]), float(s["height"])), (width, height))
            name = "sheet-%s-S%s-%s.dxf" % (s["sheet"], s["S"].replace(",", "."), s["material"])
            polygons = cut_polygons(os.path.join(self.out, "nest", name))
            on_sheet = [p for p in placements if p["sheet"] == s["sheet"]]
            self.assertTrue(all(gauges[p["row"]] == gauge for p in on_sheet), name)
            self.assertEqual(len(polygons), len(on_sheet))
            self.assertEqual(int(s["parts"]), len(on_sheet))
            along_x = width >= height
            length = width if along_x else height
            reach = 0.0
            for polygon in polygons:
                self.assertTrue(polygon.is_valid)
                minx, miny, maxx, maxy = polygon.bounds
                self.assertGreaterEqual(minx, margin - TOLERANCE)
                self.assertGreaterEqual(miny, margin - TOLERANCE)
                self.assertLessEqual(maxx, width - margin + TOLERANCE)
                self.assertLessEqual(maxy, height - margin + TOLERANCE)
                reach = max(reach, maxx if along_x else maxy)
                # Congruent to some part of some row (which row the label says; the shape is what
                # matters to the cutter).
                shape = signature(polygon)
                self.assertTrue(any(same_shape(shape, part) for r in parts for part in parts[r]),
                                shape)
                rectangles_of.setdefault(gauge, []).append(shape[2:])
            for i, j, distance in near_pairs(polygons, gap):
                self.assertGreaterEqual(distance, gap - TOLERANCE,
                                        "sheet %s, parts %d and %d" % (s["sheet"], i, j))
            sheet_area = sum(p.area for p in polygons)
            area_of[gauge] = area_of.get(gauge, 0.0) + sheet_area
            self.assertAlmostEqual(float(s["use"]), 100 * sheet_area / (width * height), delta=0.1)
            # The used length reaches the farthest part and the margin beyond it; a gauge's last
            # sheet is cropped there, every other sheet used whole.
            last = k + 1 == len(used) or (float(used[k + 1]["S"]), used[k + 1]["material"]) != gauge
            used_length = float(s["used_length"])
            crops = crop_lines(os.path.join(self.out, "nest", name))
            if last:
                self.assertAlmostEqual(used_length, min(length, reach + margin), delta=0.06)
                if used_length < length:
                    self.assertEqual(len(crops), 1, name)
                    (x0, y0), (x1, y1) = crops[0]
                    self.assertAlmostEqual(x0 if along_x else y0, used_length, delta=0.06)
                    self.assertAlmostEqual(x1 if along_x else y1, used_length, delta=0.06)
            else:
                self.assertEqual(used_length, length)
                self.assertEqual(crops, [])
        totals = [s for s in sheets if s["sheet"] == "total"]
        self.assertEqual(len(totals), len(area_of) + 1)
        for total in totals[:-1]:
            gauge = (float(total["S"]), total["material"])
            width, height = size_of[gauge]
            if int(total["unplaced"]) == 0:  # else the bound counts copies on no sheet
                self.assertEqual(int(total["lower_bound"]),
                                 math.ceil(area_of[gauge] / (width * height) - 1e-9))
            on_gauge = [s for s in used if (float(s["S"]), s["material"]) == gauge]
            if shelves:
                self.assertLessEqual(len(on_gauge), shelf_sheets(rectangles_of[gauge], width,
                                                                 height, gap, margin))
        self.assertEqual(totals[-1]["S"], "")
        self.assertEqual(int(totals[-1]["lower_bound"]),
                         sum(int(t["lower_bound"]) for t in totals[:-1]))
        return len(used)

    def test_order_nested_with_gap_margin_and_every_copy_once(self):
        result = self.run_batch(ORDER, "--dxf", "--nest", "2500x1250")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("раскладка: листов", result.stderr)
        self.check_nesting(ORDER, (2500, 1250), 10, 10)

    def test_turned_over_and_other_steps_keep_the_rules(self):
        result = self.run_batch(ORDER, "--dxf", "--svg", "--nest", "2000x1500", "--gap", "4,5",
                                "--margin", "0", "--flip", "--angles", "45")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.check_nesting(ORDER, (2000, 1500), 4.5, 0)
        placements = self.read_csv("nest.csv")
        self.assertTrue(all(p["turned_over"] in ("true", "false") for p in placements))
        svgs = [f for f in os.listdir(os.path.join(self.out, "nest")) if f.endswith(".svg")]
        self.assertEqual(len(svgs), len(set(p["sheet"] for p in placements)))

    def test_thousands_of_copies_in_a_tenth_of_a_second_keep_gap_and_margin(self):
        # The search stops at once; the quick placer, or the rows of rectangles that compete with
        # it, lays nearly all of the 2300 parts.
        rows = [["small", "0.5", "100", "150", "160", "120", "", "", "", "", "", "1500"],
                ["vent", "1", "300", "400", "600", "300", "", "", "x-,y-,x+,y+", "25/7", "10",
                 "200"]]
        result = self.run_batch(rows, "--dxf", "--nest", "3000x1500", "--gap", "12",
                                "--margin", "30", "--nest-seconds", "0,1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.check_nesting(rows, (3000, 1500), 12, 30, shelves=False)

    def test_many_equal_parts_take_no_more_sheets_than_rows_of_their_rectangles(self):
        cases = [  # rows; whether a grid of the one part's rectangles bounds it (shelves always)
            ("one small part", [["small", "0.5", "100", "150", "160", "120", "", "", "", "", "",
                                 "300"]], True),
            ("one piece in four parts", [["vent", "1", "300", "400", "600", "300", "", "",
                                          "x-,y-,x+,y+", "25/7", "10", "40"]], False),
        ]
        for number, (name, rows, grid) in enumerate(cases):
            with self.subTest(name):
                self.out = os.path.join(self.root, "out%d" % number)
                result = self.run_batch(rows, "--dxf", "--nest", "3000x1500", "--nest-seconds",
                                        "10")
                self.assertEqual(result.returncode, 0, result.stderr)
                sheets = self.check_nesting(rows, (3000, 1500), 10, 10)
                if grid:
                    part = cut_polygons(os.path.join(self.out, rows[0][0] + ".dxf"))[0]
                    a, b = signature(part)[2:]
                    self.assertLessEqual(sheets, grid_sheets(300, a, b, 3000, 1500, 10, 10))

    def test_random_orders_of_every_kind_on_sheets_barely_large_enough(self):
        header = ["name", "S", "H", "Dv", "L1", "L2", "offset_x", "offset_y", "corner_radius",
                  "flat", "lower", "lower_D", "upper", "upper_L1", "upper_L2", "tilt_x",
                  "tilt_y", "seams", "seam_allowance", "rect_allowance", "round_allowance",
                  "quantity"]
        random = Random(int(os.environ.get("KVEL_RANDOM_SEED", "20240614")))
        seams = ["x-", "x+,x-", "y+,y-", "x-,y-,x+,y+"]
        nested = 0
        for case in range(4):
            rows = []
            for i in range(random.randint(1, 4)):
                L1, L2 = random.uniform(150, 700), random.uniform(150, 500)
                round_lower = random.random() < 0.2
                rect_upper = random.random() < 0.2
                rows.append([
                    "p%d" % i, "%.2f" % random.uniform(0.5, 2), "%.1f" % random.uniform(80, 500),
                    "%.1f" % random.uniform(150, 600), "%.1f" % L1, "%.1f" % L2,
                    "%.1f" % random.uniform(-L1 / 5, L1 / 5) if random.random() < 0.5 else "",
                    "%.1f" % random.uniform(-L2 / 5, L2 / 5) if random.random() < 0.5 else "",
                    "%.1f" % random.uniform(0, min(L1, L2) / 3) if random.random() < 0.2 else "",
                    "%.1f" % random.uniform(0, 200) if random.random() < 0.15 else "",
                    "round" if round_lower else "", "%.1f" % random.uniform(150, 500)
                    if round_lower else "",
                    "rect" if rect_upper else "",
                    "%.1f" % random.uniform(150, 500) if rect_upper else "",
                    "%.1f" % random.uniform(150, 500) if rect_upper else "",
                    "%.1f" % random.uniform(-15, 15) if random.random() < 0.2 else "",
                    "%.1f" % random.uniform(-15, 15) if random.random() < 0.2 else "",
                    random.choice(seams),
                    "%.0f/%.0f" % (random.uniform(0, 25), random.uniform(0, 10))
                    if random.random() < 0.6 else "",
                    "%.0f" % random.uniform(0, 15) if random.random() < 0.3 else "",
                    "%.0f" % random.uniform(0, 15) if random.random() < 0.4 else "",
                    str(random.randint(1, 15))])
            # The parts as built, to size the sheet: a margin and 0.2 mm beyond the largest long
            # and short sides of their smallest rectangles.
            result = self.run_batch(rows, "--dxf", header=header)
            built = [row for row in rows
                     if os.path.exists(os.path.join(self.out, row[0] + ".dxf"))]
            if not built:
                continue
            sides = [sorted(signature(p)[2:]) for row in built
                     for p in cut_polygons(os.path.join(self.out, row[0] + ".dxf"))]
            gap, margin = random.choice(["0", "4,5", "10"]), random.choice(["0", "7", "25"])
            gap_mm, margin_mm = float(gap.replace(",", ".")), float(margin)
            width = max(s[1] for s in sides) + 2 * margin_mm + 0.2
            height = max(s[0] for s in sides) + 2 * margin_mm + 0.2
            step = random.choice(["90", "45", "360"])
            options = ["--dxf", "--nest", "%.2fx%.2f" % (width, height), "--gap", gap,
                       "--margin", margin, "--angles", step, "--nest-seconds", "0.1"]
            if random.random() < 0.3:
                options.append("--flip")
            with self.subTest(case=case, options=options):
                shutil.rmtree(self.out)
                result = self.run_batch(built, *options, header=header)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.check_nesting(built, (round(width, 2), round(height, 2)), gap_mm, margin_mm,
                                   header=header, shelves=False)
                nested += 1
        self.assertGreater(nested, 2)

    def write_stock(self, rows, separator=","):
        path = os.path.join(self.root, "stock.csv")
        with open(path, "w", newline="", encoding="utf-8") as f:
            csv.writer(f, delimiter=separator).writerows(rows)
        return path

    def test_random_gauges_and_materials_each_on_sheets_of_their_own_stock(self):
        header = ["name", "S", "material", "H", "Dv", "L1", "L2", "offset_x", "lower", "lower_D",
                  "seams", "seam_allowance", "round_allowance", "quantity"]
        random = Random(int(os.environ.get("KVEL_RANDOM_SEED", "20270104")))
        materials = ["", "steel", "aluminium", "copper"]
        seams = ["x-", "x+,x-", "x-,y-,x+,y+"]
        for case in range(3):
            rows = []
            for i in range(random.randint(3, 6)):
                L1, L2 = random.uniform(150, 500), random.uniform(150, 400)
                round_lower = random.random() < 0.25
                rows.append([
                    "g%d" % i, random.choice(["0.5", "1", "1.5"]), random.choice(materials),
                    "%.1f" % random.uniform(100, 400), "%.1f" % random.uniform(150, 450),
                    "%.1f" % L1, "%.1f" % L2,
                    "%.1f" % random.uniform(-L1 / 6, L1 / 6) if random.random() < 0.4 else "",
                    "round" if round_lower else "",
                    "%.1f" % random.uniform(150, 400) if round_lower else "",
                    random.choice(seams),
                    "%.0f/%.0f" % (random.uniform(0, 20), random.uniform(0, 8))
                    if random.random() < 0.5 else "",
                    "%.0f" % random.uniform(0, 12) if random.random() < 0.4 else "",
                    str(random.randint(1, 6))])
            # The rows that build (a random piece may break a rule).
            self.run_batch(rows, "--dxf", header=header)
            rows = [row for row in rows if os.path.exists(os.path.join(self.out, row[0] + ".dxf"))]
            if not rows:
                continue
            gauges = sorted({gauge_of(header, row) for row in rows})
            # Some gauges have sheets of their own, the rest take the --nest sheet.
            own = {g: (random.choice([2000, 2500, 3000]), random.choice([1000, 1250, 1500]))
                   for g in gauges if random.random() < 0.6}
            stock = [["S", "material", "width", "height", "count"]] + [
                ["%g" % g[0], g[1], w, h, ""] for g, (w, h) in own.items()]
            if not own:
                stock.append(["7", "copper", 1000, 1000, "3"])  # a gauge the order does not have
            sizes = {g: own.get(g, (2500, 1250)) for g in gauges}
            with self.subTest(case=case, rows=rows, stock=stock):
                if os.path.exists(self.out):
                    shutil.rmtree(self.out)
                result = self.run_batch(rows, "--dxf", "--nest", "2500x1250", "--stock",
                                        self.write_stock(stock), "--nest-seconds", "2",
                                        header=header)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.check_nesting(rows, sizes, 10, 10, header=header)
                # The summary: the whole order, then a line per gauge with its sheets and use.
                lines = result.stderr.splitlines()
                summary = [l for l in lines if l.startswith("  S ")]
                self.assertEqual(len(summary), len(gauges), result.stderr)
                with open(os.path.join(self.out, "results.csv"), newline="",
                          encoding="utf-8") as f:
                    results = list(csv.DictReader(f))
                for row, result_row in zip(rows, results):
                    material = gauge_of(header, row)[1]
                    if "material" in result_row:
                        self.assertEqual(result_row["material"], material)
                        self.assertEqual(result_row["mass"], result_row["mass_" + material])
                    else:
                        self.assertEqual(material, "steel")

    def test_stock_that_runs_out_names_what_is_left_unplaced(self):
        rows = [ORDER[0][:11] + ["6"], ORDER[1]]
        stock = self.write_stock([["S", "material", "width", "height", "count"],
                                  ["1", "steel", "1700", "800", "2"]])
        result = self.run_batch(rows, "--dxf", "--nest", "2500x1250", "--stock", stock,
                                "--nest-seconds", "3")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("не хватило листов", result.stderr)
        self.assertIn("«vent-600» (строка 1), часть", result.stderr)
        placements = self.read_csv("nest.csv")
        unplaced = [p for p in placements if p["sheet"] == ""]
        self.assertTrue(unplaced)
        self.assertTrue(all(p["row"] == "1" for p in unplaced))
        sheets = self.read_csv("sheets.csv")
        steel_1 = [s for s in sheets if s["sheet"].isdigit() and s["S"] == "1"]
        self.assertEqual(len(steel_1), 2)
        total = next(s for s in sheets if s["sheet"] == "total" and s["S"] == "1")
        self.assertEqual(int(total["unplaced"]), len(unplaced))
        self.check_nesting(rows, {(1.0, "steel"): (1700, 800), (0.5, "steel"): (2500, 1250)},
                           10, 10)

    def test_semicolon_stock_with_decimal_commas_alone_serves_the_order(self):
        stock = self.write_stock([["S", "material", "width", "height", "count"],
                                  ["1", "", "2000,5", "1250", ""],
                                  ["0,5", "steel", "1800", "900,5", ""]], separator=";")
        result = self.run_batch(ORDER, "--dxf", "--stock", stock)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.check_nesting(ORDER, {(1.0, "steel"): (2000.5, 1250), (0.5, "steel"): (1800, 900.5)},
                           10, 10)

    def test_gauge_without_sheets_is_named_and_nothing_nested(self):
        stock = self.write_stock([["S", "width", "height"], ["1", "2500", "1250"]])
        result = self.run_batch(ORDER, "--dxf", "--stock", stock)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("для листа S 0.5 мм, сталь", result.stderr)
        self.assertIn("«initial», строка 2", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "nest")))

    def test_bad_stock_files_are_refused_naming_the_file_row_and_column(self):
        header = ["S", "material", "width", "height", "count"]
        cases = [  # the rows after the header (or the whole table), and what the message names
            ([["1", "steel", "abc", "1250", ""]], "строка 1, столбец «width»: «abc» не является"),
            ([["1", "steel", "2500", "1250", ""], ["1", "tin", "2500", "1250", ""]],
             "строка 2, столбец «material»: «tin» — нет такого материала"),
            ([["1", "steel", "2500", "1250", "-1"]], "строка 1, столбец «count»"),
            ([["1", "steel", "2500", "1250", "2.5"]], "строка 1, столбец «count»"),
            ([["0", "steel", "2500", "1250", ""]], "строка 1, столбец «S»"),
            ([["1", "steel", "2500", "", ""]], "строка 1, столбец «height»: нет значения"),
            ([["1", "steel", "15", "2500", ""]], "строка 1: отступ от края 10 мм не оставляет"),
            ([["1", "", "2500", "1250", ""], ["1", "steel", "3000", "1500", ""]],
             "строка 2: листы S 1 мм, сталь уже заданы в строке 1"),
            ([["S", "width", "depth"], ["1", "2", "3"]], "неизвестный столбец «depth»"),
            ([["S", "width"], ["1", "2"]], "нет столбца «height»"),
            ([["S", "width", "height"]], "в файле нет ни одного листа"),
        ]
        for rows, named in cases:
            with self.subTest(rows=rows):
                table = rows if rows[0][0] == "S" else [header] + rows
                stock = self.write_stock(table)
                result = self.run_batch(ORDER, "--stock", stock)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("--stock: файл «%s»" % stock, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.out, "results.csv")))
        result = self.run_batch(ORDER, "--stock", os.path.join(self.root, "missing.csv"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("нет такого файла", result.stderr)

    def test_every_label_lies_inside_its_part(self):
        # Small plain pieces whose long names cannot fit, and large ones whose names can.
        header = ["name", "S", "H", "Dv", "L1", "L2", "quantity"]
        rows = [["a piece with a name far too long for its small part", "1", "60", "60", "40",
                 "40", "12"],
                ["big", "1", "300", "500", "600", "400", "2"]]
        result = self.run_batch(rows, "--dxf", "--svg", "--nest", "2500x1250", header=header)
        self.assertEqual(result.returncode, 0, result.stderr)
        numbered = 0
        for name in os.listdir(os.path.join(self.out, "nest")):
            if not name.endswith(".svg"):
                continue
            root = ElementTree.parse(os.path.join(self.out, "nest", name)).getroot()
            # The sheet's lower left corner in the picture's frame (y down), to bring the DXF's
            # outlines, their arcs flattened, into it.
            corners = [float(v) for v in re.findall(r"[-\d.e+]+",
                                                    svg_layer(root, "SHEET")[0].get("d"))]
            left, bottom = min(corners[0::2]), max(corners[1::2])
            sheet = box(left, min(corners[1::2]), max(corners[0::2]), bottom)
            cuts = [Polygon([(left + x, bottom - y) for x, y in cut.exterior.coords])
                    for cut in cut_polygons(os.path.join(self.out, "nest", name[:-4] + ".dxf"))]
            inside = 0
            for text in svg_layer(root, "TEXT"):
                # The box of every point of the glyphs' path, control points included: no
                # smaller than the letters.
                values = [float(v) for v in re.findall(r"[-\d.e+]+", text.get("d"))]
                xs, ys = values[0::2], values[1::2]
                letters = box(min(xs), min(ys), max(xs), max(ys))
                if not sheet.contains(letters):
                    continue  # the heading and the legend under the sheet
                inside += 1
                self.assertTrue(any(cut.contains(letters) for cut in cuts), (name, letters))
            self.assertEqual(inside, len(cuts), name)
            legend = [t for t in svg_layer(root, "TEXT")]
            numbered += len(legend) - inside - 1
        # The small parts are numbered and the numbers explained under their sheets.
        self.assertGreater(numbered, 0)

    def test_part_larger_than_the_sheet_nests_nothing_and_keeps_the_batch(self):
        result = self.run_batch(ORDER, "--dxf", "--nest", "1000x600")
        self.assertEqual(result.returncode, 1)
        self.assertIn("не помещается на лист", result.stderr)
        # The plain initial piece is the part that is too wide.
        self.assertIn("«initial» (строка 2) размером 1172.8 × 536.7 мм", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "nest")))
        self.assertTrue(os.path.exists(os.path.join(self.out, "vent-600.dxf")))
        self.assertTrue(os.path.exists(os.path.join(self.out, "results.csv")))

    def test_wrong_nesting_options_are_usage_errors(self):
        cases = [  # the options, and the option the message must name
            (["--nest", "2500"], "--nest"),
            (["--nest", "2500x0"], "--nest"),
            (["--nest", "2500x1250", "--margin", "700"], "--margin"),
            (["--nest", "2500x1250", "--gap", "-1"], "--gap"),
            (["--nest", "2500x1250", "--angles", "0"], "--angles"),
            (["--nest", "2500x1250", "--nest-seconds", "1e9"], "--nest-seconds"),
            (["--gap", "5"], "--gap"),
            (["--flip"], "--flip"),
        ]
        for options, named in cases:
            with self.subTest(options=options):
                result = self.run_batch(ORDER, *options)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.out, "results.csv")))

    def test_sheet_with_a_sign_or_spaces_refused_by_nest_though_general_takes_it(self):
        # One reader for every typed size: what general's --sheet takes, --nest takes, and what
        # one refuses the other refuses.
        for text, taken in [("+2500x1250", True), (" 2500 x 1250 ", True), ("2,5e3x1250", True),
                            ("2500x+1250.", True), ("2500x1250mm", False), ("infx1250", False),
                            ("2500x", False)]:
            with self.subTest(text=text):
                general = subprocess.run([KVEL_RAZV, "general", "--sheet", text],
                                         capture_output=True, text=True)
                self.assertEqual(general.returncode == 0, taken, general.stderr)
                result = self.run_batch(ORDER, "--dxf", "--nest", text)
                self.assertEqual(result.returncode, 0 if taken else 2, result.stderr)
                if taken:
                    self.check_nesting(ORDER, (2500, 1250), 10, 10)
                else:
                    self.assertIn("--nest", result.stderr)

    def test_quantity_that_is_not_a_whole_number_fails_its_row_only(self):
        rows = [ORDER[1][:11] + ["2.5"], ["second"] + ORDER[1][1:11] + ["10001"],
                ["third"] + ORDER[1][1:11] + [""]]
        result = self.run_batch(rows, "--nest", "2500x1250")
        self.assertEqual(result.returncode, 1)
        with open(os.path.join(self.out, "results.csv"), newline="", encoding="utf-8") as f:
            results = list(csv.DictReader(f))
        self.assertEqual([r["status"] for r in results], ["error", "error", "ok", "total"])
        self.assertEqual(results[-1]["quantity"], "1")
        self.assertIn("quantity", results[0]["message"])
        self.assertEqual(len(self.read_csv("nest.csv")), 1)

    def test_folder_that_takes_no_file_leaves_no_half_nesting(self):
        os.makedirs(os.path.join(self.out, "nest"))
        os.chmod(os.path.join(self.out, "nest"), stat.S_IRUSR | stat.S_IXUSR)
        try:
            if os.access(os.path.join(self.out, "nest"), os.W_OK):
                self.skipTest("root writes into a read-only folder")
            result = self.run_batch(ORDER, "--nest", "2500x1250")
            self.assertEqual(result.returncode, 1)
            self.assertIn("раскладка не записана", result.stderr)
            self.assertEqual(os.listdir(os.path.join(self.out, "nest")), [])
        finally:
            os.chmod(os.path.join(self.out, "nest"), stat.S_IRWXU)

    def test_refused_part_names_the_sheet_it_needs_and_that_sheet_takes_it(self):
        result = self.run_batch(ORDER, "--dxf", "--nest", "1000x600", "--margin", "15")
        self.assertEqual(result.returncode, 1)
        # 1172.8 × 536.7 mm, a margin each side and the curves' 0.05 mm allowance each side.
        self.assertIn("ей нужен лист не меньше 1203 × 566.8 мм", result.stderr)
        result = self.run_batch(ORDER, "--dxf", "--nest", "1203x566.8", "--margin", "15")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.check_nesting(ORDER, (1203, 566.8), 10, 15, shelves=False)

    def test_unwritable_out_is_refused_before_any_row(self):
        os.makedirs(self.out)
        os.chmod(self.out, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP |
                 stat.S_IROTH | stat.S_IXOTH)
        try:
            if os.getuid() == 0:
                # The superuser writes into any folder: the command runs as the user nobody.
                os.chmod(self.root, 0o755)
                order = write_order(self.root, ORDER)
                os.chmod(order, 0o644)
                result = subprocess.run(
                    ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", KVEL_RAZV,
                     "batch", order, "--out", self.out, "--dxf", "--nest", "2500x1250"],
                    capture_output=True, text=True)
            else:
                result = self.run_batch(ORDER, "--dxf", "--nest", "2500x1250")
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertIn("не удается использовать папку", result.stderr)
            self.assertIn("нет прав на запись", result.stderr)
            self.assertNotIn("раскладка", result.stderr)
        finally:
            os.chmod(self.out, stat.S_IRWXU)

    def test_a_run_leaves_only_the_nesting_files_it_wrote(self):
        nest = os.path.join(self.out, "nest")
        def sheets():
            """The sheet files' names without their extension: sheet-N-S1-steel."""
            return ["sheet-%s-S%s-%s" % (s["sheet"], s["S"].replace(",", "."), s["material"])
                    for s in self.read_csv("sheets.csv") if s["sheet"].isdigit()]

        # Many small sheets with their SVG drawings, then fewer large ones without.
        result = self.run_batch(ORDER, "--dxf", "--svg", "--nest", "1300x700")
        self.assertEqual(result.returncode, 0, result.stderr)
        small = sheets()
        self.assertIn(small[-1] + ".svg", os.listdir(nest))
        with open(os.path.join(nest, "notes.txt"), "w", encoding="utf-8") as f:
            f.write("the shop's own file\n")
        result = self.run_batch(ORDER, "--dxf", "--nest", "2500x1250")
        self.assertEqual(result.returncode, 0, result.stderr)
        large = sheets()
        self.assertLess(len(large), len(small))
        self.assertEqual(sorted(os.listdir(nest)),
                         sorted(["nest.csv", "notes.txt", "sheets.csv"] +
                                [s + ".dxf" for s in large]))
        # A refused nesting, and a run without nesting, leave no sheet of an earlier one.
        result = self.run_batch(ORDER, "--dxf", "--nest", "1000x600")
        self.assertEqual(result.returncode, 1)
        self.assertIn("файлы прошлой раскладки", result.stderr)
        self.assertEqual(os.listdir(nest), ["notes.txt"])
        os.remove(os.path.join(nest, "notes.txt"))
        self.assertEqual(self.run_batch(ORDER, "--nest", "2500x1250").returncode, 0)
        self.assertEqual(self.run_batch(ORDER, "--dxf").returncode, 0)
        self.assertFalse(os.path.exists(nest))

    def test_interrupt_stops_the_nesting_and_writes_none_of_it(self):
        rows = [[f"p{i}", "1", "300", str(300 + 7 * i), str(400 + 11 * i), str(300 + 5 * i), "",
                 "", "x-,y-,x+,y+", "25/7", "10", "40"] for i in range(5)]
        order = write_order(self.root, rows)
        process = subprocess.Popen([KVEL_RAZV, "batch", order, "--out", self.out, "--nest",
                                    "3000x1500", "--nest-seconds", "120"],
                                   stderr=subprocess.PIPE, text=True)
        # The rows take well under a second; the nesting of 800 parts far longer.
        time.sleep(3)
        self.assertIsNone(process.poll(), "the nesting ended before it could be stopped")
        process.send_signal(signal.SIGINT)
        _, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 1, err)
        self.assertIn("раскладка прервана", err)
        self.assertFalse(os.path.exists(os.path.join(self.out, "nest")))


if __name__ == "__main__":
    unittest.main()
