// The rectangular radius elbow's development on the neutral layer, in closed form: two cheeks,
// each an annular sector of radii R ∓ W/2 and angle A, and the throat and heel wrappers, strips
// (R ∓ W/2)·A long and B wide; a collar lengthens each piece at both ends.
#pragma once

#include "elbow_input.h"
#include "fitting.h"

namespace precise {

// Checks every rule (elbow_fields.h) and develops the pieces: the cheek (×2), the throat and the
// heel. Throws FittingInputError; figures in its messages with the decimal mark given.
Fitting BuildRectElbow(const ElbowInput& input, char decimal_mark);

// A straight of the elbow's section `length` long, as plates that continue its pieces: the two
// sides W wide (the cheeks' seam allowance on their long edges) and the top and bottom B wide
// (the wrappers'), two of each. The elbow must have passed ValidateElbow.
std::vector<FittingPiece> RectStraightPieces(const ElbowInput& input, double length);

}  // namespace precise
