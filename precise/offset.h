// The offset («утка»): two equal elbows, round or rectangular, turned against each other with a
// straight between them, their angle A and the straight M solved from the offset O and the run L:
// O = 2R·(1 − cos A) + M·sin A, L = 2R·sin A + M·cos A.
#pragma once

#include <optional>

#include "elbow_input.h"
#include "fitting.h"

namespace precise {

struct OffsetInput {
  ElbowInput elbow;                    // its angle is read only when the run is not given
  double offset = 300;                 // O, mm between the two ends' centre lines
  std::optional<double> length = 600;  // L, mm along the duct; nothing: the angle is given
};

struct OffsetShape {
  double angle = 0;     // A, degrees
  double straight = 0;  // M, mm
  double length = 0;    // L, mm
};

// A and M for O and L (angle_given: A, then M and L from it). Throws FittingInputError naming
// --offset, --length or --angle: an offset and run that no pair of elbows of radius R up to 90°
// makes is refused with the smallest run for that offset.
OffsetShape SolveOffset(const OffsetInput& input, char decimal_mark);

// The pieces of both elbows (each count doubled) and the straight between them, when there is one:
// a round pipe, or a rectangular duct's plates (RectStraightPieces).
Fitting BuildOffset(const OffsetInput& input, char decimal_mark);

}  // namespace precise
