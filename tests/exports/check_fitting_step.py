"""The STEP file of `kvel-razv elbow` and `kvel-razv offset` read by FreeCAD (freecadcmd, no
display, the importer as check_step_freecad.py uses it): one body for each piece of the formed
fitting, named as the fitting's caption and the piece ("… gore 2"), each a solid that passes
FreeCAD's full check; each solid's volume the closed form of its sheet and its pattern's area × S;
a round piece's sheet two exact cylinders of radii rn ∓ S/2, its ends planes; neighbouring
round pieces meeting on their joint planes: both pieces' joint faces one face (the same plane,
area and centre, their edges the same ellipses), each piece the other's mirror image in it; a
rectangular elbow's cheeks flat and its wrappers cylinders of radii R ∓ W/2 ∓ S/2; an offset's
two ends parallel, its offset and run as asked. Named and random elbows and offsets of both
shapes, and the 3D refused by name where the throat's sheet would reach the bend's axis.

Usage: freecadcmd check_fitting_step.py with KVEL_RAZV in the environment. Exit 1 on a failure."""

import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import FreeCAD  # noqa: E402
import Import  # noqa: E402
import fitting_cases  # noqa: E402

KVEL_RAZV = os.environ["KVEL_RAZV"]
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def bodies_of(step):
    document = FreeCAD.newDocument("fitting")
    try:
        Import.insert(step, document.Name, useLinkGroup=False)
        shapes = [(o.Label, o.Shape.copy()) for o in document.Objects
                  if hasattr(o, "Shape") and not o.Shape.isNull()]
        # The pieces' bodies, and the assembly that holds them all.
        return ([(label, shape) for label, shape in shapes if shape.ShapeType == "Solid"],
                [label for label, shape in shapes if shape.ShapeType == "Compound"])
    finally:
        FreeCAD.closeDocument(document.Name)


def surface_kind(face):
    return face.Surface.__class__.__name__


def planes_of(solid):
    return [f for f in solid.Faces if surface_kind(f) == "Plane"]


def same_plane(a, b):
    na, nb = a.Surface.Axis, b.Surface.Axis
    if abs(abs(na.dot(nb)) - 1) > 1e-9:
        return False
    return abs((b.Surface.Position - a.Surface.Position).dot(na)) < 1e-6


def edge_key(edge):
    curve = edge.Curve
    kind = curve.__class__.__name__
    if kind == "Ellipse":
        return kind, curve.Center, curve.MajorRadius, curve.MinorRadius
    if kind == "Circle":
        return kind, curve.Center, curve.Radius, curve.Radius
    return kind, edge.CenterOfMass, edge.Length, edge.Length


def same_edges(fa, fb):
    """Each closed edge of one face is an edge of the other: same curve, centre and radii."""
    keys_b = [edge_key(e) for e in fb.Edges if e.isClosed()]
    keys_a = [edge_key(e) for e in fa.Edges if e.isClosed()]
    if len(keys_a) != 2 or len(keys_b) != 2:
        return False
    for kind, centre, major, minor in keys_a:
        if not any(k == kind and (c - centre).Length < 1e-6 and abs(M - major) < 1e-6 and
                   abs(m - minor) < 1e-6 for k, c, M, m in keys_b):
            return False
    return True


def axis_of(solid):
    cylinder = next(f.Surface for f in solid.Faces if surface_kind(f) == "Cylinder")
    return cylinder.Center, cylinder.Axis


def mirrored(point, plane_face):
    n = plane_face.Surface.Axis
    return point - n * (2 * (point - plane_face.Surface.Position).dot(n))


def check_joint(name, a, b):
    """The two pieces share one joint face, and each is the other's mirror image in its plane."""
    pairs = [(fa, fb) for fa in planes_of(a) for fb in planes_of(b) if same_plane(fa, fb)]
    if not check(len(pairs) == 1, f"{name}: {len(pairs)} shared planes, not 1"):
        return
    fa, fb = pairs[0]
    check(abs(fa.Area - fb.Area) < 1e-6 * fa.Area, f"{name}: joint faces {fa.Area} and {fb.Area}")
    check((fa.CenterOfMass - fb.CenterOfMass).Length < 1e-6, f"{name}: the joint faces' centres")
    check(same_edges(fa, fb), f"{name}: the joint faces' edges are not the same ellipses")
    common = fa.common(fb)
    check(abs(common.Area - fa.Area) < 1e-5 * fa.Area, f"{name}: the joint faces overlap "
          f"{common.Area} of {fa.Area}")
    # A mitre: the neighbour's axis is this piece's mirrored in the joint plane.
    centre_a, axis_a = axis_of(a)
    centre_b, axis_b = axis_of(b)
    image = mirrored(centre_a, fa)
    image_axis = mirrored(centre_a + axis_a, fa) - image
    off = (image - centre_b) - axis_b * (image - centre_b).dot(axis_b)
    check(off.Length < 1e-6 and abs(abs(image_axis.dot(axis_b)) - 1) < 1e-9,
          f"{name}: the pieces are not mirror images in their joint plane ({off.Length})")


def check_fitting(name, command, options, folder):
    step = os.path.join(folder, "fitting.step")
    fitting = fitting_cases.run(KVEL_RAZV, command, options, step=step)
    with open(step, encoding="ascii") as f:
        caption = fitting_cases.caption_of(f.read())
    expected = fitting_cases.expected_pieces(fitting)
    bodies, assemblies = bodies_of(step)
    check(assemblies == [caption], f"{name}: the assembly is {assemblies}, not {caption}")
    labels = [label[len(caption) + 1:] if label.startswith(caption + " ") else label
              for label, _ in bodies]
    wanted = [suffix for suffix, _, _, _ in expected]
    if not check(labels == wanted, f"{name} ({caption}): bodies {labels}, not {wanted}"):
        return
    inputs = fitting["inputs"]
    S = inputs["S"]
    solids = []
    for label, (_, shape), (_, role, volume, area) in zip(labels, bodies, expected):
        check(len(shape.Solids) == 1, f"{name}: {label}: {len(shape.Solids)} solids")
        solid = shape.Solids[0]
        solids.append(solid)
        check(solid.isValid(), f"{name}: {label}: not valid")
        try:
            solid.check(True)
        except Exception as error:  # FreeCAD raises its own kinds
            check(False, f"{name}: {label}: check(True) found {error}")
        # FreeCAD integrates the volume numerically.
        check(abs(solid.Volume / volume - 1) < 1e-5, f"{name}: {label}: volume {solid.Volume}, "
              f"closed form {volume}")
        check(abs(solid.Volume / (area * S) - 1) < 2e-4, f"{name}: {label}: volume "
              f"{solid.Volume}, area × S {area * S}")
        kinds = sorted(surface_kind(f) for f in solid.Faces)
        if inputs["shape"] == "round":
            check(kinds == ["Cylinder", "Cylinder", "Plane", "Plane"], f"{name}: {label}: {kinds}")
            rn = fitting["neutral_diameter"] / 2
            radii = sorted(f.Surface.Radius for f in solid.Faces if surface_kind(f) == "Cylinder")
            check(abs(radii[0] - (rn - S / 2)) < 1e-9 and abs(radii[1] - (rn + S / 2)) < 1e-9,
                  f"{name}: {label}: radii {radii}")
        else:
            R = inputs["radius"]
            W = fitting["neutral_width"]
            radii = sorted({round(f.Surface.Radius, 9) for f in solid.Faces
                            if surface_kind(f) == "Cylinder"})
            wanted_radii = {"cheek": [R - W / 2, R + W / 2],
                            "throat": [R - W / 2 - S / 2, R - W / 2 + S / 2],
                            "heel": [R + W / 2 - S / 2, R + W / 2 + S / 2]}[role]
            check(len(radii) == 2 and all(abs(r - w) < 1e-6 for r, w in zip(radii, wanted_radii)),
                  f"{name}: {label}: radii {radii}, not {wanted_radii}")
            if role == "cheek":
                largest = max(solid.Faces, key=lambda f: f.Area)
                check(surface_kind(largest) == "Plane", f"{name}: {label}: its sheet is not flat")
    if inputs["shape"] == "round":
        roles = [role for _, role, _, _ in expected]
        for k in range(len(solids) - 1):
            following = solids[k + 1]
            if fitting["fitting"] == "offset" and "straight" not in roles and \
                    labels[k].startswith("elbow 1") and labels[k + 1].startswith("elbow 2"):
                # A straight shorter than S is no piece: the elbows stand that far apart,
                # the second moved back by it along the first's last axis.
                _, axis = axis_of(solids[k])
                if (following.CenterOfMass - solids[k].CenterOfMass).dot(axis) < 0:
                    axis = -axis
                following = following.copy()
                following.translate(-axis * fitting["straight"])
            check_joint(f"{name}: {labels[k]} and {labels[k + 1]}", solids[k], following)
    if fitting["fitting"] == "offset" and inputs["straight_a"] == 0 and inputs["straight_b"] == 0:
        check_offset(name, fitting, solids)


def check_offset(name, fitting, solids):
    """The two ends' axes parallel, O apart across them and L along them."""
    first_centre, first_axis = axis_of(solids[0])
    last_centre, last_axis = axis_of(solids[-1])
    check(abs(abs(first_axis.dot(last_axis)) - 1) < 1e-9, f"{name}: the ends are not parallel")

    def square_end(solid):
        # The face across the axis: the planar face whose normal is the axis.
        _, axis = axis_of(solid)
        return next(f for f in planes_of(solid) if abs(abs(f.Surface.Axis.dot(axis)) - 1) < 1e-9
                    and len([e for e in f.Edges if e.Curve.__class__.__name__ == "Circle"]) == 2)

    start = square_end(solids[0]).CenterOfMass
    end = square_end(solids[-1]).CenterOfMass
    gap = end - start
    along = abs(gap.dot(first_axis))
    across = (gap - first_axis * gap.dot(first_axis)).Length
    check(abs(along - fitting["length"]) < 1e-6, f"{name}: run {along}, not {fitting['length']}")
    check(abs(across - fitting["inputs"]["offset"]) < 1e-6,
          f"{name}: offset {across}, not {fitting['inputs']['offset']}")


def check_refusal(folder):
    """A throat whose outer layer would reach the bend's axis: refused by name, nothing written."""
    step = os.path.join(folder, "refused.step")
    done = subprocess.run([KVEL_RAZV, "elbow", "--D", "300", "--reference", "neutral", "--S", "2",
                           "--radius", "150.5", "--angle", "170", "--pieces", "2", "--step", step],
                          capture_output=True, text=True)
    check(done.returncode == 1 and "--radius" in done.stderr and not os.path.exists(step),
          f"the folding throat: {done.returncode} {done.stderr}")


def main():
    rng = random.Random(3838)
    cases = [(name, "elbow", options) for name, options in fitting_cases.NAMED]
    cases += [(name, "offset", options) for name, options in fitting_cases.NAMED_OFFSETS]
    cases += [(f"random elbow {i}", "elbow", fitting_cases.random_elbow(rng)) for i in range(16)]
    cases += [(f"random offset {i}", "offset", fitting_cases.random_offset(rng))
              for i in range(8)]
    with tempfile.TemporaryDirectory() as folder:
        for name, command, options in cases:
            try:
                check_fitting(name, command, options, folder)
            except AssertionError as error:
                check(False, f"{name}: {error}")
        check_refusal(folder)
    for failure in FAILURES:
        print("FAIL:", failure)
    print(f"{len(cases)} fittings, {len(FAILURES)} failures")
    sys.exit(1 if FAILURES else 0)


main()
