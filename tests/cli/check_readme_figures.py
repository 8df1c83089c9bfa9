#!/usr/bin/python3
"""The README's figures as the program prints them: its examples that run in a moment are run
again and every figure it quotes from them is compared with what `kvel-razv general` prints now
(the worked example's lines, the branches' three summaries, the two bend tables, the fans' sums, the largest bend angle's choices
and refusal, the STEP table's area × S and its volumes within the tolerance it states).

Usage: check_readme_figures.py KVEL_RAZV README."""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

KVEL_RAZV = None
README = None

INITIAL = []
VENTILATION = ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300"]


def general(args):
    run = subprocess.run([KVEL_RAZV, "general", *args], capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise AssertionError(run.stderr)
    return run


def readme_text():
    with open(README, encoding="utf-8") as f:
        return f.read()


def section(text, start, end):
    """The text from the first line holding `start` to the next holding `end`."""
    begin = text.index(start)
    return text[begin:text.index(end, begin + len(start))]


def markdown_rows(text):
    """The cells of every table row that starts with a number."""
    rows = []
    for line in text.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if line.startswith("|") and cells[0].isdigit():
            rows.append(cells)
    return rows


def number(text):
    return float(text.replace("−", "-").replace(",", ""))


class ReadmeFigures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.readme = readme_text()

    def test_the_worked_examples_lines_are_what_it_prints(self):
        text = section(self.readme, "**Worked example.**", "A part cut as another")
        command = re.search(r"```\n(build/cli/kvel-razv general .*?)\n```", text, re.S).group(1)
        args = command.replace("\\\n", " ").split()[2:]
        # Its files are not needed for its lines: the summary is the same without them.
        for option in ("--dxf", "--svg", "--pdf", "--paper"):
            at = args.index(option)
            del args[at:at + 2]
        printed = general(args).stdout.splitlines()
        quoted = re.findall(r"```\n(Швы:.*?)\n```", text, re.S)[0].splitlines()
        self.assertEqual(printed[-len(quoted):], quoted)
        # The lines before them, as the text gives them.
        said = re.search(r"the first seam: ([\d.]+) × ([\d.]+) mm, ([\d.]+) m²,\s+(\d+) divisions",
                         text)
        self.assertIsNotNone(said)
        self.assertIn(f"Ширина развертки: {said.group(1)} мм", printed)
        self.assertIn(f"Высота развертки: {said.group(2)} мм", printed)
        self.assertIn(f"Площадь развертки: {said.group(3)} кв. м", printed)
        self.assertIn(f"Делений на четверть: {said.group(4)} (выбрано для точности 0.05 мм)",
                      printed)

    def test_the_branches_worked_examples_are_what_it_prints(self):
        """Each quoted summary of the branches' section is what `kvel-razv branch` prints for the
        command the section's text gives it: the tee, the lateral on its main, the offset tee."""
        text = section(self.readme, "## Branches: `kvel-razv branch`", "## Tables for the shop")
        quoted = re.findall(r"```\n(Врезка Ø.*?)\n```", text, re.S)
        self.assertEqual(len(quoted), 3)
        examples = [["--D", "150", "--main-D", "300", "--length", "300", "--S", "0.7"],
                    ["--D", "200", "--main-D", "400", "--angle", "45", "--length", "500", "--S",
                     "0.7", "--main-length", "1200"],
                    ["--D", "150", "--main-D", "300", "--length", "300", "--offset", "60", "--S",
                     "0.7"]]
        for args, lines in zip(examples, quoted):
            with self.subTest(args=args):
                self.assertIn(" ".join(args[:6]), text)
                run = subprocess.run([KVEL_RAZV, "branch", *args], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.splitlines(), lines.splitlines())

    def check_bend_table(self, text, args, fan_sum):
        quoted = markdown_rows(text)
        self.assertEqual(len(quoted), 10)
        table = general(args + ["--bend-table", "-", "--csv-style", "comma"]).stdout
        rows = list(csv.reader(io.StringIO(table.lstrip("\ufeff"))))[1:]
        for cells, row in zip(quoted, rows):
            with self.subTest(bend=cells[0]):
                self.assertEqual(int(cells[0]), int(row[1]))
                self.assertEqual(number(cells[1]), float(row[2]))
                self.assertEqual(number(cells[2].rstrip("°")), float(row[3]))
                ends = re.findall(r"\((−?[\d.]+), (−?[\d.]+)\)", cells[3] + cells[4])
                self.assertEqual([(number(x), number(y)) for x, y in ends],
                                 [(float(row[4]), float(row[5])), (float(row[6]), float(row[7]))])
                self.assertEqual(row[8], "вверх")
        angles = [row["angle"] for row in json.loads(general(args + ["--json"]).stdout)["bend_table"]]
        self.assertEqual(f"{sum(angles[:5]):.2f}", fan_sum)

    def test_the_bend_tables_and_their_fans_are_what_it_prints(self):
        initial = section(self.readme, "The bend table of the window's initial piece",
                          "The common ventilation piece")
        fan = re.search(r"Each fan's five bends add up to ([\d.]+)°", initial).group(1)
        self.check_bend_table(initial, INITIAL, fan)
        ventilation = section(self.readme, "The common ventilation piece", "## Ready to cut")
        fan = re.search(r"each fan adds up to ([\d.]+)°", ventilation).group(1)
        self.check_bend_table(ventilation, VENTILATION, fan)
        chosen = re.search(r"With `--max-bend-angle (\d+)` it takes (\d+) bend lines per\s+quarter "
                           r"\(the largest angle ([\d.]+)°\)", ventilation)
        self.assertIsNotNone(chosen)
        most, bends, largest = chosen.groups()
        self.assertEqual(general(VENTILATION + ["--max-bend-angle", most]).stdout.splitlines()[-1],
                         f"Линий гиба на четверть: {bends} (выбрано для угла гиба не больше "
                         f"{most}°; наибольший {largest}°)")

    def test_the_largest_bend_angles_summary_and_refusal_are_what_it_prints(self):
        text = section(self.readme, "- `--max-bend-angle DEG`", "- The tiled PDF template")
        flat = " ".join(text.split())
        summary = re.search(r"initial piece with `--max-bend-angle (\d+)`: «(.*?)»", flat)
        self.assertIsNotNone(summary, "the summary's example names its piece")
        self.assertEqual(general(["--max-bend-angle", summary.group(1)]).stdout.splitlines()[-1],
                         summary.group(2))
        refusal = re.search(r"`max_bend_angle: (при (\d+) делениях.*?больше ([\d.]+)°)`", flat)
        self.assertIsNotNone(refusal)
        run = general(["--divisions", refusal.group(2), "--max-bend-angle", refusal.group(3)])
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.strip(), "--max-bend-angle: " + refusal.group(1))

    def test_the_step_tables_areas_and_volumes_hold(self):
        import gmsh
        text = section(self.readme, "| Piece (`kvel-razv general`) | faces |",
                       "The boxes are gmsh's")
        claim = re.search(r"\(in fact within ([\d.]+) %\)", self.readme)
        self.assertIsNotNone(claim, "the README states how close the volumes are")
        tolerance = float(claim.group(1)) / 100
        pieces = {"initial": [],
                  "S 1, H 300, 600 × 300 into Ø400, offset 50, −30":
                      VENTILATION + ["--offset-x", "50", "--offset-y", "-30"]}
        rows = [line.split("|")[1:-1] for line in text.splitlines()[2:] if line.startswith("|")]
        self.assertEqual(len(rows), len(pieces))
        with tempfile.TemporaryDirectory() as folder:
            for cells, args in zip(rows, pieces.values()):
                with self.subTest(piece=cells[0].strip()):
                    step = os.path.join(folder, "piece.step")
                    pattern = json.loads(general(args + ["--json", "--step", step]).stdout)
                    area_s = pattern["area"] * pattern["inputs"]["S"]
                    quoted_volume = number(cells[4].replace("mm³", ""))
                    self.assertEqual(number(cells[5].replace("mm³", "")), round(area_s, 1))
                    gmsh.initialize(["-noenv"])
                    try:
                        gmsh.option.setNumber("General.Terminal", 0)
                        gmsh.model.occ.importShapes(step)
                        gmsh.model.occ.synchronize()
                        volume = sum(gmsh.model.occ.getMass(3, tag)
                                     for _, tag in gmsh.model.getEntities(3))
                    finally:
                        gmsh.finalize()
                    self.assertLessEqual(abs(volume - area_s), tolerance * area_s)
                    self.assertLessEqual(abs(quoted_volume - area_s), tolerance * area_s)


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    README = os.path.abspath(sys.argv.pop(1))
    unittest.main()
