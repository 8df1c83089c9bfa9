// Where a closed outline crosses itself: a pattern whose outline does so folds over.
#pragma once

#include <vector>

#include "geometry.h"

namespace precise {

// The points where two edges of the closed polygon that are not neighbours meet.
std::vector<Point2> OutlineCrossings(const std::vector<Point2>& outline);

}  // namespace precise
