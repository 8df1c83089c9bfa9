// The branch («врезка»): a round pipe set onto a round main, in closed form on the neutral layers
// of both.
//
// The main's axis is x, z points up towards the branch, y = z × x. The branch's axis runs in the
// plane y = e (the offset) at the angle β to x, leaning towards +x: d = (cos β, 0, sin β). Round
// the branch, φ runs from the heel h = (−sin β, 0, cos β) (the obtuse side) towards the side
// s = (0, 1, 0). The branch's line at φ, (0, e, 0) + rb·(cos φ·h + sin φ·s) + t·d, keeps
// y = e + rb·sin φ and climbs with t, so it meets the main's upper half y² + z² = rm² once, at
//   t(φ) = (√(rm² − (e + rb·sin φ)²) − rb·cos φ·cos β) / sin β,
// and runs ℓ(φ) = L − t(φ) from the open end, which is L from the main's axis along the branch's.
#pragma once

#include "branch_input.h"
#include "fitting.h"
#include "geometry.h"

namespace precise {

// The branch on its neutral layers: radii, offset and length in mm, the angle and the seam's φ in
// radians.
struct BranchShape {
  double rb = 0;
  double rm = 0;
  double e = 0;
  double beta = 0;
  double length = 0;
  double seam = 0;
};

BranchShape BranchShapeOf(const BranchInput& input);

// How far along the branch's axis, from where it crosses the main's axis, the line at φ meets
// the main: t(φ).
double BranchMeetingDepth(const BranchShape& shape, double phi);

// The line at φ from the open end to the main: ℓ(φ) = L − t(φ).
double BranchLineLength(const BranchShape& shape, double phi);

// Where the line at φ meets the main's neutral cylinder, in the main's frame.
Point3 BranchMeetingPoint(const BranchShape& shape, double phi);

// A point of the main's neutral cylinder on its development: x round the main from its seam at
// the bottom (ψ = π from the top), running so that the drawing shows the outside,
// x = rm·(π − atan2(y, z)); y along the main, x + `along`.
Point2 OnMainDevelopment(const BranchShape& shape, Point3 p, double along);

// The branch's line at φ's point on the branch's neutral cylinder, `depth` along the branch's
// axis from where it crosses the main's, in the main's frame.
Point3 OnBranch(const BranchShape& shape, double phi, double depth);

// The most that any line of the branch runs into the main's axis: the open end must lie beyond it.
// Found at the divisions and between them to within a micrometre.
double DeepestMeeting(const BranchShape& shape);

// Every rule of the branch: S, D and main_D in a transition's round end's range (by their
// reference), the branch no wider than the main and on it (|offset| + D/2 ≤ main_D/2), the angle
// over 0 and at most 90°, the open end outside the main by at least 1 mm on every line, the
// lines and the hole at most 50000 mm long, the allowances from 0 to 1000 mm, the main's length
// at most 50000 mm and longer than the hole with 1 mm to spare at each end. Throws
// FittingInputError; figures with the decimal mark given.
void ValidateBranch(const BranchInput& branch, char decimal_mark);

// Checks every rule (ValidateBranch) and develops the branch: its pattern, the hole's
// outline on the main's development, and the main's pattern round it when its length is given.
// Throws FittingInputError; figures in its messages with the decimal mark given.
Fitting BuildBranch(const BranchInput& input, char decimal_mark);

}  // namespace precise
