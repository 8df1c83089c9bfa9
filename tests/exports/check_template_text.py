#!/usr/bin/python3
"""Every word of every page of the PDF template lies on the paper, read back by poppler's
`pdftotext -bbox`: the overview, the bend and marking table pages and every tiled sheet, of
templates that print portrait and landscape, for pieces of several kinds. Each sheet keeps its own
place whole («лист 3 из 14, ряд 1, столбец 3»), shortening the piece's caption before it; the
tables' explanations are wrapped, not cut.

Usage: check_template_text.py KVEL_RAZV [-v]."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

KVEL_RAZV = None

# Name, dimensions, paper: pieces whose A4 sheets stand upright and pieces whose sheets lie.
CASES = [
    ("rectangle to tilted rectangle", ["--S", "1", "--H", "300", "--L1", "400", "--L2", "300",
                                       "--upper", "rect", "--upper-L1", "200", "--upper-L2", "150",
                                       "--offset-x", "50", "--tilt-x", "10"], "A4"),
    ("right cone", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "400", "--Dv",
                    "200"], "A4"),
    ("cone with an inclined top", ["--S", "1", "--H", "300", "--lower", "round", "--lower-D", "400",
                                   "--Dv", "250", "--tilt-x", "15"], "A4"),
    ("round below, rectangle above", ["--S", "0.5", "--H", "300", "--lower", "round", "--lower-D",
                                      "500", "--upper", "rect", "--upper-L1", "160", "--upper-L2",
                                      "200", "--upper-corner-radius", "30"], "A4"),
    ("concentric", ["--S", "0.5", "--H", "300", "--Dv", "500", "--L1", "160", "--L2", "200"], "A4"),
    ("four parts offset and tilted", ["--S", "1", "--H", "400", "--Dv", "300", "--L1", "500",
                                      "--L2", "400", "--offset-x", "50", "--offset-y", "-20",
                                      "--tilt-x", "10", "--seams", "x-,y-,x+,y+",
                                      "--seam-allowance", "25/7"], "A3"),
]

WORD = re.compile(r'xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">'
                  r'([^<]*)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
PLACE = re.compile(r"лист (\d+) из (\d+), ряд (\d+), столбец (\d+)$")


def pages(pdf):
    """Each page's width, height (points) and words with their boxes, as poppler reads them."""
    boxes = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                           check=True).stdout
    return [(float(w), float(h), [((float(a), float(b), float(c), float(d)), word)
                                  for a, b, c, d, word in WORD.findall(body)])
            for w, h, body in PAGE.findall(boxes)]


def lines_of(words):
    """The words run together line by line (words of one baseline, left to right)."""
    lines = {}
    for (x0, _, _, y1), word in words:
        lines.setdefault(round(y1, 1), []).append((x0, word))
    return [" ".join(word for _, word in sorted(line)) for _, line in sorted(lines.items())]


class EveryWordOnThePaper(unittest.TestCase):
    def test_every_page_of_portrait_and_landscape_templates(self):
        orientations = set()
        for name, dims, paper in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                pdf = os.path.join(folder, "t.pdf")
                done = subprocess.run([KVEL_RAZV, "general", *dims, "--pdf", pdf, "--paper", paper],
                                      cwd=folder, capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                read = pages(pdf)
                width, height, _ = read[0]
                orientations.add("portrait" if width < height else "landscape")
                sheets = []
                for number, (w, h, words) in enumerate(read, start=1):
                    for (x0, y0, x1, y1), word in words:
                        self.assertTrue(0 <= x0 and x1 <= w and 0 <= y0 and y1 <= h,
                                        f"page {number}: «{word}» at {x0:.1f}–{x1:.1f} × "
                                        f"{y0:.1f}–{y1:.1f} pt on {w:.0f} × {h:.0f} pt")
                    lines = lines_of(words)
                    places = [PLACE.search(line) for line in lines]
                    sheets += [tuple(int(g) for g in m.groups()) for m in places if m]
                    text = " ".join(lines)
                    # The tables' explanations end as written, wrapped onto further lines.
                    if "Таблица гибов." in text:
                        self.assertIn("от ее точки 0.", text, f"page {number}")
                        self.assertIn("уходят от нее.", text, f"page {number}")
                    if "Таблица разметки." in text:
                        self.assertIn("дает новую точку.", text, f"page {number}")
                # Every tiled sheet carries its own whole place, numbered 1..N of N.
                self.assertTrue(sheets, name)
                self.assertEqual([s[0] for s in sheets], list(range(1, len(sheets) + 1)), name)
                self.assertTrue(all(s[1] == len(sheets) for s in sheets), name)
                print(f"\n  {name}: {len(read)} pages, {len(sheets)} sheets, "
                      f"{'portrait' if width < height else 'landscape'} {paper}", file=sys.stderr)
        self.assertEqual(orientations, {"portrait", "landscape"})


if __name__ == "__main__":
    KVEL_RAZV = os.path.abspath(sys.argv.pop(1))
    unittest.main()
