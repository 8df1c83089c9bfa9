// The round segmented elbow's development on the neutral layer, piece by piece, in closed form.
#pragma once

#include "elbow_input.h"
#include "fitting.h"

namespace precise {

// The angle round the pipe, from the heel, at which a seam opens a piece (radians).
double SeamAngle(ElbowSeam seam);

// Checks every rule (elbow_fields.h lists them) and develops the elbow, round or rectangular
// (rect_elbow.h): each distinct piece once
// with its count, in the order along the elbow. Throws FittingInputError; figures in its messages
// with the decimal mark given.
Fitting BuildElbow(const ElbowInput& input, char decimal_mark);

// A straight of the elbow's pipe `length` long, opened at its seam with its seam allowance.
FlatPattern StraightPipePattern(const ElbowInput& input, double length);

}  // namespace precise
