"""The elbows and offsets the solid files' checks form: named ones (the README's worked examples,
collars, every seam, allowances, a half turn of two pieces) and random ones of both shapes, with
the closed form of each piece's sheet volume.

A round piece's sheet is the tube between rn ∓ S/2 cut by its two planes, so its volume is
π·((rn + S/2)² − (rn − S/2)²) times its length on its axis: 2π·rn·S·2R·tan(θ/2) for a gore,
2π·rn·S·(R·tan(θ/2) + collar) for an end piece, 2π·rn·S·M for the straight. A cheek is the annular
sector of radii R ∓ W/2 and angle A with its collars, S thick; a wrapper of radius r (Pappus) has
r·A·B·S, and its collars (a + b)·B·S."""

import json
import math
import os
import subprocess

NAMED = [
    ("round worked example", ["--D", "300", "--radius", "450", "--pieces", "5", "--S", "0.7"]),
    ("round with collars, alternate, allowances",
     ["--D", "300", "--radius", "450", "--pieces", "5", "--S", "0.7", "--alternate",
      "--straight-a", "80", "--straight-b", "45", "--seam-allowance", "8/5", "--joint-allowance",
      "10/6"]),
    ("round side seam, inside sizes",
     ["--D", "250", "--reference", "inside", "--radius", "300", "--angle", "60", "--pieces", "3",
      "--S", "1.5", "--seam", "side"]),
    ("half a turn in two pieces",
     ["--D", "200", "--reference", "neutral", "--radius", "400", "--angle", "150", "--pieces", "2",
      "--S", "1"]),
    ("rect worked example",
     ["--shape", "rect", "--W", "400", "--B", "300", "--radius", "400", "--angle", "90", "--S",
      "0.7"]),
    ("rect with collars", ["--shape", "rect", "--W", "250", "--B", "500", "--radius", "300",
                           "--angle", "45", "--S", "1", "--straight-a", "60", "--straight-b",
                           "25", "--seam-allowance", "12/6"]),
]

NAMED_OFFSETS = [
    ("offset worked example", ["--D", "200", "--offset", "300", "--length", "600", "--radius",
                               "300", "--pieces", "4", "--S", "0.7"]),
    # 2R·(1 − cos 30°) = 99.9996: the elbows all but touch, no straight between them.
    ("offset of touching elbows", ["--D", "160", "--reference", "neutral", "--offset", "100",
                                   "--angle", "30", "--radius", "373.2", "--pieces", "3"]),
    ("offset by angle, collars", ["--D", "315", "--offset", "500", "--angle", "45", "--radius",
                                  "400", "--pieces", "3", "--S", "1", "--seam", "throat",
                                  "--straight-a", "50"]),
]


def seam_options(rng):
    options = ["--seam", rng.choice(["heel", "side", "throat"])]
    if rng.random() < 0.5:
        options.append("--alternate")
    return options


def collars_and_allowances(rng, joints=True):
    options = []
    if rng.random() < 0.5:
        options += ["--straight-a", f"{rng.uniform(0, 200):.1f}", "--straight-b",
                    f"{rng.uniform(0, 200):.1f}"]
    if rng.random() < 0.5:
        options += ["--seam-allowance", f"{rng.uniform(0, 12):.1f}/{rng.uniform(0, 12):.1f}"]
        if joints:
            options += ["--joint-allowance", f"{rng.uniform(0, 10):.1f}/{rng.uniform(0, 10):.1f}"]
    return options


def random_elbow(rng):
    """A round or rectangular elbow the program accepts, of any reference, seam, collars and
    allowances, its throat at least S clear of the bend's axis."""
    S = rng.choice([0.5, 0.7, 1.0, 1.5, 2.0])
    reference = rng.choice(["classic", "inside", "outside", "neutral"])
    angle = rng.uniform(5, 180)
    if rng.random() < 0.35:
        W = rng.uniform(100, 1200)
        return ["--shape", "rect", "--W", f"{W:.2f}", "--B", f"{rng.uniform(100, 1200):.2f}",
                "--reference", reference, "--radius", f"{W / 2 * rng.uniform(1.05, 3) + 2 * S:.2f}",
                "--angle", f"{angle:.3f}", "--S", str(S)] + collars_and_allowances(rng, False)
    D = rng.uniform(80, 1600)
    radius = D / 2 * rng.uniform(1.05, 3.0) + 2 * S
    most = max(2, int(angle / 60) + 2)
    return ["--D", f"{D:.2f}", "--S", str(S), "--reference", reference, "--angle", f"{angle:.3f}",
            "--radius", f"{radius:.2f}", "--pieces", str(rng.randint(most, most + 7))] + \
        seam_options(rng) + collars_and_allowances(rng)


def random_offset(rng):
    """A round offset by its run or by its angle, the run from the smallest for its offset."""
    D = rng.uniform(80, 800)
    S = rng.choice([0.5, 0.7, 1.0, 2.0])
    R = D / 2 * rng.uniform(1.1, 3) + 2 * S
    O = rng.uniform(20, 5 * R)
    options = ["--D", f"{D:.3f}", "--S", str(S), "--reference",
               rng.choice(["classic", "inside", "outside", "neutral"]), "--radius", f"{R:.3f}",
               "--offset", f"{O:.3f}", "--pieces", str(rng.randint(2, 6))]
    if rng.random() < 0.3:
        # The steepest angle that leaves the straight M ≥ 0: 2R·(1 − cos A) ≤ O.
        steepest = min(90.0, math.degrees(math.acos(max(-1.0, 1 - O / (2 * R)))))
        options += ["--angle", f"{rng.uniform(steepest / 2, steepest) - 0.001:.3f}"]
    else:
        smallest = math.sqrt(O * (4 * R - O)) if O <= 2 * R else 2 * R
        options += ["--length", f"{smallest * rng.uniform(1.001, 3):.3f}"]
    return options + seam_options(rng) + collars_and_allowances(rng)


def run(kvel_razv, command, options, **files):
    """The fitting's JSON, its files written as asked (format: path)."""
    args = [kvel_razv, command] + options + ["--json"]
    for option, path in files.items():
        args += ["--" + option, path]
    done = subprocess.run(args, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL=os.environ.get("LC_ALL", "C.UTF-8")))
    if done.returncode != 0:
        raise AssertionError(f"kvel-razv {command} {' '.join(options)}: {done.stderr}")
    return json.loads(done.stdout)


def expected_pieces(fitting):
    """Each formed piece in the order along the duct: (name suffix, role, closed-form volume,
    its pattern's area)."""
    inputs = fitting["inputs"]
    S = inputs["S"]
    by_role = {}
    for piece in fitting["pieces"]:
        by_role.setdefault(piece["role"], []).append(piece)
    if inputs["shape"] == "rect":
        W = fitting["neutral_width"]
        B = fitting["neutral_depth"]
        R = inputs["radius"]
        A = math.radians(fitting["angle"])
        collars = inputs["straight_a"] + inputs["straight_b"]
        ri, ro = R - W / 2, R + W / 2
        cheek = ((ro ** 2 - ri ** 2) / 2 * A + W * collars) * S
        area = {role: by_role[role][0]["pattern"]["area"] for role in by_role}
        elbow = [("cheek 1", "cheek", cheek, area["cheek"]), ("cheek 2", "cheek", cheek, area["cheek"]),
                 ("throat", "throat", (ri * A + collars) * B * S, area["throat"]),
                 ("heel", "heel", (ro * A + collars) * B * S, area["heel"])]
        if fitting["fitting"] != "offset":
            return elbow
        raise AssertionError("a rectangular offset's straight is not known to this check")
    rn = fitting["neutral_diameter"] / 2
    R = inputs["radius"]
    N = inputs["pieces"]
    t = math.tan(math.radians(fitting["angle"] / (N - 1)) / 2)
    ring = 2 * math.pi * rn * S

    def area_of(role, collar):
        candidates = by_role[role]
        return min(candidates, key=lambda p: abs(p["collar"] - collar))["pattern"]["area"]

    elbow = []
    for k in range(N):
        if k in (0, N - 1):
            collar = inputs["straight_a"] if k == 0 else inputs["straight_b"]
            elbow.append((f"end {1 if k == 0 else 2}", "end", ring * (R * t + collar),
                          area_of("end", collar)))
        else:
            elbow.append((f"gore {k}", "gore", ring * 2 * R * t, area_of("gore", 0)))
    if fitting["fitting"] != "offset":
        return elbow
    pieces = [("elbow 1 " + name, role, v, a) for name, role, v, a in elbow]
    if "straight" in by_role:
        # Each elbow's inner collar lies within the straight M between the elbows.
        between = fitting["straight"] - 2 * inputs["straight_b"]
        pieces.append(("straight", "straight", ring * between,
                       by_role["straight"][0]["pattern"]["area"]))
    second = list(reversed(elbow))
    gore = 0
    for k, (name, role, v, a) in enumerate(second):
        if role == "gore":
            gore += 1
            name = f"gore {gore}"
        else:
            name = "end 1" if k == 0 else "end 2"
        pieces.append(("elbow 2 " + name, role, v, a))
    return pieces


def caption_of(step_text):
    """The product the file names first: the fitting's caption."""
    start = step_text.index("PRODUCT('") + len("PRODUCT('")
    return step_text[start:step_text.index("'", start)]
