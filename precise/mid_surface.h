// The neutral mid-surface of the formed piece as one mesh: the pattern's space triangles with their
// shared corners made one point, every triangle turned to face out of the piece, and the two ends.
#pragma once

#include <array>
#include <tuple>
#include <vector>

#include "flat_pattern.h"
#include "geometry.h"

namespace precise {

struct MidSurface {
  std::vector<Point3> points;
  // Counter-clockwise seen from outside the piece: the right-hand normal points away from its
  // axis. Triangles whose corners fall together are left out; flat ones (no area) stay, since
  // they close the mesh.
  std::vector<std::array<int, 3>> triangles;
  // The boundary: one closed loop of point indices for each end (the rectangular end and the round
  // end), each in the direction the triangles beside it run along it.
  std::vector<std::vector<int>> ends;
};

// The points of the two halves of the pattern that meet at the seam come from different sums and
// may differ in the last bits; points closer than this (mm) are one point.
inline constexpr double kWeldDistance = 1e-6;

MidSurface MidSurfaceOf(const FlatPattern& pattern);

// The same of some of its triangles (a part's), turned to face away from `inside`, a point inside
// the piece; `ends` then holds the part's whole boundary, its ends and seams, as loops.
MidSurface MidSurfaceOf(const std::vector<FlatTriangle>& triangles, Point3 inside);

// What makes points one: the points of one key are one point of the surface.
using WeldKey = std::tuple<double, double, double>;
WeldKey WeldKeyOf(Point3 p);

}  // namespace precise
