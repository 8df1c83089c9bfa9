#!/usr/bin/python3
"""A right cone's sector in every file of `kvel-razv general`, against the closed form: the JSON's
`cone_sector`, the figures, the first page of the PDF template and the marking table give the
neutral sector's radii, angle and chord; the DXF, read by ezdxf, draws each part's two edges as one
arc each of those radii, the angles adding up to the sector's; both developed edges are π·D long.

Usage: check_cone_sector.py KVEL_RAZV [-v]. Run with Debian's /usr/bin/python3 (python3-ezdxf)."""

import csv
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

import ezdxf

KVEL_RAZV = None

# Name, options: cones narrowing and widening upwards, low and tall, whole and in parts, with and
# without the classic mode's neutral-layer rule.
CONES = [
    ("Ø400 → Ø200, H 300, S 1", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "400",
                                 "--Dv", "200"]),
    ("widening upwards", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "200", "--Dv",
                          "400"]),
    ("low and wide, neutral sizes", ["--S", "2", "--H", "60", "--lower", "round", "--lower-D",
                                     "1200", "--Dv", "900", "--round-reference", "neutral"]),
    ("in two parts", ["--S", "1", "--H", "400", "--lower", "round", "--lower-D", "500", "--Dv",
                      "250", "--seams", "x-,x+"]),
    ("in four parts", ["--S", "0.5", "--H", "250", "--lower", "round", "--lower-D", "315", "--Dv",
                       "160", "--seams", "x-,y-,x+,y+"]),
]

SECTOR_LINE = re.compile(r"Сектор по нейтральному слою: R ([\d.]+) мм, r ([\d.]+) мм, "
                         r"угол ([\d.]+)°, хорда ([\d.]+) мм")


def closed_form(pattern):
    """R, r, angle (degrees) and chord of the neutral sector from the ends' neutral diameters."""
    lower = pattern["lower_end"]["D"]
    upper = pattern["upper_end"]["D"]
    H = pattern["inputs"]["H"]
    slant = math.hypot(H, (lower - upper) / 2)
    R = slant * max(lower, upper) / abs(lower - upper)
    r = slant * min(lower, upper) / abs(lower - upper)
    angle = math.pi * max(lower, upper) / R
    return R, r, math.degrees(angle), 2 * R * math.sin(angle / 2)


def arcs_of(polyline):
    """(radius, signed sweep in degrees) of every arc of a closed POLYLINE, in its order."""
    points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in polyline.vertices]
    arcs = []
    for i, (x, y, bulge) in enumerate(points):
        if bulge == 0:
            continue
        nx, ny, _ = points[(i + 1) % len(points)]
        _, _, _, radius = ezdxf.math.bulge_to_arc((x, y), (nx, ny), bulge)
        arcs.append((radius, math.degrees(4 * math.atan(bulge))))
    return arcs


class ConeSector(unittest.TestCase):
    def test_every_file_gives_the_closed_form_sector(self):
        for name, options in CONES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                dxf = os.path.join(folder, "c.dxf")
                pdf = os.path.join(folder, "c.pdf")
                table = os.path.join(folder, "m.csv")
                done = subprocess.run([KVEL_RAZV, "general", *options, "--json", "--dxf", dxf,
                                       "--pdf", pdf, "--marking-table", table],
                                      capture_output=True, text=True, cwd=folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                pattern = json.loads(done.stdout)
                R, r, angle, chord = closed_form(pattern)
                sector = pattern["cone_sector"]
                for key, value in (("R", R), ("r", r), ("angle", angle), ("chord", chord)):
                    self.assertAlmostEqual(sector[key], value, delta=1e-9 * R, msg=key)
                # Both developed edges as long as the ends' neutral circles.
                for edge, end in (("lower_edge_length", "lower_end"),
                                  ("upper_edge_length", "upper_end")):
                    self.assertAlmostEqual(pattern[edge], math.pi * pattern[end]["D"],
                                           delta=1e-6, msg=edge)

                # The DXF: each part one arc of R and one of r (six decimals of bulge and
                # coordinates leave a few ten-thousandths of a millimetre); the sweeps add up.
                cuts = [e for e in ezdxf.readfile(dxf).modelspace()
                        if e.dxftype() == "POLYLINE" and e.dxf.layer == "CUT"]
                self.assertEqual(len(cuts), len(pattern["parts"]))
                sweeps = {"R": 0, "r": 0}
                for cut in cuts:
                    arcs = arcs_of(cut)
                    self.assertEqual(len(arcs), 2, arcs)
                    for radius, sweep in arcs:
                        which = "R" if abs(radius - R) < abs(radius - r) else "r"
                        self.assertAlmostEqual(radius, R if which == "R" else r, delta=2e-3,
                                               msg=f"arc {radius} of {which}")
                        sweeps[which] += abs(sweep)
                for which, total in sweeps.items():
                    self.assertAlmostEqual(total, angle, delta=1e-3, msg=which)
                    length = (R if which == "R" else r) * math.radians(total)
                    diameter = max(pattern["lower_end"]["D"], pattern["upper_end"]["D"]) \
                        if which == "R" else min(pattern["lower_end"]["D"],
                                                 pattern["upper_end"]["D"])
                    self.assertLessEqual(abs(length - math.pi * diameter), 0.01, which)

                # The figures, and the first page of the template, word the same sector.
                figures = subprocess.run([KVEL_RAZV, "general", *options], capture_output=True,
                                         text=True, check=True).stdout
                first_page = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"],
                                            capture_output=True, text=True, check=True).stdout
                for text in (figures, " ".join(first_page.split())):
                    found = SECTOR_LINE.search(text)
                    self.assertIsNotNone(found, text)
                    for got, want in zip(found.groups(), (R, r, angle, chord)):
                        self.assertAlmostEqual(float(got), want, delta=0.006)
                # The figures' edge lines show what the DXF holds: no difference from π·Dn.
                edges = re.findall(r"кромка: [\d.]+ мм; π·Dn = [\d.]+ мм, разница (\S+) мм",
                                   figures)
                self.assertEqual(edges, ["0.00", "0.00"], figures)

                # The marking table: the sector's rows, to 0.1 mm and 0.01°.
                with open(table, encoding="utf-8-sig", newline="") as file:
                    text = file.read()
                # Commas between fields, or semicolons with a decimal comma, as the locale reads.
                rows = list(csv.reader(text.splitlines(),
                                       delimiter=";" if ";" in text.splitlines()[0] else ","))
                found = {row[5]: row[6] for row in rows[1:] if row[4] == "сектор"}
                self.assertEqual(set(found), {"R", "r", "угол °", "хорда"}, rows[:6])
                for key, want in (("R", R), ("r", r), ("угол °", angle), ("хорда", chord)):
                    self.assertAlmostEqual(float(found[key].replace(",", ".")), want,
                                           delta=0.051 if key != "угол °" else 0.0051, msg=key)
                print(f"\n  {name}: R {R:.3f}, r {r:.3f}, angle {angle:.4f}°, chord {chord:.3f}; "
                      f"DXF sweeps {sweeps['R']:.4f}° / {sweeps['r']:.4f}°", file=sys.stderr)

    def test_a_piece_that_is_no_right_cone_has_no_sector(self):
        for options in (["--lower", "round", "--lower-D", "400", "--Dv", "200", "--offset-x", "20"],
                        ["--lower", "round", "--lower-D", "400", "--Dv", "200", "--tilt-x", "5"],
                        ["--lower", "round", "--lower-D", "400", "--Dv", "400"],
                        ["--Dv", "400", "--L1", "400", "--L2", "400"]):
            done = subprocess.run([KVEL_RAZV, "general", *options, "--json"], capture_output=True,
                                  text=True, check=True)
            self.assertIsNone(json.loads(done.stdout)["cone_sector"], options)
            figures = subprocess.run([KVEL_RAZV, "general", *options], capture_output=True,
                                     text=True, check=True).stdout
            self.assertNotIn("Сектор", figures)


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
