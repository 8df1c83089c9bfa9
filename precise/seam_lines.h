// The seam lines of the surface: the places where the sheet may be opened, by name, and where
// they lie on the ring of rulings (ring.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ring.h"
#include "unrolling.h"

namespace precise {

// Every seam name in the order of the ring (counter-clockwise seen from +z, from x-): side middles
// "x+", "x-", "y+", "y-", and fan boundaries corner/side such as "x+y+/y+".
const std::vector<std::string>& SeamNames();
bool IsSeamName(std::string_view name);

// The seam list's rule: "" when every name exists and none is given twice, else the Russian
// reason naming the value.
std::string SeamListProblem(const std::vector<std::string>& seams);

// "x-,x+" into its names, spaces around each ignored; an empty text gives an empty list.
std::vector<std::string> SplitSeamList(const std::string& text);
std::string JoinSeamList(const std::vector<std::string>& seams);

// The ring of the piece with n divisions per quarter; split_y splits the y faces at their middles.
// A piece with rounded corners, a flat oval or a tilt has the general ring (general_ring.h), whose
// faces are always split at their middles.
// `made`, the plain piece's construction with the same n, lends its arc points (the same values).
Ring MakeRing(const NeutralPiece& piece, int n, bool split_y, const Construction* made = nullptr);

// Whether a bend line falls on step `step` of a corner's `steps`: the bends per quarter spread
// evenly over the steps, each on the step nearest it (every n / bends steps when that divides).
bool IsBendStep(int step, int steps, int bends);

// The seam line half a turn from `seam` ("x+" for "x-", "x+y+/x+" for "x-y-/x-").
const std::string& OppositeSeam(const std::string& seam);

// The seams' positions on the ring in counter-clockwise order starting with the first given; each
// later one moved a whole turn on when it lies before the first.
std::vector<int> OrderedSeamPositions(const Ring& ring, const std::vector<std::string>& seams);

}  // namespace precise
