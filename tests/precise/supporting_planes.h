// How many of a pattern's space triangles are no supporting plane of the piece's ends: a plane
// with points of the ends farther than `slack` on both of its sides. Slivers have no plane to
// speak of and are passed over.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "flat_pattern.h"

inline int UnsupportedTriangles(const precise::FlatPattern& pattern,
                                const std::vector<precise::Point3>& end_points, double slack) {
  int unsupported = 0;
  for (const precise::FlatTriangle& t : pattern.triangles()) {
    const precise::Point3 normal = Cross(t.space[1] - t.space[0], t.space[2] - t.space[0]);
    const double size = std::sqrt(Dot(normal, normal));
    if (size < 1e-6) continue;
    const precise::Point3 n = (1 / size) * normal;
    double above = -1e300, below = 1e300;
    for (const precise::Point3& q : end_points) {
      const double d = Dot(n, q - t.space[0]);
      above = std::max(above, d);
      below = std::min(below, d);
    }
    if (above > slack && below < -slack) ++unsupported;
  }
  return unsupported;
}
