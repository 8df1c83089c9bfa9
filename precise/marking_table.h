// The marking table of a part: every point of its outline with its coordinates, and the true
// length of every side of its triangles, for laying the pattern out by hand with a tape and a
// trammel when it is too large to print.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flat_pattern.h"

namespace precise {

struct MarkingPoint {
  std::string name;  // "0", "A", "12", "A.3" (point_names.h)
  Point2 at;         // in the part's flat frame, whose origin is its first outline point
};

struct MarkingLength {
  std::string from;
  std::string to;
  double length = 0;  // mm, the two points' distance on the formed piece (a right cone's along its sheet)
};

struct MarkingTable {
  std::vector<MarkingPoint> points;  // the outline's, in its order (counter-clockwise)
  // Every side of every triangle once, in the order the triangles are laid out from the first
  // line (from point 0 to the rectangle end above it) outwards: each triangle adds the two
  // distances whose circles meet at its new point.
  std::vector<MarkingLength> lengths;
};

// The table of a part, or of the whole surface with the pattern's top-level values.
MarkingTable MarkingTableOf(const PatternPart& part);
MarkingTable MarkingTableOf(const FlatPattern& pattern);

}  // namespace precise
