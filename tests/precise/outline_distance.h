// How far apart two closed outlines lie, measured without the engine's own comparison.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry.h"

// The distance from p to the nearest edge of the closed outline `line`.
inline double DistanceToOutline(precise::Point2 p, const std::vector<precise::Point2>& line) {
  double best = 1e300;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const precise::Point2 s = line[i], e = line[(i + 1) % line.size()];
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / l2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(p.x - s.x - t * dx, p.y - s.y - t * dy));
  }
  return best;
}

// The farthest of one outline's vertices and chord middles from the other closed outline, both
// ways. Patterns opened at x- share their frame (point 0 at the origin, point 1 straight above),
// so no fitting is needed.
inline double OutlineDistance(const std::vector<precise::Point2>& a,
                              const std::vector<precise::Point2>& b) {
  using precise::Point2;
  const auto farthest = [&](const std::vector<Point2>& points, const std::vector<Point2>& line) {
    double worst = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point2 p = points[i], q = points[(i + 1) % points.size()];
      worst = std::max({worst, DistanceToOutline(p, line),
                        DistanceToOutline({(p.x + q.x) / 2, (p.y + q.y) / 2}, line)});
    }
    return worst;
  };
  return std::max(farthest(a, b), farthest(b, a));
}

// The farthest point of either closed outline from the other, each outline sampled along its
// edges at most `step` apart (its vertices among the samples): a gap that no vertex of either
// shows, such as a chord bowing away from the other outline's arc, is measured as well. The same
// shared frame as OutlineDistance.
inline double SampledOutlineGap(const std::vector<precise::Point2>& a,
                                const std::vector<precise::Point2>& b, double step) {
  using precise::Point2;
  const auto samples = [step](const std::vector<Point2>& outline) {
    std::vector<Point2> points;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point2 s = outline[i], e = outline[(i + 1) % outline.size()];
      const int pieces =
          std::max(1, static_cast<int>(std::ceil(std::hypot(e.x - s.x, e.y - s.y) / step)));
      for (int k = 0; k < pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        points.push_back({s.x + t * (e.x - s.x), s.y + t * (e.y - s.y)});
      }
    }
    return points;
  };
  const auto farthest = [](const std::vector<Point2>& points, const std::vector<Point2>& line) {
    double worst = 0;
    for (const Point2& p : points) worst = std::max(worst, DistanceToOutline(p, line));
    return worst;
  };
  return std::max(farthest(samples(a), b), farthest(samples(b), a));
}
