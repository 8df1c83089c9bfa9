// A branch's sizes as typed: a round pipe set onto a round main, square (a tee) or at an angle (a
// lateral), on the main's axis or off it.
#pragma once

#include <array>
#include <optional>

#include "dimension_reference.h"
#include "elbow_input.h"

namespace precise {

// Millimetres and degrees. D and main_D are taken as `reference` says, as a transition's round
// end is. The branch's axis meets the main's axis at `angle` seen square to both (90: a tee),
// `offset` to the side of it, and the branch's open end lies `length` from the main's axis along
// the branch's.
struct BranchInput {
  double S = 0.7;
  double D = 150;
  double main_D = 300;
  DimensionReference reference = DimensionReference::Classic;
  double angle = 90;  // over 0 and at most 90
  double length = 300;
  double offset = 0;
  // Where the branch opens, by its angle round the branch from the heel: the heel (the line on
  // the obtuse side, away from where the branch leans) at 0°, the side at 90°, the throat at 180°.
  ElbowSeam seam = ElbowSeam::Heel;
  // The long seams of the branch and of the main: A on the edge where the turn round the pipe
  // ends, B where it starts.
  std::array<double, 2> seam_allowance = {0, 0};
  double joint_allowance = 0;  // beyond the branch's saddle edge, where it meets the main
  // A length of the main to lay the hole out on, the branch's axis crossing the main's at its
  // middle; nothing: the hole alone.
  std::optional<double> main_length;
};

}  // namespace precise
