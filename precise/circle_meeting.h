// The single geometric step of the unrolling: where two circles in the plane meet.
#pragma once

#include "geometry.h"

namespace precise {

// The point at distance toFrom from `from` and toTo from `to`, on the left of the line from `from`
// to `to`. A shortfall of the order of rounding counts as touching circles and sets `touching`;
// circles that do not meet, or centres that coincide, raise NoPatternError. With `thin`, the
// shortfall is judged by how rounding grows with the first circle when it is the smaller (a thin
// triangle: a short step along an end between two long rulings keeps its height).
Point2 MeetingPointLeftOf(Point2 from, double toFrom, Point2 to, double toTo, bool& touching,
                          bool thin = false);

}  // namespace precise
