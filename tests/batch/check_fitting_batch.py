#!/usr/bin/env python3
"""Orders of fittings through `kvel-razv batch`: rows of transitions, elbows and offsets (round and
rectangular) in one order, with DXF files and nesting.

Each fitting row's DXF is the one `kvel-razv elbow` or `offset` writes for the same fields, byte for
byte, and its cutting outlines, read by ezdxf, match the pieces' cuts in the command's JSON; its line
of results.csv gives the pieces, parts, area and mass of every piece times its count; the nesting
holds every part of every piece count × quantity times (nest.csv and the sheets' DXF read by
ezdxf), each labelled with its row and its piece's role, on sheets of its S and material. Bad
fitting names and fields are refused naming their row and column; random orders of every kind.

Usage: check_fitting_batch.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import collections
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
import ezdxf.path

KVEL_RAZV = None
ENV = dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8"))

# The columns the orders below use: name, quantity, fitting, the transitions' and the fittings'.
HEADER = ["name", "quantity", "fitting", "S", "material", "H", "Dv", "L1", "L2", "shape", "D", "W",
          "B", "reference", "angle", "radius", "pieces", "straight_a", "straight_b", "seam",
          "alternate", "seam_allowance", "joint_allowance", "offset", "length"]
TRANSITION_COLUMNS = {"H", "Dv", "L1", "L2"}


def order_text(rows, separator=";"):
    text = io.StringIO()
    writer = csv.writer(text, delimiter=separator, lineterminator="\r\n")
    writer.writerow(HEADER)
    for row in rows:
        writer.writerow([row.get(column, "") for column in HEADER])
    return text.getvalue()


def run_batch(folder, rows, *options):
    path = os.path.join(folder, "order.csv")
    with open(path, "w", encoding="utf-8") as f:
        f.write(order_text(rows))
    out = os.path.join(folder, "out")
    done = subprocess.run([KVEL_RAZV, "batch", path, "--out", out] + list(options),
                          capture_output=True, text=True, env=ENV)
    return done, out


def results(out):
    with open(os.path.join(out, "results.csv"), encoding="utf-8-sig") as f:
        return list(csv.DictReader(f, delimiter=";"))


def command_args(row):
    """The elbow's or offset's command line for the row's fields."""
    args = []
    for column in HEADER[3:]:
        value = row.get(column, "")
        if value == "" or column in TRANSITION_COLUMNS:
            continue
        option = "--" + column.replace("_", "-")
        if column == "alternate":
            if value == "1":
                args.append(option)
        else:
            args += [option, value.replace(",", ".")]
    return [row["fitting"].lower()] + args


def fitting_json(row):
    done = subprocess.run([KVEL_RAZV] + command_args(row) + ["--json"], capture_output=True,
                          text=True, env=ENV)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def number(cell):
    return float(cell.replace(",", "."))


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return max(xs) - min(xs), max(ys) - min(ys)


def outline_area(points):
    return abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))) / 2


def dxf_cuts(path):
    """Each cutting outline of the file as points, its arcs flattened within a micrometre."""
    doc = ezdxf.readfile(path)
    return [[(v.x, v.y) for v in ezdxf.path.make_path(polyline).flattening(0.001)]
            for polyline in doc.modelspace().query('POLYLINE[layer=="CUT"]')]


def part_tags(fitting):
    """What nest.csv's piece column holds for one fitting: each part's role and its number among
    the fitting's pieces of that role."""
    of_role = collections.Counter()
    for piece in fitting["pieces"]:
        of_role[piece["role"]] += piece["count"]
    numbered = collections.Counter()
    tags = []
    for piece in fitting["pieces"]:
        role = piece["role"]
        for _ in range(piece["count"]):
            numbered[role] += 1
            of = f" {numbered[role]}/{of_role[role]}" if of_role[role] > 1 else ""
            tags += [role.upper() + of] * len(piece["pattern"]["parts"])
    return tags


MIXED = [
    {"name": "t-rect-round", "quantity": "2", "S": "0,7", "H": "250", "Dv": "200", "L1": "400",
     "L2": "300"},
    {"name": "e-round", "fitting": "elbow", "quantity": "1", "S": "0,7", "D": "300", "radius": "450",
     "angle": "90", "pieces": "5"},
    {"name": "e-round-alt", "fitting": "elbow", "quantity": "2", "S": "0,5", "D": "250",
     "radius": "400", "angle": "60", "pieces": "4", "seam": "side", "alternate": "1",
     "straight_a": "40", "seam_allowance": "8/4", "joint_allowance": "6"},
    {"name": "e-rect", "fitting": "Elbow", "quantity": "3", "S": "1", "material": "aluminium",
     "shape": "rect", "W": "400", "B": "300", "radius": "400", "angle": "90",
     "seam_allowance": "12/6"},
    {"name": "o-round", "fitting": "offset", "S": "0,7", "D": "200", "radius": "300",
     "pieces": "4", "offset": "300", "length": "600"},
    {"name": "o-rect", "fitting": "offset", "quantity": "2", "S": "0,7", "shape": "rect",
     "W": "300", "B": "200", "radius": "300", "offset": "250", "angle": "30"},
]


class OrderChecks(unittest.TestCase):
    """Runs an order with DXF and nesting and reads every file back."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kvel-fittings-")
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def check_order(self, rows, nest_seconds="3"):
        done, out = run_batch(self.root, rows, "--dxf", "--nest", "2500x1250", "--nest-seconds",
                              nest_seconds)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = results(out)
        self.assertEqual([line["name"] for line in lines[:-1]], [row["name"] for row in rows])
        nest_rows = collections.defaultdict(list)
        with open(os.path.join(out, "nest", "nest.csv"), encoding="utf-8-sig") as f:
            for copy in csv.DictReader(f, delimiter=";"):
                nest_rows[int(copy["row"])].append(copy)
        copies = 0
        for index, (row, line) in enumerate(zip(rows, lines), start=1):
            quantity = int(row.get("quantity") or 1)
            with self.subTest(row=row["name"]):
                self.assertEqual(line["status"], "ok", line["message"])
                placed = nest_rows[index]
                self.assertTrue(all(p["sheet"] for p in placed))
                S = number(row["S"])
                self.assertTrue(all(number(p["S"]) == S for p in placed))
                self.assertTrue(all(p["material"] == (row.get("material") or "steel")
                                    for p in placed))
                if row.get("fitting", "").lower() in ("", "transition"):
                    self.assertEqual(line["fitting"], "transition")
                    self.assertEqual(len(placed), int(line["parts"]) * quantity)
                    copies += len(placed)
                    continue
                fitting = fitting_json(row)
                self.check_fitting_row(row, line, fitting, out)
                # Every part of every piece, count × quantity times, each named by its piece.
                tags = part_tags(fitting)
                self.assertEqual(collections.Counter(p["piece"] for p in placed),
                                 collections.Counter(tags * quantity))
                # Each part of one fitting is one outline: no tag names two.
                self.assertEqual(len(set(tags)), len(tags))
                self.assertEqual(len(placed), len(tags) * quantity)
                copies += len(placed)
        self.check_sheets(out, copies)
        return lines

    def check_fitting_row(self, row, line, fitting, out):
        self.assertEqual(line["fitting"], fitting["fitting"])
        pieces = fitting["pieces"]
        self.assertEqual(int(line["pieces"]), sum(p["count"] for p in pieces))
        self.assertEqual(int(line["parts"]),
                         sum(p["count"] * len(p["pattern"]["parts"]) for p in pieces))
        area = sum(p["count"] * p["pattern"]["area"] for p in pieces)
        self.assertAlmostEqual(number(line["area"]), area, delta=0.5)
        cut_area = sum(p["count"] * part["cut_area"] for p in pieces for part in p["pattern"]["parts"])
        self.assertAlmostEqual(number(line["cut_area"]), cut_area, delta=0.5)
        # Steel of 7850 kg/m³: the pieces' areas by S.
        S = fitting["inputs"]["S"]
        self.assertAlmostEqual(number(line["mass_steel"]), area * 1e-6 * S * 1e-3 * 7850,
                               delta=0.0015)
        for column in ("width", "height", "divisions", "folds_over"):
            self.assertEqual(line[column], "")
        # The row's DXF is the command's, and its cuts the JSON's pieces' cuts.
        self.assertEqual(line["files"], row["name"] + ".dxf")
        path = os.path.join(out, row["name"] + ".dxf")
        command = os.path.join(self.root, "command.dxf")
        done = subprocess.run([KVEL_RAZV] + command_args(row) + ["--dxf", command],
                              capture_output=True, text=True, env=ENV)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(path, "rb") as a, open(command, "rb") as b:
            self.assertEqual(a.read(), b.read())
        # The drawing may turn a piece a quarter turn: its sides are compared either way round.
        expected = sorted((sorted(bounds(part["cut"])), outline_area(part["cut"]), part["cut"])
                          for p in pieces for part in p["pattern"]["parts"])
        drawn = [(sorted(bounds(cut)), outline_area(cut)) for cut in dxf_cuts(path)]
        # A strip of gores adds its own outline and its joints' cut lines after the pieces.
        if not fitting.get("strip"):
            self.assertEqual(len(drawn), len(expected))
        for (w, h), a, points in expected:
            perimeter = sum(math.dist(p, q) for p, q in zip(points, points[1:] + points[:1]))
            found = [(dw, dh) for (dw, dh), da in drawn
                     if abs(dw - w) < 0.05 and abs(dh - h) < 0.05 and abs(da - a) < 0.05 * perimeter]
            self.assertTrue(found, f"no cut of {w:.2f} × {h:.2f} mm and {a:.0f} mm² in {path}")

    def check_sheets(self, out, copies):
        """The sheets' DXF hold one cutting outline per copy, each copy's label naming its row."""
        folder = os.path.join(out, "nest")
        outlines = 0
        for name in sorted(os.listdir(folder)):
            if not (name.startswith("sheet-") and name.endswith(".dxf")):
                continue
            doc = ezdxf.readfile(os.path.join(folder, name))
            outlines += sum(1 for p in doc.modelspace().query('POLYLINE[layer=="CUT"]')
                            if p.is_closed)
        self.assertEqual(outlines, copies)



class MixedOrder(OrderChecks):
    def test_mixed_order(self):
        lines = self.check_order(MIXED)
        total = lines[-1]
        self.assertEqual(total["status"], "total")
        quantities = sum(int(row.get("quantity") or 1) for row in MIXED)
        self.assertEqual(int(total["quantity"]), quantities)
        self.assertEqual(int(total["parts"]),
                         sum(int(line["parts"]) * int(line["quantity"]) for line in lines[:-1]))
        # The rectangular elbow's aluminium: its own gauge, its masses in it.
        rect = lines[3]
        self.assertEqual(rect["material"], "aluminium")
        self.assertAlmostEqual(number(rect["mass"]), number(rect["mass_aluminium"]))

    def test_a_row_without_a_name_is_named_after_its_fitting(self):
        row = dict(MIXED[1], name="")
        done, out = run_batch(self.root, [row], "--dxf")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(results(out)[0]["files"], "elbow_D300_A90_R450_N5_S0.7.dxf")


BAD = [
    # name, the row's cells over a valid round elbow, the column named
    ("no such fitting", {"fitting": "колено"}, "fitting"),
    ("no radius", {"radius": ""}, "radius"),
    ("radius not a number", {"radius": "4five0"}, "radius"),
    ("radius inside the pipe", {"radius": "100"}, "radius"),
    ("no pieces", {"pieces": ""}, "pieces"),
    ("too many pieces", {"pieces": "500"}, "pieces"),
    ("angle too large", {"angle": "200"}, "angle"),
    ("a transition's height", {"H": "250"}, "H"),
    ("a switch neither 1 nor 0", {"alternate": "maybe"}, "alternate"),
    ("a rectangle's side on a round elbow", {"W": "400"}, "W"),
    ("gores on a rectangular elbow", {"shape": "rect", "W": "400", "B": "300", "D": ""}, "pieces"),
    ("no such shape", {"shape": "oval"}, "shape"),
    ("an offset's run on an elbow", {"length": "600"}, "length"),
    ("an offset without its offset", {"fitting": "offset", "length": "600", "angle": ""}, "offset"),
    ("an offset without run or angle", {"fitting": "offset", "offset": "300", "angle": ""},
     "length"),
    ("an offset's run and angle", {"fitting": "offset", "offset": "300", "length": "600"},
     "length"),
    ("an offset's run too short", {"fitting": "offset", "offset": "300", "length": "400",
                                   "angle": ""}, "length"),
    ("a rectangular offset's throat folding", {"fitting": "offset", "shape": "rect", "W": "400",
                                               "B": "300", "D": "", "pieces": "",
                                               "radius": "150", "offset": "300",
                                               "length": "900", "angle": ""}, "radius"),
    ("a bad material", {"material": "wood"}, "material"),
]


class BadCells(unittest.TestCase):
    def test_bad_fitting_cells_are_refused_by_row_and_column(self):
        good = {"fitting": "elbow", "S": "0,7", "D": "300", "radius": "450", "angle": "90",
                "pieces": "5"}
        rows = [dict(good, name="good")]
        for k, (name, cells, _) in enumerate(BAD):
            rows.append(dict(good, name=f"bad{k}", **cells))
        with tempfile.TemporaryDirectory() as folder:
            done, out = run_batch(folder, rows, "--dxf")
            self.assertEqual(done.returncode, 1, done.stderr)
            lines = results(out)
            self.assertEqual(lines[0]["status"], "ok", lines[0]["message"])
            for k, ((name, _, column), line) in enumerate(zip(BAD, lines[1:]), start=2):
                with self.subTest(name):
                    self.assertEqual(line["status"], "error")
                    self.assertTrue(line["message"].startswith(f"строка {k}, столбец «{column}»: "),
                                    line["message"])
                    self.assertNotIn("--", line["message"])
                    self.assertFalse(os.path.exists(os.path.join(out, f"bad{k - 2}.dxf")))

    def test_a_fitting_column_on_a_transition_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            done, out = run_batch(folder, [dict(MIXED[0], radius="400")])
            self.assertEqual(done.returncode, 1)
            self.assertTrue(results(out)[0]["message"].startswith("radius: "))

    def test_an_unknown_column_names_the_fittings_columns(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "order.csv")
            with open(path, "w") as f:
                f.write("name;fitting;radius;gores\r\nx;elbow;400;5\r\n")
            done = subprocess.run([KVEL_RAZV, "batch", path, "--out", folder], capture_output=True,
                                  text=True, env=ENV)
            self.assertEqual(done.returncode, 2)
            self.assertIn("«gores»", done.stderr)
            self.assertIn("radius", done.stderr)


def random_row(rng, k):
    kind = rng.choice(["transition", "elbow", "offset"])
    row = {"name": f"r{k}", "quantity": str(rng.randint(1, 3)),
           "S": rng.choice(["0,5", "0,7", "1"]), "material": rng.choice(["", "steel", "copper"])}
    if kind == "transition":
        row.update({"fitting": rng.choice(["", "transition"]), "H": f"{rng.uniform(200, 500):.1f}",
                    "Dv": f"{rng.uniform(150, 300):.1f}", "L1": f"{rng.uniform(350, 600):.1f}",
                    "L2": f"{rng.uniform(300, 500):.1f}"})
        return row
    row["fitting"] = kind
    rect = rng.random() < 0.5
    if rect:
        W = rng.uniform(100, 500)
        R = W / 2 * rng.uniform(1.2, 2.5)
        row.update({"shape": "rect", "W": f"{W:.1f}", "B": f"{rng.uniform(100, 500):.1f}"})
    else:
        D = rng.uniform(100, 400)
        R = D / 2 * rng.uniform(1.3, 3)
        row.update({"D": f"{D:.1f}", "pieces": str(rng.randint(2, 5)),
                    "seam": rng.choice(["", "heel", "side", "throat"]),
                    "alternate": rng.choice(["", "0", "1"])})
        if rng.random() < 0.4:
            row["joint_allowance"] = f"{rng.uniform(0, 8):.1f}"
    row["radius"] = f"{R:.1f}"
    row["reference"] = rng.choice(["", "neutral", "inside", "outside"])
    if rng.random() < 0.4:
        row["seam_allowance"] = f"{rng.uniform(0, 10):.1f}/{rng.uniform(0, 6):.1f}"
    if rng.random() < 0.3:
        row["straight_a"] = f"{rng.uniform(0, 80):.1f}"
        row["straight_b"] = f"{rng.uniform(0, 80):.1f}"
    if kind == "elbow":
        row["angle"] = f"{rng.uniform(15, 180 if rect else 120):.1f}"
    else:
        O = rng.uniform(50, 3 * R)
        smallest = math.sqrt(O * (4 * R - O)) if O <= 2 * R else 2 * R
        row["offset"] = f"{O:.1f}"
        if rng.random() < 0.5:
            row["length"] = f"{smallest * rng.uniform(1.05, 2.5):.1f}"
        else:
            # Elbows of a larger angle than touching ones would offset more than O; a small
            # angle would need a long straight.
            most = math.degrees(math.acos(1 - O / (2 * R))) if O < 2 * R else 90
            row["angle"] = f"{rng.uniform(min(20, most / 2), most - 0.1):.1f}"
    return row


class RandomOrders(OrderChecks):
    def test_random_orders(self):
        rng = random.Random(3838)
        for order in range(3):
            # The order's decimal commas, as a spreadsheet of «;» writes them.
            rows = [{column: cell.replace(".", ",") if column != "name" else cell
                     for column, cell in random_row(rng, k).items()} for k in range(8)]
            with self.subTest(order=order, rows=order_text(rows)):
                self.check_order(rows, nest_seconds="2")


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
