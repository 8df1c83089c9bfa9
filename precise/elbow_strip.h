// A round elbow whose every second piece opens on the opposite side, without joint allowances,
// cut from one strip: its pieces laid head to tail, each joint's two edges one cut line. With the
// gore angle θ and t = tan(θ/2), a piece opened at φ0 + π has the edge −(R − rn·cos(φ0 + x/rn))·t
// about its middle line where its neighbour opened at φ0 has (R + rn·cos(φ0 + x/rn))·t: laid
// 2R·t apart (less a collar), the two are one curve, and the strip is the pieces' width by
// collar a + collar b + 2R·t·(N − 1), its sides widened by the seam allowances.
#pragma once

#include <optional>
#include <vector>

#include "fitting.h"
#include "geometry.h"

namespace precise {

struct ElbowStrip {
  // The strip's cutting outline, closed, counter-clockwise, its first point not repeated: the
  // outer edges of its pieces' cuts; the first end piece's square end at y = 0.
  std::vector<Point2> cut;
  // Each joint's cut line once, from the strip's one side to the other, in the order along it.
  std::vector<std::vector<Point2>> joints;
  std::vector<Segment2> fold_lines;  // the pieces' seam edges under their allowances
  int pieces = 0;                    // along the strip, in the order along the elbow
  int count = 1;                     // strips the fitting takes: an offset's two elbows take two
  double width = 0;                  // mm, the seam allowances included
  double height = 0;                 // mm
};

// The strip, or nothing unless the fitting is round, opened alternately and without joint
// allowances.
std::optional<ElbowStrip> StripOf(const Fitting& fitting);

}  // namespace precise
