// Rotating calipers: for each side of the hull, the extents of the hull along that side and across
// it give the rectangle flush with it.
#include "smallest_rectangle.h"

#include <cmath>
#include <limits>

namespace nest {

SmallestRectangle SmallestRectangleOf(const std::vector<precise::Point2>& points) {
  const std::vector<precise::Point2> hull = precise::ConvexHull(points);
  SmallestRectangle best;
  if (hull.size() < 3) {
    const precise::Bounds box = precise::BoundsOf(points);
    best.width = box.max_x - box.min_x;
    best.height = box.max_y - box.min_y;
    return best;
  }
  double best_area = std::numeric_limits<double>::infinity();
  const std::size_t n = hull.size();
  // Each side's direction u; the farthest points along u, across it and against it are found by
  // scanning: the hull has at most a few thousand points, so a plain scan costs nothing here.
  for (std::size_t i = 0; i < n; ++i) {
    const precise::Point2 u = precise::Unit(hull[(i + 1) % n] - hull[i]);
    const precise::Point2 v = precise::Perpendicular(u);
    double min_u = 0, max_u = 0, max_v = 0;
    for (const precise::Point2& p : hull) {
      const precise::Point2 d = p - hull[i];
      min_u = std::min(min_u, precise::Dot(d, u));
      max_u = std::max(max_u, precise::Dot(d, u));
      max_v = std::max(max_v, precise::Dot(d, v));  // the hull lies to the left of its sides
    }
    const double area = (max_u - min_u) * max_v;
    if (area < best_area) {
      best_area = area;
      // Turning by −angle(u) lays the side along +x.
      best.turn = -precise::Angle(u);
      best.width = max_u - min_u;
      best.height = max_v;
    }
  }
  return best;
}

}  // namespace nest
