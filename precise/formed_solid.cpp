// Thickening the neutral surface into the sheet and closing it at the ends.
#include "formed_solid.h"

#include <cmath>

#include "mid_surface.h"

namespace precise {
namespace {

// The unit normal of a closed loop's best plane (Newell's sum).
Point3 LoopNormal(const MidSurface& mesh, const std::vector<int>& loop) {
  std::vector<Point3> points;
  points.reserve(loop.size());
  for (const int i : loop) points.push_back(mesh.points[static_cast<std::size_t>(i)]);
  const Point3 n = LoopAreaVector2(points);
  const double length = Norm(n);
  return length > 0 ? (1 / length) * n : n;
}

}  // namespace

SolidMesh FormedSolid(const FlatPattern& pattern) {
  const MidSurface mid = MidSurfaceOf(pattern);
  const std::size_t count = mid.points.size();
  const double half = pattern.input().S / 2;

  // Sum of the area vectors and of the areas of the triangles round each point.
  std::vector<Point3> normal_sum(count);
  std::vector<double> area_sum(count, 0);
  for (const auto& t : mid.triangles) {
    const Point3 n = AreaVector(mid.points[static_cast<std::size_t>(t[0])],
                                mid.points[static_cast<std::size_t>(t[1])],
                                mid.points[static_cast<std::size_t>(t[2])]);
    for (int i : t) {
      normal_sum[static_cast<std::size_t>(i)] += n;
      area_sum[static_cast<std::size_t>(i)] += Norm(n);
    }
  }
  // A point moved by v adds v·N/3 to the sheet's volume on each side, N the sum of the area
  // vectors round it; v·N = A·S/2, A the sum of their areas, makes the volume area × S to first
  // order in S whatever direction v takes (the second-order terms of the two sides cancel).
  const auto offset_along = [&](std::size_t i, Point3 direction) {
    const double reach = Dot(direction, normal_sum[i]);
    return reach > 0 ? (half * area_sum[i] / reach) * direction : Point3{};
  };
  std::vector<Point3> offset(count);
  for (std::size_t i = 0; i < count; ++i) offset[i] = offset_along(i, normal_sum[i]);
  for (const std::vector<int>& end : mid.ends) {
    const Point3 plane = LoopNormal(mid, end);
    for (int index : end) {
      const auto i = static_cast<std::size_t>(index);
      const Point3 n = normal_sum[i];
      const Point3 in_plane = n - Dot(n, plane) * plane;
      // sin 30° = 0.5: below that the cut in the end's plane would be more than twice S wide.
      if (Norm(in_plane) >= 0.5 * Norm(n)) offset[i] = offset_along(i, in_plane);
    }
  }

  SolidMesh solid;
  solid.points.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) solid.points.push_back(mid.points[i] + offset[i]);
  for (std::size_t i = 0; i < count; ++i) solid.points.push_back(mid.points[i] - offset[i]);
  const int inner = static_cast<int>(count);
  for (const auto& t : mid.triangles) {
    solid.triangles.push_back(t);
    solid.triangles.push_back({t[0] + inner, t[2] + inner, t[1] + inner});
  }
  // Each end edge a→b (as the outer face runs along it) closes with the strip between the faces.
  for (const std::vector<int>& end : mid.ends) {
    for (std::size_t k = 0; k < end.size(); ++k) {
      const int a = end[k];
      const int b = end[(k + 1) % end.size()];
      solid.triangles.push_back({b, a, a + inner});
      solid.triangles.push_back({b, a + inner, b + inner});
    }
  }
  return solid;
}

}  // namespace precise
