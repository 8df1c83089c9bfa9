// The smallest rectangle round a set of points (rotating calipers on the convex hull): one of its
// sides lies along a side of the hull, so the hull's sides are the only directions to try.
#pragma once

#include <vector>

#include "flat_pattern.h"
#include "geometry.h"

namespace nest {

struct SmallestRectangle {
  double turn = 0;   // radians, counter-clockwise: the points turned by it have the rectangle's
                     // sides along x and y
  double width = 0;  // along x after the turn, mm
  double height = 0;
};

// Of at least three points not all on one line; otherwise the points' own box, unturned.
SmallestRectangle SmallestRectangleOf(const std::vector<precise::Point2>& points);

}  // namespace nest
