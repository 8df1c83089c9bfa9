#!/usr/bin/python3
"""The 1:1 template and the shop tables of `kvel-razv elbow` and `kvel-razv offset`.

The PDF read by poppler (pdfinfo, pdftotext): the fitting's caption over every page, each distinct
piece on the overview with its role and count, A4 sheets tiled, one page on --paper fit, the
marking table's pages. The marking table's CSV read by Python's csv module against the closed
form: on a piece opened at φ0, division k of n (n a multiple of 4, at least 16, the divisions at
most 50 mm apart) lies at x = 2π·rn·k/n and φ = φ0 + 360°·k/n, where a gore's edges lie
(R + rn·cos φ)·tan(θ/2) either side of its middle line, an end piece's joint that far plus its
collar above its square end, a straight's end M above it; within 0.05 mm (the table gives 0.1 mm).
The bend table refused by name for every fitting, the marking table for a rectangular elbow,
nothing written; a template of too many sheets refused by name. Named and random elbows and
offsets.

Usage: check_fitting_template.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3."""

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fitting_cases  # noqa: E402

KVEL_RAZV = None
ROLES = {"end": "Торцевая часть", "gore": "Звено", "straight": "Прямой участок",
         "cheek": "Боковина", "throat": "Горловина", "heel": "Спинка"}


def run(command, args):
    return subprocess.run([KVEL_RAZV, command] + args, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8")))


def pages_text(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          text=True, check=True).stdout
    return text.split("\f")[:-1]


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


class TemplateTest(unittest.TestCase):
    def check_template(self, command, args):
        with tempfile.TemporaryDirectory() as folder:
            pdf = os.path.join(folder, "fitting.pdf")
            fitting = fitting_cases.run(KVEL_RAZV, command, args, pdf=pdf)
            caption = run(command, args).stdout.splitlines()[0]
            pages = pages_text(pdf)
            self.assertEqual(len(pages), page_count(pdf))
            self.assertGreaterEqual(len(pages), 2)
            for page in pages:
                # A sheet's heading is cut short where the page's own words need its room.
                self.assertIn(caption[:40], " ".join(page.split()))
            overview = " ".join(pages[0].split())
            for piece in fitting["pieces"]:
                self.assertIn(f"{ROLES[piece['role']]} ×{piece['count']}", overview)
            self.assertIn("Листов:", overview)
            marking = fitting["inputs"]["shape"] == "round"
            self.assertEqual(any("Таблица разметки частей" in p for p in pages), marking)
            fit = os.path.join(folder, "fit.pdf")
            fitting_cases.run(KVEL_RAZV, command, args + ["--paper", "fit"], pdf=fit)
            self.assertEqual(page_count(fit), 1)

    def check_marking(self, command, args):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, "fitting.marking.csv")
            fitting = fitting_cases.run(KVEL_RAZV, command, args + ["--csv-style", "comma"],
                                        **{"marking-table": table})
            with open(table, encoding="utf-8-sig", newline="") as f:
                rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["часть", "деление", "φ °", "x мм", "вниз мм", "вверх мм",
                                   "длина мм"])
        inputs = fitting["inputs"]
        rn = fitting["neutral_diameter"] / 2
        R = inputs["radius"]
        t = math.tan(math.radians(fitting["gore_angle"]) / 2)
        width = 2 * math.pi * rn
        by_piece = {}
        for row in rows[1:]:
            by_piece.setdefault(row[0], []).append(row)
        self.assertEqual(len(by_piece), len(fitting["pieces"]))
        for i, piece in enumerate(fitting["pieces"]):
            name = f"{i + 1}. {ROLES[piece['role']]} ×{piece['count']}"
            lines = by_piece.get(name, [])
            n = len(lines) - 1
            self.assertEqual([int(r[1]) for r in lines], list(range(n + 1)), name)
            self.assertEqual(n % 4, 0)
            self.assertGreaterEqual(n, 16)
            self.assertLessEqual(width / n, 50 + 1e-9)
            for row in lines:
                k = int(row[1])
                phi = (piece["seam_angle"] + 360 * k / n) % 360
                joint = (R + rn * math.cos(math.radians(phi))) * t
                below, above = {"gore": (joint, joint), "end": (0, piece["collar"] + joint),
                                "straight": (0, piece["collar"])}[piece["role"]]
                self.assertAlmostEqual(float(row[2]), phi, delta=0.006)
                self.assertAlmostEqual(float(row[3]), width * k / n, delta=0.051)
                self.assertAlmostEqual(float(row[4]), below, delta=0.051)
                self.assertAlmostEqual(float(row[5]), above, delta=0.051)
                self.assertAlmostEqual(float(row[6]), below + above, delta=0.101)

    def test_named(self):
        for name, args in fitting_cases.NAMED:
            with self.subTest(name=name):
                self.check_template("elbow", args)
                if "rect" not in args:
                    self.check_marking("elbow", args)
        for name, args in fitting_cases.NAMED_OFFSETS:
            with self.subTest(name=name):
                self.check_template("offset", args)
                self.check_marking("offset", args)

    def test_random_marking_tables(self):
        rng = random.Random(3805)
        for case in range(10):
            args = fitting_cases.random_elbow(rng)
            if "rect" in args:
                continue
            with self.subTest(case=case, args=" ".join(args)):
                self.check_marking("elbow", args)
        for case in range(5):
            args = fitting_cases.random_offset(rng)
            with self.subTest(case=case, args=" ".join(args)):
                self.check_marking("offset", args)

    def test_tables_that_do_not_apply_are_refused_by_name(self):
        rect = ["--shape", "rect", "--W", "400", "--B", "300", "--radius", "400"]
        for command, args, option in (("elbow", [], "--bend-table"),
                                      ("elbow", rect, "--bend-table"),
                                      ("offset", fitting_cases.NAMED_OFFSETS[0][1], "--bend-table"),
                                      ("elbow", rect, "--marking-table")):
            with self.subTest(command=command, args=args, option=option):
                with tempfile.TemporaryDirectory() as folder:
                    target = os.path.join(folder, "table.csv")
                    pdf = os.path.join(folder, "fitting.pdf")
                    done = run(command, args + [option, target, "--pdf", pdf])
                    self.assertEqual(done.returncode, 1)
                    self.assertIn(option + ": ", done.stderr)
                    self.assertEqual(os.listdir(folder), [])

    def test_a_template_of_too_many_sheets_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            pdf = os.path.join(folder, "big.pdf")
            done = run("elbow", ["--D", "2000", "--radius", "3000", "--pieces", "3", "--pdf", pdf])
            self.assertEqual(done.returncode, 1)
            self.assertIn("--many-sheets", done.stderr)
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    KVEL_RAZV = sys.argv.pop(1)
    unittest.main()
