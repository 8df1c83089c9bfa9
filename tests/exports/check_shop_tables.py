#!/usr/bin/python3
"""The shop tables of `kvel-razv general` (--bend-table, --marking-table) read back with Python's
csv module and held against the JSON of the same piece: every row, rounded as the heading says, in
either CSV style and by default in the locale's; the files written all or none, a named pipe
written into.

Usage: check_shop_tables.py KVEL_RAZV [-v]."""

import csv
import io
import json
import locale
import os
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

KVEL_RAZV = None

PIECES = [
    ("initial", []),
    ("outside", ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300"]),
    ("halves_offset", ["--S", "1", "--H", "250", "--Dv", "300", "--L1", "400", "--L2", "250",
                       "--offset-x", "60", "--seams", "x-,x+"]),
    ("rounded_tilted", ["--S", "1", "--H", "400", "--Dv", "350", "--L1", "600", "--L2", "400",
                        "--corner-radius", "50", "--tilt-x", "20"]),
]

SIDES = {"up": "вверх", "down": "вниз"}


def run(args, cwd):
    return subprocess.run([KVEL_RAZV, "general"] + args, cwd=cwd, capture_output=True, text=True)


# Each style: its separator and decimal mark.
STYLES = {"comma": (",", "."), "semicolon": (";", ",")}


def locale_style():
    """The style a spreadsheet of the environment's locale reads, by the C library's own word."""
    locale.setlocale(locale.LC_ALL, "")
    try:
        return "semicolon" if locale.localeconv()["decimal_point"] == "," else "comma"
    finally:
        locale.setlocale(locale.LC_ALL, "C")


def read_csv(path, style="comma"):
    """The rows, every number cell's decimal mark made a full stop."""
    separator, mark = STYLES[style]
    with open(path, "rb") as f:
        data = f.read()
    # A byte-order mark for spreadsheets, and every line ended by CR LF.
    assert data.startswith(b"\xef\xbb\xbf"), path
    lines = data[3:].split(b"\r\n")
    assert lines[-1] == b"", "the last line ends with CR LF"
    assert all(b"\n" not in line for line in lines), "no line ends without CR"
    other = "." if mark == "," else ","
    rows = list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline=""),
                           delimiter=separator))
    # No number carries the other style's mark: a spreadsheet would read it as text.
    for row in rows[1:]:
        for cell in row:
            assert not (other in cell and cell.lstrip("-").replace(other, "").isdigit()), cell
    return [[cell.replace(mark, ".") if cell.lstrip("-").replace(mark, "").isdigit() else cell
             for cell in row] for row in rows]


class ShopTables(unittest.TestCase):
    def test_tables_carry_every_row_of_the_json_rounded_as_said(self):
        cases = [(name, args, style) for name, args in PIECES
                 for style in (None, "comma", "semicolon")]
        for name, args, style in cases:
            with self.subTest(piece=name, style=style), tempfile.TemporaryDirectory() as folder:
                chosen = ["--csv-style", style] if style else []
                style = style or locale_style()
                result = run(args + ["--json", "--bend-table", "b.csv", "--marking-table", "m.csv"]
                             + chosen, folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                pattern = json.loads(result.stdout)
                bends = read_csv(os.path.join(folder, "b.csv"), style)
                self.assertEqual(bends[0], ["часть", "гиб", "длина мм", "угол °", "x1 мм", "y1 мм",
                                            "x2 мм", "y2 мм", "сторона"])
                expected = [(p + 1, row) for p, part in enumerate(pattern["parts"])
                            for row in part["bend_table"]]
                self.assertEqual(len(bends) - 1, len(expected))
                self.assertGreater(len(expected), 0)
                for cells, (part, row) in zip(bends[1:], expected):
                    self.assertEqual(int(cells[0]), part)
                    self.assertEqual(int(cells[1]), row["number"])
                    # Lengths to 0.1 mm, angles to 0.01°.
                    self.assertAlmostEqual(float(cells[2]), row["length"], delta=0.05 + 1e-9)
                    self.assertAlmostEqual(float(cells[3]), row["angle"], delta=0.005 + 1e-9)
                    ends = [row["line"][0][0], row["line"][0][1], row["line"][1][0],
                            row["line"][1][1]]
                    for cell, value in zip(cells[4:8], ends):
                        self.assertAlmostEqual(float(cell), value, delta=0.05 + 1e-9)
                    self.assertEqual(cells[8], SIDES[row["side"]])

                marks = read_csv(os.path.join(folder, "m.csv"), style)
                self.assertEqual(marks[0], ["часть", "точка", "x мм", "y мм", "от", "до",
                                            "длина мм"])
                rows = iter(marks[1:])
                for p, part in enumerate(pattern["parts"]):
                    table = part["marking_table"]
                    self.assertEqual(len(table["points"]), len(part["outline"]))
                    for point, at in zip(table["points"], part["outline"]):
                        cells = next(rows)
                        self.assertEqual(cells[:2], [str(p + 1), point["name"]])
                        self.assertEqual(cells[4:], ["", "", ""])
                        self.assertAlmostEqual(float(cells[2]), at[0], delta=0.05 + 1e-9)
                        self.assertAlmostEqual(float(cells[3]), at[1], delta=0.05 + 1e-9)
                    for length in table["lengths"]:
                        cells = next(rows)
                        self.assertEqual(cells[:4], [str(p + 1), "", "", ""])
                        self.assertEqual(cells[4:6], [length["from"], length["to"]])
                        self.assertAlmostEqual(float(cells[6]), length["length"],
                                               delta=0.05 + 1e-9)
                self.assertIsNone(next(rows, None))

    def test_pdf_template_carries_the_tables_after_the_overview(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run(["--json", "--pdf", "t.pdf", "--paper", "A4"], folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            pattern = json.loads(result.stdout)
            pages = subprocess.run(["pdftotext", "-layout", os.path.join(folder, "t.pdf"), "-"],
                                   capture_output=True, text=True, check=True).stdout.split("\f")
            self.assertIn("Листов:", pages[0])
            self.assertIn("Таблица гибов", pages[1])
            bends = pages[1].split()
            for row in pattern["bend_table"]:
                self.assertIn(f"{row['angle']:.2f}".rstrip("0").rstrip("."), bends)
            # The marking table's pages follow, then the sheets of the drawing.
            marking = [i for i, page in enumerate(pages) if "Таблица разметки" in page]
            self.assertEqual(marking[0], 2)
            self.assertEqual(marking, list(range(2, marking[-1] + 1)))
            words = " ".join(pages[i] for i in marking).split()
            for point in pattern["marking_table"]["points"]:
                self.assertIn(point["name"], words)
            self.assertIn("лист 1 из", pages[marking[-1] + 1])

    def test_a_target_that_cannot_be_written_leaves_no_file_of_the_call(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "folder.csv"))
            result = run(["--dxf", "p.dxf", "--bend-table", "b.csv", "--marking-table",
                          "folder.csv"], folder)
            self.assertEqual(result.returncode, 1)
            self.assertIn("folder.csv", result.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["folder.csv"])
            result = run(["--bend-table", "missing/b.csv", "--marking-table", "m.csv"], folder)
            self.assertEqual(result.returncode, 1)
            self.assertIn("missing/b.csv", result.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["folder.csv"])

    def test_a_named_pipe_is_written_into_and_stays_a_pipe(self):
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "table.csv")
            os.mkfifo(fifo)
            got = []
            reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()))
            reader.start()
            result = run(["--marking-table", "table.csv"], folder)
            reader.join(30)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(got and got[0].startswith(b"\xef\xbb\xbf"))
            self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))

    def test_a_table_to_standard_output(self):
        with tempfile.TemporaryDirectory() as folder:
            result = subprocess.run([KVEL_RAZV, "general", "--bend-table", "-"], cwd=folder,
                                    capture_output=True)
            self.assertEqual(result.returncode, 0)
            self.assertTrue(result.stdout.startswith(b"\xef\xbb\xbf"))
            self.assertEqual(len(result.stdout.split(b"\r\n")), 22)  # heading, 20 bends, end


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
