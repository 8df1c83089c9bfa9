#!/usr/bin/python3
"""Every CSV table the program writes, read back by LibreOffice Calc as a spreadsheet of the
test's locale reads it: the bend and marking tables of `general` in the style it picks from the
locale, and batch's results.csv, nest.csv, sheets.csv and shop tables in the order file's style,
either way. Each file is converted headless to ODS with the separator of its style and the
locale's language (Russian under a comma-decimal locale, English else), and every cell that holds
a number is held to be a number cell of the same value, not text; the columns that are figures
must be there and filled.

Usage: check_csv_spreadsheet.py KVEL_RAZV. Skipped (77) without LibreOffice (soffice)."""

import csv
import io
import locale
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

KVEL_RAZV = None
SOFFICE = shutil.which("soffice")

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"

# LibreOffice's import options: separator, text delimiter ("), UTF-8, from line 1, standard
# columns, the language that reads the numbers.
SEPARATOR_CODE = {",": 44, ";": 59}
LANGUAGE_CODE = {",": 1049, ".": 1033}  # Russian, English (USA)

# Columns that must be figures, by table.
FIGURE_COLUMNS = {
    "bends": ["часть", "гиб", "длина мм", "угол °", "x1 мм", "y1 мм", "x2 мм", "y2 мм"],
    "marking": ["часть", "x мм", "y мм", "длина мм"],
    "results": ["width", "height", "area", "mass_steel", "cut_area"],
    "nest": ["row", "part", "copy", "sheet", "x", "y", "angle"],
    "sheets": ["parts", "cut_area", "use"],
}

PIECE = ["--S", "1", "--H", "300", "--Dv", "400", "--L1", "600", "--L2", "300"]


def locale_decimal_mark():
    locale.setlocale(locale.LC_ALL, "")
    try:
        return locale.localeconv()["decimal_point"]
    finally:
        locale.setlocale(locale.LC_ALL, "C")


def number_of(cell, mark):
    """The number a cell written with the decimal mark holds, or None for text."""
    if re.fullmatch(r"-?[0-9]+(" + re.escape(mark) + r"[0-9]+)?", cell):
        return float(cell.replace(mark, "."))
    return None


def spreadsheet_cells(ods_path):
    """Rows of (value type, value, text) as Calc holds them."""
    with zipfile.ZipFile(ods_path) as ods:
        root = ElementTree.fromstring(ods.read("content.xml"))
    rows = []
    for row in root.iter(f"{{{TABLE}}}table-row"):
        cells = []
        for cell in row.iter(f"{{{TABLE}}}table-cell"):
            repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{OFFICE}}}value-type")
            value = cell.get(f"{{{OFFICE}}}value")
            text = "".join("".join(p.itertext()) for p in cell.iter(f"{{{TEXT}}}p"))
            cells.extend([(kind, value, text)] * min(repeat, 64))
        rows.append(cells)
    return rows


class SpreadsheetReading(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="kvel-csv-")
        self.profile = os.path.join(self.root, "profile")

    def tearDown(self):
        shutil.rmtree(self.root)

    def convert(self, paths, separator, mark):
        folder = os.path.join(self.root, "ods")
        os.makedirs(folder, exist_ok=True)
        options = f"CSV:{SEPARATOR_CODE[separator]},34,76,1,,{LANGUAGE_CODE[mark]}"
        subprocess.run([SOFFICE, f"-env:UserInstallation=file://{self.profile}", "--headless",
                        "--convert-to", "ods", "--infilter=" + options, "--outdir", folder,
                        *paths], capture_output=True, check=True, timeout=300)
        return {path: os.path.join(folder, os.path.splitext(os.path.basename(path))[0] + ".ods")
                for path in paths}

    def check_tables(self, tables, separator, mark):
        """tables: {kind: path}. Every number of the file a number cell in Calc."""
        converted = self.convert(list(tables.values()), separator, mark)
        for kind, path in tables.items():
            with self.subTest(table=kind, separator=separator), \
                    open(path, encoding="utf-8-sig", newline="") as f:
                rows = list(csv.reader(f, delimiter=separator))
                sheet = spreadsheet_cells(converted[path])
                header = rows[0]
                for column in FIGURE_COLUMNS[kind]:
                    self.assertIn(column, header)
                figure_columns = {header.index(c) for c in FIGURE_COLUMNS[kind]}
                numbers = 0
                for r, row in enumerate(rows[1:], start=1):
                    for c, cell in enumerate(row):
                        number = number_of(cell, mark)
                        if c in figure_columns and not {"total", "lower_bound"} & set(row) and \
                                kind != "marking":
                            self.assertIsNotNone(number, f"{kind} row {r} column {header[c]}")
                        if number is None:
                            continue
                        numbers += 1
                        kind_in_calc, value, text = sheet[r][c]
                        self.assertEqual(kind_in_calc, "float",
                                         f"{kind} row {r} column {header[c]}: {cell!r} as {text!r}")
                        self.assertAlmostEqual(float(value), number, delta=1e-9)
                self.assertGreater(numbers, 0, kind)

    def test_general_tables_in_the_locales_style(self):
        mark = locale_decimal_mark()
        separator = ";" if mark == "," else ","
        bends = os.path.join(self.root, "b.csv")
        marking = os.path.join(self.root, "m.csv")
        subprocess.run([KVEL_RAZV, "general", *PIECE, "--offset-x", "40", "--bend-table", bends,
                        "--marking-table", marking], capture_output=True, check=True)
        self.check_tables({"bends": bends, "marking": marking}, separator, mark)

    def test_batch_tables_in_the_order_files_style(self):
        for separator, mark in ((",", "."), (";", ",")):
            out = os.path.join(self.root, "out" + ("-semicolon" if separator == ";" else ""))
            order = os.path.join(self.root, f"order{ord(separator)}.csv")
            with open(order, "w", encoding="utf-8", newline="") as f:
                writer = csv.writer(f, delimiter=separator, lineterminator="\r\n")
                writer.writerow(["name", "S", "H", "Dv", "L1", "L2", "offset_x", "seams",
                                 "quantity"])
                writer.writerow(["a", "0" + mark + "5", "300", "500", "160", "200", "", "", "2"])
                writer.writerow(["b", "1", "250", "350", "400", "300", "40" + mark + "5",
                                 "x+,x-", "1"])
            run = subprocess.run([KVEL_RAZV, "batch", order, "--out", out, "--bend-table",
                                  "--marking-table", "--nest", "2500x1250", "--nest-seconds", "2"],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.check_tables({"results": os.path.join(out, "results.csv"),
                               "bends": os.path.join(out, "b.bends.csv"),
                               "marking": os.path.join(out, "a.marking.csv"),
                               "nest": os.path.join(out, "nest", "nest.csv"),
                               "sheets": os.path.join(out, "nest", "sheets.csv")},
                              separator, mark)


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    if SOFFICE is None:
        print("LibreOffice (soffice) is not installed: skipped")
        sys.exit(77)
    unittest.main()
