// Allowance bands beyond a part's edges: the cutting outline round them, and the fold lines.
#pragma once

#include <vector>

#include "geometry.h"

namespace precise {

struct Bands {
  std::vector<Point2> cut;  // closed, counter-clockwise; the outline itself where no band is
  std::vector<Segment2> fold_lines;  // the edges under the bands
  // Each band as a quadrilateral (the edge, then its outer line backwards), in edge order.
  std::vector<std::vector<Point2>> strips;
  // The bands keep clear of each other and of the part: every band runs forward along its edge
  // and the cutting outline does not cross itself.
  bool clear = true;
};

// Bands of widths[i] (≥ 0) beyond edge i, from outline[i] to the next point, square to it. Where
// two bands meet their ends are cut on the line from the corner to where their outer lines meet
// (the bisector for equal widths); at a sharp corner, whose mitre would reach far out, both are
// cut square. A band beside an edge without one ends square, or along that edge's line where the
// corner is re-entrant and a square end would lie over the part.
Bands AddBands(const std::vector<Point2>& outline, const std::vector<double>& widths);

}  // namespace precise
