// Thickening the neutral surface into the sheet and closing it at the ends.
#include "formed_solid.h"

#include <cmath>
#include <set>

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

// An end of the piece: its plane's unit normal and its points.
struct EndPlane {
  Point3 normal;
  std::set<WeldKey> points;
};

std::vector<EndPlane> EndPlanesOf(const MidSurface& whole) {
  std::vector<EndPlane> ends;
  for (const std::vector<int>& loop : whole.ends) {
    EndPlane end{LoopNormal(whole, loop), {}};
    for (const int i : loop)
      end.points.insert(WeldKeyOf(whole.points[static_cast<std::size_t>(i)]));
    ends.push_back(std::move(end));
  }
  return ends;
}

// How far each point of `mid` (the whole piece or a part) moves to the outer face; the inner face
// lies as far the other way.
std::vector<Point3> OffsetsOf(const MidSurface& mid, const std::vector<EndPlane>& ends,
                              double half) {
  const std::size_t count = mid.points.size();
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
  for (std::size_t i = 0; i < count; ++i) {
    offset[i] = offset_along(i, normal_sum[i]);
    for (const EndPlane& end : ends) {
      if (end.points.count(WeldKeyOf(mid.points[i])) == 0) continue;
      const Point3 n = normal_sum[i];
      const Point3 in_plane = n - Dot(n, end.normal) * end.normal;
      // sin 30° = 0.5: below that the cut in the end's plane would be more than twice S wide.
      if (Norm(in_plane) >= 0.5 * Norm(n)) offset[i] = offset_along(i, in_plane);
    }
  }
  return offset;
}

// The sheet over `mid`, each point moved by its offset out and in, closed along its boundary.
SolidMesh ClosedSheet(const MidSurface& mid, const std::vector<Point3>& offset) {
  const std::size_t count = mid.points.size();
  SolidMesh solid;
  solid.points.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) solid.points.push_back(mid.points[i] + offset[i]);
  for (std::size_t i = 0; i < count; ++i) solid.points.push_back(mid.points[i] - offset[i]);
  const int inner = static_cast<int>(count);
  for (const auto& t : mid.triangles) {
    solid.triangles.push_back(t);
    solid.triangles.push_back({t[0] + inner, t[2] + inner, t[1] + inner});
  }
  // Each boundary edge a→b (as the outer face runs along it) closes with the strip between the
  // faces.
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

}  // namespace

SolidMesh FormedSolid(const FlatPattern& pattern) {
  const MidSurface mid = MidSurfaceOf(pattern);
  return ClosedSheet(mid, OffsetsOf(mid, EndPlanesOf(mid), pattern.input().S / 2));
}

std::vector<SolidMesh> FormedParts(const FlatPattern& pattern) {
  if (pattern.parts().size() <= 1) return {FormedSolid(pattern)};
  const MidSurface whole = MidSurfaceOf(pattern);
  const std::vector<EndPlane> ends = EndPlanesOf(whole);
  // The piece is convex, so the mean of its points lies inside it, and inside each part's hull.
  Point3 inside;
  for (const Point3& p : whole.points) inside += p;
  if (!whole.points.empty()) inside = inside / static_cast<double>(whole.points.size());
  std::vector<SolidMesh> solids;
  for (const PatternPart& part : pattern.parts()) {
    const MidSurface mid = MidSurfaceOf(part.triangles, inside);
    solids.push_back(ClosedSheet(mid, OffsetsOf(mid, ends, pattern.input().S / 2)));
  }
  return solids;
}

}  // namespace precise
