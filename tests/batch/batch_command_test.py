#!/usr/bin/env python3
# End-to-end runs of `kvel-razv batch`: exit statuses, the summary, and the results sheet read back
# with Python's own CSV reader and checked against `kvel-razv general --json` for the same piece;
# the cutting files' DXF read back with ezdxf. Run with Debian's /usr/bin/python3 (python3-ezdxf).
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

KVEL_RAZV = sys.argv.pop(1)

COLUMNS = ["name", "status", "message", "width", "height", "area", "round_edge_length",
           "blank_width", "blank_height", "mass_steel", "mass_aluminium", "mass_copper",
           "cut_area", "cut_mass_steel", "cut_mass_aluminium", "cut_mass_copper", "divisions", "folds_over", "parts", "fits_sheet", "files"]

# name, S, H, Dv, L1, L2, offset_x, offset_y, divisions; empty optional fields keep their defaults.
PIECES = [
    ["initial", "0.5", "300", "500", "160", "200", "", "", ""],
    ["outside", "1", "250", "400", "600", "300", "", "", ""],
    ["offset, quoted", "0.8", "300", "350", "400", "300", "60", "-45.5", "32"],
    ["bad number", "0.5", "3OO", "500", "160", "200", "", "", ""],
    ["../escape", "0.5", "300", "500", "160", "200", "", "", ""],
    ["initial", "0.5", "300", "500", "160", "200", "", "", ""],
    ["Переход №7", "2", "900", "2000", "1200", "900", "", "", ""],
]
OK_ROWS = {0, 1, 2, 6}
GENERAL_OPTIONS = ["--S", "--H", "--Dv", "--L1", "--L2", "--offset-x", "--offset-y", "--divisions"]
HEADER = ["name", "S", "H", "Dv", "L1", "L2", "offset_x", "offset_y", "divisions"]


def comma_file(pieces):
    text = io.StringIO()
    csv.writer(text, lineterminator="\r\n").writerows([HEADER] + pieces)
    return text.getvalue().encode("utf-8")


def semicolon_file(pieces):
    # As a comma-decimal spreadsheet saves it: ';' between fields, decimal commas, a byte-order mark.
    rows = [[field.replace(".", ",") if i > 0 else field for i, field in enumerate(row)]
            for row in pieces]
    text = io.StringIO()
    csv.writer(text, delimiter=";", lineterminator="\r\n").writerows([HEADER] + rows)
    return b"\xef\xbb\xbf" + text.getvalue().encode("utf-8")


class BatchCommand(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kvel-batch-")
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def run_batch(self, content, *options):
        path = os.path.join(self.root, "order.csv")
        with open(path, "wb") as f:
            f.write(content)
        return subprocess.run([KVEL_RAZV, "batch", path, *options], cwd=self.root,
                              capture_output=True, text=True)

    def read_results(self, folder, delimiter):
        with open(os.path.join(folder, "results.csv"), "rb") as f:
            raw = f.read()
        has_bom = raw.startswith(b"\xef\xbb\xbf")
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""),
                               delimiter=delimiter, strict=True))
        self.assertEqual(rows[0], COLUMNS)
        return has_bom, [dict(zip(COLUMNS, row)) for row in rows[1:]]

    def general_json(self, piece):
        args = [KVEL_RAZV, "general", "--json"]
        for option, value in zip(GENERAL_OPTIONS, piece[1:]):
            if value:
                args += [option, value]
        run = subprocess.run(args, capture_output=True, text=True, check=True)
        return json.loads(run.stdout)

    def test_mixed_file_explains_every_row_and_matches_the_general_command(self):
        out = os.path.join(self.root, "out")
        run = self.run_batch(comma_file(PIECES), "--out", out)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr.strip().splitlines()[-1],
                         f"построено: 4, с ошибкой: 3; результаты в {out}/results.csv")
        has_bom, results = self.read_results(out, ",")
        self.assertFalse(has_bom)
        self.assertEqual([r["name"] for r in results], [p[0] for p in PIECES])
        for i, (piece, result) in enumerate(zip(PIECES, results)):
            with self.subTest(row=i, name=piece[0]):
                self.assertEqual(result["status"], "ok" if i in OK_ROWS else "error")
                if i not in OK_ROWS:
                    self.assertNotEqual(result["message"], "")
                    continue
                expected = self.general_json(piece)
                # Rounded for reading: lengths to 0.01 mm, the area to whole mm².
                for key in ["width", "height", "round_edge_length"]:
                    self.assertEqual(result[key], f"{expected[key]:.2f}", key)
                self.assertEqual(result["area"], f"{expected['area']:.0f}")
                self.assertEqual(result["blank_width"], f"{expected['width']:.2f}")
                self.assertEqual(result["blank_height"], f"{expected['height']:.2f}")
                self.assertRegex(result["mass_steel"], r"^\d+\.\d{3}$")
                self.assertEqual(int(result["divisions"]), expected["inputs"]["divisions"])
                self.assertEqual(result["folds_over"], "false")
                for metal in ["steel", "aluminium", "copper"]:
                    self.assertAlmostEqual(float(result["mass_" + metal]),
                                           expected["masses"][metal], places=3)
        self.assertEqual(sorted(os.listdir(out)), ["results.csv"])
        self.assertEqual(sorted(os.listdir(self.root)), ["order.csv", "out"])

    def test_semicolon_file_answers_in_its_own_style_with_the_same_figures(self):
        comma_out = os.path.join(self.root, "comma")
        semicolon_out = os.path.join(self.root, "semicolon")
        self.assertEqual(self.run_batch(comma_file(PIECES), "--out", comma_out).returncode, 1)
        self.assertEqual(self.run_batch(semicolon_file(PIECES), "--out", semicolon_out).returncode, 1)
        _, by_comma = self.read_results(comma_out, ",")
        has_bom, by_semicolon = self.read_results(semicolon_out, ";")
        self.assertTrue(has_bom)
        for a, b in zip(by_comma, by_semicolon):
            with self.subTest(name=a["name"]):
                self.assertEqual(a["status"], b["status"])
                for key in COLUMNS[3:16]:
                    self.assertNotIn(".", b[key])
                    self.assertEqual(a[key], b[key].replace(",", "."), key)

    def test_seam_and_allowance_columns_give_parts_and_the_sheet_check(self):
        import ezdxf

        header = ["name", "S", "H", "Dv", "L1", "L2", "seams", "seam_allowance",
                  "rect_allowance", "round_allowance", "sheet"]
        rows = [["halves", "1", "600", "900", "1600", "1000", "y-,y+", "25/7", "10", "", "1250x2500"],
                ["one", "1", "600", "900", "1600", "1000", "", "", "", "", "1250x2500"],
                ["plain", "0.5", "300", "500", "160", "200", "", "", "", "", ""],
                ["bad seam", "0.5", "300", "500", "160", "200", "x+,w", "", "", "", ""]]
        text = io.StringIO()
        csv.writer(text, lineterminator="\r\n").writerows([header] + rows)
        out = os.path.join(self.root, "out")
        run = self.run_batch(text.getvalue().encode("utf-8"), "--out", out, "--dxf")
        self.assertEqual(run.returncode, 1, run.stderr)
        _, results = self.read_results(out, ",")
        self.assertEqual([(r["status"], r["parts"], r["fits_sheet"]) for r in results],
                         [("ok", "2", "true"), ("ok", "1", "false"), ("ok", "1", ""),
                          ("error", "", "")])
        self.assertIn("«w»", results[3]["message"])
        # What is cut: the parts with their allowances, as the general command adds them up; the
        # pattern itself without allowances. Its masses are the pattern's in the same proportion.
        halves = subprocess.run(
            [KVEL_RAZV, "general", "--json", "--S", "1", "--H", "600", "--Dv", "900", "--L1",
             "1600", "--L2", "1000", "--seams", "y-,y+", "--seam-allowance", "25/7",
             "--rect-allowance", "10"], capture_output=True, text=True, check=True)
        cut = sum(part["cut_area"] for part in json.loads(halves.stdout)["parts"])
        self.assertEqual(results[0]["cut_area"], f"{cut:.0f}")
        self.assertGreater(float(results[0]["cut_area"]), float(results[0]["area"]))
        for r in results[1:3]:
            self.assertEqual(r["cut_area"], r["area"])
        for r in results[:3]:
            for metal in ["steel", "aluminium", "copper"]:
                self.assertAlmostEqual(
                    float(r["cut_mass_" + metal]),
                    float(r["mass_" + metal]) * float(r["cut_area"]) / float(r["area"]), places=2)
        self.assertEqual(results[3]["cut_area"], "")
        halves = ezdxf.readfile(os.path.join(out, "halves.dxf")).modelspace()
        cuts = list(halves.query('*[layer=="CUT"]'))
        self.assertEqual(len(cuts), 2)
        self.assertTrue(all(c.is_closed for c in cuts))

    def test_cutting_files_only_for_ok_rows_and_each_file_is_its_own_rows_piece(self):
        import ezdxf  # Debian's python3-ezdxf, an independent DXF reader

        folding = ["folds", "0.5", "5", "26", "140", "400", "260", "-4000", ""]
        out = os.path.join(self.root, "out")
        run = self.run_batch(comma_file(PIECES + [folding]), "--out", out, "--dxf", "--svg", "--pdf",
                             "--paper", "fit")
        self.assertEqual(run.returncode, 1, run.stderr)
        _, results = self.read_results(out, ",")
        self.assertEqual(results[-1]["status"], "error")
        self.assertEqual(results[-1]["folds_over"], "true")
        expected = {"results.csv"}
        for i, result in enumerate(results):
            with self.subTest(name=result["name"]):
                if i not in OK_ROWS:
                    self.assertEqual(result["files"], "")
                    continue
                # A fitted page past 5,080 mm opens in no viewer: that row's template alone is
                # declined, naming the tiled papers.
                too_wide = result["name"] == "Переход №7"
                files = [result["name"] + ext
                         for ext in (".dxf", ".svg") + (() if too_wide else (".pdf",))]
                self.assertEqual(result["files"], "|".join(files))
                if too_wide:
                    self.assertIn("5080 мм", result["message"])
                    self.assertIn("--paper A", result["message"])
                expected.update(files)
                cut = ezdxf.readfile(os.path.join(out, files[0])).modelspace().query(
                    '*[layer=="CUT"]')
                # The width rounded to 0.01 mm; the vertices miss the little an arc bulges.
                xs = [v.dxf.location.x for v in cut[0].vertices]
                self.assertAlmostEqual(max(xs) - min(xs), float(result["width"]), delta=0.02)
        self.assertEqual(set(os.listdir(out)), expected)
        self.assertEqual(sorted(os.listdir(self.root)), ["order.csv", "out"])

    def test_a_template_of_too_many_sheets_is_declined_alone_in_its_row(self):
        import ezdxf  # Debian's python3-ezdxf, an independent DXF reader

        big = ["big", "1", "600", "900", "1600", "1000", "", "", ""]
        out = os.path.join(self.root, "out")
        os.mkdir(out)
        with open(os.path.join(out, "big.pdf"), "w") as f:
            f.write("an earlier run's template of another piece")
        run = self.run_batch(comma_file([big, PIECES[1]]), "--out", out, "--dxf", "--pdf", "--stl",
                             "--step")
        self.assertEqual(run.returncode, 0, run.stderr)
        _, results = self.read_results(out, ",")
        self.assertEqual([r["status"] for r in results], ["ok", "ok"])
        self.assertEqual(results[0]["files"], "big.dxf|big.stl|big.step")
        self.assertEqual(results[1]["files"], "outside.dxf|outside.pdf|outside.stl|outside.step")
        self.assertEqual(sorted(os.listdir(out)),
                         ["big.dxf", "big.step", "big.stl", "outside.dxf", "outside.pdf",
                          "outside.step", "outside.stl", "results.csv"])
        # The reason is the one general gives for the same piece's template.
        args = [KVEL_RAZV, "general"]
        for option, value in zip(GENERAL_OPTIONS, big[1:]):
            if value:
                args += [option, value]
        general = subprocess.run(args + ["--pdf", os.path.join(self.root, "big.pdf")],
                                 capture_output=True, text=True)
        self.assertEqual(general.returncode, 1)
        reason = general.stderr.split("не записан: ", 1)[1].strip()
        self.assertEqual(results[0]["message"], "шаблон PDF не записан: " + reason)
        xs = [v.dxf.location.x for v in ezdxf.readfile(os.path.join(out, "big.dxf"))
              .modelspace().query('*[layer=="CUT"]')[0].vertices]
        self.assertAlmostEqual(max(xs) - min(xs), float(results[0]["width"]), delta=0.02)

    def test_a_template_counts_the_outlines_it_prints(self):
        # Four parts alike print once and fit the sheet limit; the same piece 2 mm off centre has
        # four outlines and its template is declined. The template batch writes is the one general
        # writes for the same piece.
        import re

        header = ["name", "S", "H", "Dv", "L1", "L2", "offset_x", "offset_y", "seams"]
        sizes = ["1", "1500", "900", "1100", "800"]
        rows = [["alike", *sizes, "", "", "x+,y+,x-,y-"], ["apart", *sizes, "2", "2", "x+,y+,x-,y-"]]
        text = io.StringIO()
        csv.writer(text, lineterminator="\r\n").writerows([header] + rows)
        out = os.path.join(self.root, "out")
        run = self.run_batch(text.getvalue().encode("utf-8"), "--out", out, "--pdf")
        self.assertEqual(run.returncode, 0, run.stderr)
        _, results = self.read_results(out, ",")
        self.assertEqual([r["files"] for r in results], ["alike.pdf", ""])
        self.assertRegex(results[1]["message"], r"^шаблон PDF не записан: .*занял бы \d+ лист")
        general = os.path.join(self.root, "general.pdf")
        subprocess.run([KVEL_RAZV, "general", "--S", "1", "--H", "1500", "--Dv", "900", "--L1",
                        "1100", "--L2", "800", "--seams", "x+,y+,x-,y-", "--pdf", general],
                       capture_output=True, check=True)
        undated = []
        for path in (general, os.path.join(out, "alike.pdf")):
            with open(path, "rb") as f:
                undated.append(re.sub(rb"/CreationDate \([^)]*\)", b"", f.read()))
        self.assertEqual(undated[0], undated[1])

    def test_help_lists_every_column_the_reader_takes(self):
        run = subprocess.run([KVEL_RAZV, "batch", "--help"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0)
        listed = run.stdout.split("Столбцы", 1)[1].split(".", 1)[0]
        words = {w.strip(",;:() \n") for w in listed.split()}
        general = subprocess.run([KVEL_RAZV, "general", "--json"], capture_output=True, text=True,
                                 check=True)
        for column in ["name", *json.loads(general.stdout)["inputs"]]:
            self.assertIn(column, words)

    def test_shop_tables_per_row_and_the_largest_bend_angle_column(self):
        header = ["name", "S", "H", "Dv", "L1", "L2", "max_bend_angle"]
        rows = [["a", "0.5", "300", "500", "160", "200", ""],
                ["b", "1", "300", "400", "600", "300", "12"],
                ["c", "1", "300", "400", "600", "300", "0"]]
        text = io.StringIO()
        csv.writer(text, lineterminator="\r\n").writerows([header] + rows)
        out = os.path.join(self.root, "out")
        run = self.run_batch(text.getvalue().encode("utf-8"), "--out", out, "--bend-table",
                             "--marking-table")
        self.assertEqual(run.returncode, 1, run.stderr)
        _, results = self.read_results(out, ",")
        self.assertEqual([r["status"] for r in results], ["ok", "ok", "error"])
        self.assertIn("max_bend_angle", results[2]["message"])
        self.assertEqual(set(os.listdir(out)),
                         {"results.csv", "a.bends.csv", "a.marking.csv", "b.bends.csv",
                          "b.marking.csv"})
        self.assertEqual(results[1]["files"], "b.bends.csv|b.marking.csv")
        for name, options in (("a", []), ("b", ["--S", "1", "--H", "300", "--Dv", "400", "--L1",
                                                 "600", "--L2", "300", "--max-bend-angle", "12"])):
            # The order file's style, whatever the locale's.
            general = subprocess.run([KVEL_RAZV, "general", "--bend-table", "-", "--csv-style",
                                      "comma"] + options, capture_output=True, check=True).stdout
            with open(os.path.join(out, name + ".bends.csv"), "rb") as f:
                self.assertEqual(f.read(), general)
        with open(os.path.join(out, "b.bends.csv"), encoding="utf-8-sig", newline="") as f:
            angles = [float(row[3]) for row in list(csv.reader(f))[1:]]
        self.assertTrue(angles and max(angles) <= 12)

    def results_of(self, header, rows):
        text = io.StringIO()
        csv.writer(text, lineterminator="\r\n").writerows([header] + rows)
        out = os.path.join(self.root, "out")
        run = self.run_batch(text.getvalue().encode("utf-8"), "--out", out)
        with open(os.path.join(out, "results.csv"), newline="", encoding="utf-8") as f:
            return run, list(csv.DictReader(f))

    def test_rows_without_names_that_differ_only_in_their_bend_lines_get_names_of_their_own(self):
        header = ["name", "S", "H", "Dv", "L1", "L2", "bends", "max_bend_angle", "divisions"]
        piece = ["", "1", "300", "400", "600", "300"]
        run, results = self.results_of(header, [piece + ["", "", ""], piece + ["2", "", ""],
                                                piece + ["", "12", ""], piece + ["", "", "16"]])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual([r["status"] for r in results], ["ok"] * 4)
        self.assertEqual(len({r["name"] for r in results}), 4, [r["name"] for r in results])

    def test_two_columns_that_exclude_each_other_are_refused_by_name(self):
        header = ["name", "S", "H", "Dv", "L1", "L2", "bends", "max_bend_angle"]
        run, results = self.results_of(header, [["a", "1", "300", "400", "600", "300", "4", "12"],
                                                ["b", "1", "300", "400", "600", "300", "", "12"]])
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual([r["status"] for r in results], ["error", "ok"])
        self.assertIn("bends и max_bend_angle не задаются вместе", results[0]["message"])

    def test_an_empty_end_size_names_its_column_even_without_a_name(self):
        # Found when such a row said only that its name was empty.
        header = ["name", "S", "H", "Dv", "lower", "lower_D"]
        run, results = self.results_of(header, [["", "1", "300", "400", "round", ""],
                                                ["", "1", "300", "400", "round", "450"]])
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual([r["status"] for r in results], ["error", "ok"])
        self.assertTrue(results[0]["message"].startswith("lower_D: "), results[0]["message"])

    def test_a_failed_row_reports_its_quantity_as_typed(self):
        header = ["name", "S", "H", "Dv", "L1", "L2", "quantity"]
        run, results = self.results_of(header, [["a", "1", "300", "4OO", "600", "300", "5"],
                                                ["b", "1", "300", "400", "600", "300", "2,5"],
                                                ["a", "1", "300", "400", "600", "300", "3"],
                                                ["c", "1", "300", "400", "600", "300", ""]])
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual([(r["status"], r["quantity"]) for r in results],
                         [("error", "5"), ("error", "2,5"), ("error", "3"), ("ok", "1"),
                          ("total", "1")])

    def test_all_good_file_exits_zero_into_the_current_folder(self):
        run = self.run_batch(comma_file([PIECES[0], PIECES[1]]))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "построено: 2, с ошибкой: 0; результаты в results.csv\n")
        self.assertTrue(os.path.isfile(os.path.join(self.root, "results.csv")))

    def test_unusable_input_is_a_usage_error_and_writes_nothing(self):
        cases = [
            ("unknown column", b"name,S,H,Dv,L1,L2,colour\np,0.5,300,500,160,200,red\n", [],
             '«colour»'),
            ("missing column", b"name,S,H,Dv,L1\np,0.5,300,500,160\n", [], '«L2»'),
            ("quote left open", b"name,S,H,Dv,L1,L2\n\"p,0.5,300,500,160,200\n", [], "кавычк"),
            ("unknown paper", comma_file(PIECES[:1]), ["--pdf", "--paper", "B5"], "paper"),
            ("paper without pdf", comma_file(PIECES[:1]), ["--paper", "A3"], "--pdf"),
            ("unknown option", comma_file(PIECES[:1]), ["--colour"], "неизвестный параметр --colour"),
        ]
        for label, content, options, part in cases:
            with self.subTest(label):
                out = os.path.join(self.root, "out-" + label.replace(" ", "-"))
                run = self.run_batch(content, "--out", out, *options)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(part, run.stderr)
                self.assertFalse(os.path.exists(out))
        for unreadable in [os.path.join(self.root, "missing.csv"), self.root]:
            run = subprocess.run([KVEL_RAZV, "batch", unreadable], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, unreadable)
            self.assertIn("не удается прочитать файл «" + unreadable + "»", run.stderr)


if __name__ == "__main__":
    unittest.main()
