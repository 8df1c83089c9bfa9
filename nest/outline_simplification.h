// Douglas and Peucker's simplification of a closed outline, for the packers' grown outlines (plain
// C++17: the libnest2d packer builds as C++17, the true-shape search as C++20).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace nest {

// The outline without the points it can spare: no point of it farther than `tolerance` from the
// simplified outline. The outline is split at its first point and the point farthest from it, both
// kept, and each half is simplified on its own. `xy` gives a point's coordinates as a pair.
template <typename Point, typename Coordinates>
std::vector<Point> SimplifiedOutline(const std::vector<Point>& outline, double tolerance,
                                     Coordinates xy) {
  if (outline.size() < 3) return outline;
  const auto distance = [&](const Point& p, const Point& q) {
    const auto [px, py] = xy(p);
    const auto [qx, qy] = xy(q);
    return std::hypot(px - qx, py - qy);
  };
  const auto to_chord = [&](const Point& p, const Point& a, const Point& b) {
    const auto [px, py] = xy(p);
    const auto [ax, ay] = xy(a);
    const auto [bx, by] = xy(b);
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
  };
  std::size_t far = 0;
  for (std::size_t i = 1; i < outline.size(); ++i) {
    if (distance(outline[i], outline[0]) > distance(outline[far], outline[0])) far = i;
  }
  std::vector<Point> closed = outline;
  closed.push_back(outline.front());
  std::vector<bool> keep(closed.size(), false);
  keep[0] = keep[far] = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, far}, {far, closed.size() - 1}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    double farthest = 0;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const double d = to_chord(closed[i], closed[from], closed[to]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest > tolerance) {
      keep[at] = true;
      spans.push_back({from, at});
      spans.push_back({at, to});
    }
  }
  std::vector<Point> kept;
  for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
    if (keep[i]) kept.push_back(closed[i]);
  }
  return kept;
}

}  // namespace nest
