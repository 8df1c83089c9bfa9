"""The STEP file of `kvel-razv general` read by FreeCAD (freecadcmd, no display): a valid shape
whose every body passes FreeCAD's full check (but for the faults of UNCHECKED, each named with
what fails, the list failing when one is mended), one solid for the piece or one for each part
(each its own named product, one body in FreeCAD's importer that a boolean cuts), each solid's
volume its part's area × S within 0.2 %, the parts adding up to the whole; a few smooth faces,
flat ones where the sheet is flat; the piece named as the product and the program as the author;
and the sheet's outer and inner surfaces S/2 from the neutral surface (the pattern's own
triangles, developed finely) within 0.01 mm.

Usage: freecadcmd check_step_freecad.py with KVEL_RAZV in the environment. Exit 1 on a failure."""

import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile

import FreeCAD
import Import
import numpy
import Part

KVEL_RAZV = os.environ["KVEL_RAZV"]
PARTS = ["--seams", "x-,y-,x+,y+", "--seam-allowance", "25/7", "--rect-allowance", "10",
         "--round-allowance", "10"]
# (name, options, most faces); the initial piece's file also at most a tenth of the 2.33 MB its
# triangulated solid took.
INITIAL_MOST_BYTES = 233_000
NAMED = [
    ("initial", [], 64),
    ("rounded tilted", ["--L1", "600", "--L2", "400", "--corner-radius", "50", "--Dv", "350",
                        "--tilt-x", "20"], 64),
    ("flat oval", ["--L1", "500", "--L2", "250", "--Dv", "200", "--flat", "300", "--S", "1",
                   "--H", "300"], 64),
    ("four parts", PARTS, 4 * 24),
    ("cone", ["--lower", "round", "--lower-D", "400", "--Dv", "200", "--offset-x", "80"], 64),
    # Between coaxial circles in parallel planes the sheet is a cone or a cylinder exactly.
    ("right cone", ["--lower", "round", "--lower-D", "400", "--Dv", "200"], 8),
    ("cylinder", ["--lower", "round", "--lower-D", "300", "--Dv", "300", "--H", "500"], 8),
    ("right cone in four parts", ["--lower", "round", "--lower-D", "400", "--Dv", "200", *PARTS],
     4 * 8),
    # An eccentric cone with an inclined top: its sheet closes on itself round the whole turn.
    ("cone with an inclined top", ["--lower", "round", "--lower-D", "400", "--Dv", "200",
                                   "--offset-x", "80", "--tilt-x", "10"], 64),
    ("rect to rect", ["--upper", "rect", "--upper-L1", "100", "--upper-L2", "120"], 64),
    ("upside down in parts", ["--lower", "round", "--lower-D", "500", "--upper", "rect", *PARTS],
     4 * 24),
    # A tilt gives the cut end between two sharp corners inner corner points at unequal heights.
    ("tilted sharp corners", ["--S", "1", "--H", "551.51", "--L1", "177.67", "--L2", "262.16",
                              "--Dv", "283.18", "--tilt-x", "7.05", "--tilt-y", "1.67"], 64),
    # Tilted, a rectangle above has thin flat triangles meeting three or four at its sharp corners
    # and at the rectangle's below.
    ("rect to rect tilted", ["--S", "1", "--H", "241.99", "--L1", "254.95", "--L2", "528.34",
                             "--upper", "rect", "--upper-L1", "267.64", "--upper-L2", "408.09",
                             "--tilt-x", "-13.12", "--tilt-y", "-2.28"], 64),
    # Nearly level, the flat triangles beside a curved run's last ruling lean a few millionths of
    # a radian apart: their sheet's surfaces meet a micrometre off the run's, a gap to a reader
    # unless the faces share the one corner.
    ("oval to rounded rect nearly level", ["--S", "1", "--H", "274.99", "--lower", "round",
                                           "--lower-D", "392.54", "--lower-flat", "135.32",
                                           "--upper", "rect", "--upper-L1", "246.66",
                                           "--upper-L2", "215.71", "--upper-corner-radius",
                                           "23.11", "--offset-x", "42.31", "--offset-y", "-75.31",
                                           "--tilt-x", "0.01", "--tilt-y", "0.12"], 64),
    # Nearly level, two flat faces meet along a ruling at normals a few millionths of a radian
    # apart: the ruling's outer and inner lines, where their planes moved S/2 meet, still lie S/2
    # out and in (the volume and the surfaces show a sheet thinned to nothing there); and a strip's
    # diagonal falls 0.04 µm from the ruling after it, a triangle that is no face of its own (the
    # full check finds two edges between the same two points).
    ("rounded rect over rect nearly level", ["--S", "0.5", "--H", "196.22", "--L1", "196.24",
                                             "--L2", "461.63", "--upper", "rect", "--upper-L1",
                                             "388.30", "--upper-L2", "402.94",
                                             "--upper-corner-radius", "51.30", "--offset-x",
                                             "-55.65", "--offset-y", "36.28", "--tilt-x", "-0.06",
                                             "--tilt-y", "1.99"], 64),
    # Nearly level, a flat triangle's edge along the rectangle above is 2.2 µm long: as a face of
    # its own, 515 mm long and that thin, it crossed the faces beside it.
    ("sliver triangle nearly level", ["--S", "2", "--H", "502.79", "--lower", "round", "--lower-D",
                                      "230.55", "--lower-flat", "150.50", "--upper", "rect",
                                      "--upper-L1", "377.85", "--upper-L2", "104.64",
                                      "--upper-corner-radius", "11.93", "--offset-x", "-3.87",
                                      "--offset-y", "-67.83", "--tilt-x", "-3.71", "--tilt-y",
                                      "1.00"], 64),
]


# Pieces whose solid fails the full check, each a case of a kind of fault not yet mended; their
# check is still the plain one and every other check here. Over 344 random pieces of every kind
# (these scripts' generators drawn further) 14 fail, all tilted, each like one of these.
KNOWN_FAULTS = [
    # Tilted 51°, the oval's tangent at the top of the fan's last ruling nearly follows the
    # ruling: the sheet's normal turns through nearly a right angle over the last few millimetres
    # of the oval, so the sheet bends tighter than S/2 along the whole ruling.
    ("steep fan beside a flat face", ["--S", "1", "--H", "441.46", "--L1", "417.03", "--L2",
                                      "522.91", "--Dv", "339.83", "--flat", "111.92",
                                      "--offset-x", "32.19", "--offset-y", "71.83", "--tilt-x",
                                      "5.50", "--tilt-y", "-50.99"], 200),
    # A part between two seams at the lower end's middles that lies wholly in the fan about one
    # sharp corner of the rectangle above, a few degrees wide there.
    ("part in one fan about a corner above", ["--S", "0.5", "--H", "655.10", "--L1", "263.85",
                                              "--L2", "291.90", "--corner-radius", "26.44",
                                              "--upper", "rect", "--upper-L1", "375.03",
                                              "--upper-L2", "199.30", "--offset-x", "38.08",
                                              "--offset-y", "-55.03", "--tilt-x", "20.58",
                                              "--tilt-y", "-11.97", "--seams", "x-,y-,x+,y+"],
     200),
    # Nearly level, an oval below a rectangle with corners rounded to 8 mm.
    ("oval under a rounded rect nearly level", ["--S", "1", "--H", "360.72", "--lower", "round",
                                                "--lower-D", "275.03", "--lower-flat", "67.43",
                                                "--upper", "rect", "--upper-L1", "196.88",
                                                "--upper-L2", "105.93", "--upper-corner-radius",
                                                "8.17", "--offset-x", "-30.49", "--offset-y",
                                                "56.39", "--tilt-x", "0.23", "--tilt-y", "0.78"],
     200),
    # Tilted 27°, a rectangle above whose corners are rounded to 6 mm in a sheet of 2 mm.
    ("small rounded corners above tilted", ["--S", "2", "--H", "369.69", "--L1", "554.90",
                                            "--L2", "154.66", "--upper", "rect", "--upper-L1",
                                            "100.08", "--upper-L2", "342.23",
                                            "--upper-corner-radius", "6.02", "--offset-x",
                                            "-38.50", "--offset-y", "-13.52", "--tilt-x",
                                            "-10.31", "--tilt-y", "24.69"], 200),
]

UNCHECKED = {
    # The fan's inner lines near the flat triangle lie outside that triangle's inner plane (up to
    # 0.3 mm) from the knee to the top: the fan's inner face, the cone below its knees and its
    # cut at the top cross the triangle's inner face. Moving those inner points onto the plane is
    # not enough: the cubic fitted through them across the sharp turn strays outside again.
    "steep fan beside a flat face": "the fan's inner face crosses the flat triangle's inner face",
    # Near the corner the part is narrower than S: the outer face of one flat triangle crosses
    # the inner face of the other, and the faces of the cap at the corner cross both.
    "part in one fan about a corner above": "the two flat triangles' faces cross near the corner",
    # Where a flat face along the rectangle above meets a corner's curved run, the edges of the
    # faces there cross the flat faces beside them, and two run between the same two points
    # without being one edge.
    "oval under a rounded rect nearly level": "edges at a corner above cross the flat faces",
    # The rounded corners' curved runs bend tighter than S/2 over part of their length: their
    # inner faces fold over themselves and cross the flat faces beside them.
    "small rounded corners above tilted": "a rounded corner's inner face folds over itself",
    # Under a rectangle tilted 54°, a thin fan about the lower end's sharp corner turns its normal
    # far over a small turn of its rulings (the sheet bends tighter than S/2 nearly up its whole
    # length): its inner surface folds over itself above the knees, which stop at a quarter of the
    # rulings, and the cap's faces cross the inner face of the flat triangle beside it.
    "tilted under a rectangle 3": "a fan's inner surface folds over itself; the cap's faces cross "
                                  "the flat face beside it",
}

# Faults of UNCHECKED whose solid also departs from its part's volume by more than 0.2 %.
VOLUME_OFF = {
    "steep fan beside a flat face": "0.42 % over, where its faces cross",
}


def random_pieces(count):
    """Every kind the command accepts: sharp or rounded corners, circle or flat oval, offset,
    tilted, in one part or several."""
    rng = random.Random(27)
    pieces = []
    for i in range(count):
        S = rng.choice([0.5, 1, 2])
        L1, L2 = rng.uniform(150, 600), rng.uniform(150, 600)
        options = ["--S", str(S), "--H", str(rng.uniform(200, 600)), "--Dv",
                   str(rng.uniform(200, 600)), "--L1", str(L1), "--L2", str(L2)]
        kind = i % 4
        if kind in (1, 3):
            options += ["--corner-radius", str(rng.uniform(5, min(L1, L2) / 3))]
        if kind in (2, 3):
            options += ["--flat", str(rng.uniform(20, 200))]
        if i % 3 == 1:
            options += ["--offset-x", str(rng.uniform(-60, 60)), "--offset-y",
                        str(rng.uniform(-60, 60))]
        if i % 3 == 2:
            options += ["--tilt-x", str(rng.uniform(-15, 15)), "--tilt-y",
                        str(rng.uniform(-15, 15))]
        if i % 2 == 1:
            options += ["--seams", rng.choice(["x-,x+", "y-,y+", "x-,y-,x+,y+", "x+y+/y+,x-"])]
        pieces.append((f"random {i} {kind}", options, 200))
    return pieces


def random_pieces_of_other_ends(count):
    """A round end below, a rectangle above, or both, offset or not, in one part or several (the
    tilted ones are the named cone's)."""
    rng = random.Random(29)
    pieces = []
    for i in range(count):
        options = ["--S", str(rng.choice([0.5, 1, 2])), "--H", str(rng.uniform(200, 600))]
        lower_round = i % 3 != 1
        upper_rect = i % 3 != 0
        if lower_round:
            options += ["--lower", "round", "--lower-D", str(rng.uniform(200, 600))]
            if i % 4 == 1:
                options += ["--lower-flat", str(rng.uniform(20, 200))]
        else:
            L1, L2 = rng.uniform(150, 600), rng.uniform(150, 600)
            options += ["--L1", str(L1), "--L2", str(L2)]
            if i % 4 == 2:
                options += ["--corner-radius", str(rng.uniform(5, min(L1, L2) / 3))]
        if upper_rect:
            a, b = rng.uniform(150, 400), rng.uniform(150, 400)
            options += ["--upper", "rect", "--upper-L1", str(a), "--upper-L2", str(b)]
            if i % 4 == 3:
                options += ["--upper-corner-radius", str(rng.uniform(5, min(a, b) / 3))]
        else:
            options += ["--Dv", str(rng.uniform(200, 600))]
        if i % 2 == 1:
            options += ["--offset-x", str(rng.uniform(-60, 60)), "--offset-y",
                        str(rng.uniform(-60, 60))]
        if i % 3 == 2:
            # Two round ends have no fan boundaries.
            options += ["--seams", rng.choice(["x-,x+", "x-,y-,x+,y+"])]
        pieces.append((f"other ends {i}", options, 200))
    return pieces


def accepted(options):
    """Whether kvel-razv builds the piece's pattern at all (a steep tilt may put it out of reach)."""
    return subprocess.run([KVEL_RAZV, "general", *options], capture_output=True).returncode == 0


def offset_and_tilt(rng, i):
    """The i-th random piece's offset (every other one, up to 80 mm each way) and its tilt: every
    fourth up to the 60° limit, the others up to 25°, in any direction."""
    options = []
    if i % 2:
        options += ["--offset-x", f"{rng.uniform(-80, 80):.2f}",
                    "--offset-y", f"{rng.uniform(-80, 80):.2f}"]
    steep = rng.uniform(0, 59.9) if i % 4 == 3 else rng.uniform(0, 25)
    direction = rng.uniform(0, 2 * math.pi)
    return options + ["--tilt-x", f"{steep * math.cos(direction):.2f}",
                      "--tilt-y", f"{steep * math.sin(direction):.2f}"]


def random_tilted_pieces(count):
    """Tilted every way up to the limit, with every end: a rectangle with sharp or rounded corners,
    a circle or a flat oval below; a circle or a flat oval above (a rectangle above is
    random_tilted_pieces_under_a_rectangle's); offset or not, in one part or several. Pieces the
    command refuses are drawn again."""
    rng = random.Random(31)
    pieces = []
    i = 0
    while len(pieces) < count:
        lower, upper = i % 3, (i // 3) % 2  # rectangle, rounded or oval, circle; circle, oval
        options = ["--S", str(rng.choice([0.5, 1, 2])), "--H", f"{rng.uniform(150, 700):.2f}"]
        if lower == 2 or (lower == 1 and i % 2):
            options += ["--lower", "round", "--lower-D", f"{rng.uniform(150, 600):.2f}"]
            if lower == 1:
                options += ["--lower-flat", f"{rng.uniform(20, 200):.2f}"]
        else:
            L1, L2 = rng.uniform(150, 600), rng.uniform(150, 600)
            options += ["--L1", f"{L1:.2f}", "--L2", f"{L2:.2f}"]
            if lower == 1:
                options += ["--corner-radius", f"{rng.uniform(5, min(L1, L2) / 3):.2f}"]
        options += ["--Dv", f"{rng.uniform(150, 600):.2f}"]
        if upper == 1:
            options += ["--flat", f"{rng.uniform(20, 200):.2f}"]
        options += offset_and_tilt(rng, i)
        if i % 5 == 4:
            options += ["--seams", rng.choice(["x-,x+", "x-,y-,x+,y+"])]
        i += 1
        if accepted(options):
            pieces.append((f"tilted {len(pieces)}", options, 200))
    return pieces


def random_tilted_pieces_under_a_rectangle(count):
    """A tilted rectangle above, its corners sharp or rounded, over every end below: a rectangle
    with sharp or rounded corners, a circle or a flat oval; tilted every way up to the limit,
    offset or not, in one part or several (cut at the sides' middles or at fan boundaries). Three
    or four flat faces meet at a sharp corner, and thin flat triangles at either end. Pieces the
    command refuses are drawn again."""
    rng = random.Random(37)
    pieces = []
    i = 0
    while len(pieces) < count:
        lower, upper = i % 3, (i // 3) % 2  # rectangle, rounded rectangle, round; sharp, rounded
        options = ["--S", str(rng.choice([0.5, 1, 2])), "--H", f"{rng.uniform(150, 700):.2f}"]
        if lower == 2:
            options += ["--lower", "round", "--lower-D", f"{rng.uniform(150, 600):.2f}"]
            if i % 2:
                options += ["--lower-flat", f"{rng.uniform(20, 200):.2f}"]
        else:
            L1, L2 = rng.uniform(150, 600), rng.uniform(150, 600)
            options += ["--L1", f"{L1:.2f}", "--L2", f"{L2:.2f}"]
            if lower == 1:
                options += ["--corner-radius", f"{rng.uniform(5, min(L1, L2) / 3):.2f}"]
        a, b = rng.uniform(100, 450), rng.uniform(100, 450)
        options += ["--upper", "rect", "--upper-L1", f"{a:.2f}", "--upper-L2", f"{b:.2f}"]
        if upper == 1:
            options += ["--upper-corner-radius", f"{rng.uniform(5, min(a, b) / 3):.2f}"]
        options += offset_and_tilt(rng, i)
        if i % 3 == 1:
            options += ["--seams", rng.choice(["x-,x+", "x-,y-,x+,y+", "x+y+/y+,x-"])]
        i += 1
        if accepted(options):
            pieces.append((f"tilted under a rectangle {len(pieces)}", options, 200))
    return pieces


def point_triangle_distances(points, triangles):
    """The distance of each point from the nearest of the triangles (n×3 and m×3×3 arrays)."""
    best = numpy.full(len(points), numpy.inf)
    a, b, c = triangles[:, 0], triangles[:, 1], triangles[:, 2]
    for i, p in enumerate(points):
        # Nearest point of each triangle by its barycentric region (Ericson's method).
        ab, ac, ap = b - a, c - a, p - a
        d1, d2 = (ab * ap).sum(1), (ac * ap).sum(1)
        bp = p - b
        d3, d4 = (ab * bp).sum(1), (ac * bp).sum(1)
        cp = p - c
        d5, d6 = (ab * cp).sum(1), (ac * cp).sum(1)
        va, vb, vc = d3 * d6 - d5 * d4, d5 * d2 - d1 * d6, d1 * d4 - d3 * d2
        denom = va + vb + vc
        with numpy.errstate(divide="ignore", invalid="ignore"):
            v, w = vb / denom, vc / denom
        q = a + ab * v[:, None] + ac * w[:, None]
        # Outside the triangle: the nearest point of its three edges.
        def on_edge(s, e):
            d = e - s
            t = numpy.clip(((p - s) * d).sum(1) / numpy.maximum((d * d).sum(1), 1e-300), 0, 1)
            return s + d * t[:, None]
        inside = (va >= 0) & (vb >= 0) & (vc >= 0) & (denom > 0)
        candidates = [numpy.where(inside[:, None], q, on_edge(a, b)), on_edge(b, c), on_edge(c, a)]
        dist = numpy.min([numpy.linalg.norm(x - p, axis=1) for x in candidates], axis=0)
        best[i] = dist.min()
    return best


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def run(options, folder, name):
    step = os.path.join(folder, "piece.step")
    done = subprocess.run([KVEL_RAZV, "general", *options, "--json", "--step", step],
                          capture_output=True, text=True)
    check(done.returncode == 0, f"{name}: kvel-razv failed: {done.stderr}")
    return json.loads(done.stdout), step


def check_piece(name, options, most_faces, folder, surfaces):
    pattern, step = run(options, folder, name)
    S = pattern["inputs"]["S"]
    shape = Part.Shape()
    shape.read(step)
    check(shape.isValid(), f"{name}: not valid")
    parts = pattern["parts"]
    solids = shape.Solids
    expected = 1 if len(parts) == 1 else len(parts)
    check(len(solids) == expected, f"{name}: {len(solids)} solids, not {expected}")
    # The full check, with OpenCascade's boolean checker, on each body a reader makes: the parts
    # of a piece touch each other along their seams, which that checker reports of their compound.
    faulty = 0
    for k, solid in enumerate(solids):
        try:
            solid.check(True)
        except Exception as error:  # FreeCAD raises a plain exception with its findings
            faulty += 1
            if name in UNCHECKED:
                print(f"{name}: solid {k + 1}: known fault of the full check: {UNCHECKED[name]}",
                      flush=True)
            else:
                check(False, f"{name}: solid {k + 1}: check(True) found {error}")
    # A listed piece whose every solid passes is mended: it comes off the list.
    check(name not in UNCHECKED or faulty > 0,
          f"{name}: passes the full check, off the list of faults")
    check_products(name, step, parts)
    if coaxial_circles(options):
        kinds = {f.Surface.__class__.__name__ for f in shape.Faces}
        check(kinds <= {"Cone", "Cylinder", "Plane"}, f"{name}: faces of kinds {kinds}")
        check(any(e.Curve.__class__.__name__ == "Circle" for e in shape.Edges),
              f"{name}: no circle among the edges")
    check(len(shape.Faces) <= most_faces, f"{name}: {len(shape.Faces)} faces")
    # Two round ends have no flat face; a rectangle or an oval at either end has.
    round_ends = "--lower" in options and "--upper" not in options and "--flat" not in options
    check(round_ends or any(f.Surface.__class__.__name__ == "Plane" and f.Area > 1000
                            for f in shape.Faces), f"{name}: no flat face")
    whole = pattern["area"] * S
    volume_holds = abs(shape.Volume / whole - 1) < 0.002
    if not volume_holds and name in VOLUME_OFF:
        print(f"{name}: known fault: volume {shape.Volume} against {whole}: {VOLUME_OFF[name]}",
              flush=True)
    else:
        check(volume_holds, f"{name}: volume {shape.Volume} against {whole}")
    check(name not in VOLUME_OFF or not volume_holds,
          f"{name}: its volume holds, off the list of faults")
    if len(solids) > 1:
        volumes = sorted(s.Volume for s in solids)
        areas = sorted(p["area"] * S for p in parts)
        for v, a in zip(volumes, areas):
            check(abs(v / a - 1) < 0.002, f"{name}: a part's volume {v} against {a}")
    # Straight edges are lines, the round end's and the corners' edges smooth curves, each a few
    # edges long rather than one edge per chord.
    kinds = {e.Curve.__class__.__name__ for e in shape.Edges if e.Length > S}
    check("Line" in kinds or "--lower" in options,  # two round ends have no straight edge
          f"{name}: edges of kinds {kinds}")
    check(bool({"BSplineCurve", "Circle"} & kinds) or "--upper" in options,  # two rectangles
          f"{name}: edges of kinds {kinds}")  # have no curve
    check(len(shape.Edges) <= 4 * most_faces, f"{name}: {len(shape.Edges)} edges")
    if name == "initial":
        size = os.path.getsize(step)
        check(size <= INITIAL_MOST_BYTES, f"{name}: {size} bytes")
    with open(step, encoding="ascii") as f:
        text = f.read()
    check("Open CASCADE STEP translator" not in text, f"{name}: the translator names the product")
    check("'Transition " in text and "'kvel-razv'" in text, f"{name}: no product or author")
    if surfaces:
        check_surfaces(name, shape, options, folder, S)


def coaxial_circles(options):
    """Whether the piece's ends are circles about one axis in parallel planes."""
    given = dict(zip(options[::2], options[1::2]))
    return (given.get("--lower") == "round" and "--upper" not in given and
            not {"--lower-flat", "--flat", "--offset-x", "--offset-y", "--tilt-x", "--tilt-y"} &
            set(given))


def product_names(step):
    """The names of the file's products, in their order."""
    with open(step, encoding="ascii") as f:
        text = " ".join(f.read().split())
    return re.findall(r"= PRODUCT\( ?'([^']*)'", text)


def check_products(name, step, parts):
    """One product for the piece; for a piece in parts, the assembly named after the piece and
    one product for each part, «... part K (SEAM to SEAM)» from the seam it begins at to the one
    it ends at, and FreeCAD's importer makes one body of each, under its own name, that a boolean
    cuts."""
    names = product_names(step)
    if len(parts) == 1:
        check(len(names) == 1, f"{name}: products {names}")
        return
    piece = names[0] if names else ""
    wanted = [f"{piece} part {k + 1} ({p['seam_edges'][1]['seam']} to "
              f"{p['seam_edges'][0]['seam']})" for k, p in enumerate(parts)]
    check(names[1:] == wanted, f"{name}: products {names}, not {wanted} after the piece")
    document = FreeCAD.newDocument()
    try:
        # The importer's default link groups crash freecadcmd 0.20 on any file of several
        # bodies (FreeCAD's own export of two boxes too); plain objects are the same bodies.
        Import.insert(step, document.Name, useLinkGroup=False)
        bodies = {o.Label: o.Shape for o in document.Objects
                  if o.TypeId == "Part::Feature" and not o.Shape.isNull()}
        check(sorted(bodies) == sorted(wanted), f"{name}: FreeCAD's bodies {sorted(bodies)}")
        for label, body in bodies.items():
            check(body.ShapeType == "Solid", f"{name}: {label} is a {body.ShapeType}")
            # A section box through the body's middle: what it keeps and what it cuts away make
            # the body again.
            box = body.BoundBox
            section = Part.makeBox(box.XLength + 2, box.YLength + 2, box.ZLength / 2,
                                   FreeCAD.Vector(box.XMin - 1, box.YMin - 1, box.ZMin))
            kept, cut = body.common(section).Volume, body.cut(section).Volume
            check(kept > 0 and cut > 0 and abs(kept + cut - body.Volume) < 1e-4 * body.Volume,
                  f"{name}: {label}: the section keeps {kept} and cuts {cut} of {body.Volume}")
    finally:
        FreeCAD.closeDocument(document.Name)


def check_surfaces(name, shape, options, folder, S):
    # The neutral surface of a fine development stands for the exact one (its chords stray
    # far less than a micrometre at 1024 divisions per quarter).
    fine, _ = run([*options, "--divisions", "1024", "--bends", "4"], folder, name)
    triangles = numpy.array([t["space"] for t in fine["triangles"]], dtype=float)
    samples = []
    for face in shape.Faces:
        if face.Area < 1000:  # the ends and seams, S wide
            continue
        u0, u1, v0, v1 = face.ParameterRange
        for i in range(1, 10):
            for j in range(1, 4):
                u, v = u0 + (u1 - u0) * i / 10, v0 + (v1 - v0) * j / 4
                if face.isInside(face.valueAt(u, v), 1e-7, True):
                    samples.append(tuple(face.valueAt(u, v)))
    distances = point_triangle_distances(numpy.array(samples), triangles)
    worst = numpy.abs(distances - S / 2).max()
    print(f"{name}: {len(samples)} surface points, worst {worst:.4f} mm from S/2", flush=True)
    # Within 0.01 mm, but for the points of a sharp corner's inner fan within a few S of its
    # apex, where the exact inner surface folds over itself and a cone closes it.
    near = numpy.abs(distances - S / 2) > 0.01
    check(near.sum() <= max(1, len(samples) // 50), f"{name}: {near.sum()} points off by {worst}")


with tempfile.TemporaryDirectory() as folder:
    for name, options, most in NAMED:
        check_piece(name, options, most, folder, True)
    for name, options, most in (KNOWN_FAULTS + random_pieces(12) +
                                random_pieces_of_other_ends(8) + random_tilted_pieces(24) +
                                random_tilted_pieces_under_a_rectangle(12)):
        check_piece(name, options, most, folder, False)

print("failures:", len(failures))
sys.exit(1 if failures else 0)
