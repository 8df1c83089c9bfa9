// Greedy fitting of circular arcs to the points of a smooth curve.
#include "arc_fit.h"

#include <algorithm>
#include <cmath>

namespace exports {
namespace {

using precise::Point2;

// Beyond this radius (mm) an arc is drawn as the line it nearly is.
constexpr double kStraightRadius = 1e7;

// The bulge of the arc from `from` through `via` to `to`: the sagitta over the half chord, signed
// as the turn. Nothing sensible when `via` is not between them along the arc; the caller's
// deviation check then fails.
double BulgeThrough(Point2 from, Point2 via, Point2 to) {
  const double chord = precise::Distance(from, to);
  const double a = precise::Distance(from, via);
  const double b = precise::Distance(via, to);
  const double twice_area = precise::SignedArea2(from, via, to);
  if (chord == 0 || a == 0 || b == 0) return 0;
  // Circumradius R = a·b·c / (4·area); the sagitta of the minor arc is R − √(R² − c²/4).
  const double radius = a * b * chord / (2 * std::abs(twice_area));
  if (!std::isfinite(radius) || radius > kStraightRadius) return 0;
  const double half = chord / 2;
  const double sagitta = radius - std::sqrt(std::max(0.0, radius * radius - half * half));
  // from, via, to turning counter-clockwise: via lies right of the chord, the arc turns
  // counter-clockwise about a centre on its left.
  return twice_area > 0 ? sagitta / half : -sagitta / half;
}

}  // namespace

double ArcDeviation(Point2 from, Point2 to, double bulge, std::span<const Point2> between) {
  double worst = 0;
  if (bulge == 0) {
    for (const Point2& p : between)
      worst = std::max(worst, precise::DistanceToSegment(p, from, to));
    return worst;
  }
  // Centre on the chord's perpendicular bisector; the arc covers the points whose direction from
  // the centre lies within its angle, else the nearer end is the nearest point of the arc.
  const double half = precise::Distance(from, to) / 2;
  const double angle = 4 * std::atan(bulge);  // signed, counter-clockwise positive
  const double radius = half / std::abs(std::sin(angle / 2));
  const Point2 middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const Point2 unit{(to.x - from.x) / (2 * half), (to.y - from.y) / (2 * half)};
  // Counter-clockwise arcs have their centre to the left of the chord; the signed distance from
  // the chord to the centre is r·cos(θ/2), negative past a half circle.
  const double offset = radius * std::cos(angle / 2) * (angle > 0 ? 1 : -1);
  const Point2 centre{middle.x - unit.y * offset, middle.y + unit.x * offset};
  const double start = std::atan2(from.y - centre.y, from.x - centre.x);
  for (const Point2& p : between) {
    double swept = std::atan2(p.y - centre.y, p.x - centre.x) - start;
    // The point's angle measured from the start in the arc's own direction, in [0, 2π).
    if (angle < 0) swept = -swept;
    swept = std::fmod(swept + 4 * M_PI, 2 * M_PI);
    const double distance = swept <= std::abs(angle)
                                ? std::abs(precise::Distance(p, centre) - radius)
                                : std::min(precise::Distance(p, from), precise::Distance(p, to));
    worst = std::max(worst, distance);
  }
  return worst;
}

std::vector<BulgeVertex> FitArcs(std::span<const Point2> points, double tolerance) {
  std::vector<BulgeVertex> vertices;
  if (points.empty()) return vertices;
  const std::size_t last = points.size() - 1;
  std::size_t from = 0;
  while (from < last) {
    // A line to the next point always fits; longer arcs are tried while they keep fitting.
    std::size_t best_to = from + 1;
    double best_bulge = 0;
    for (std::size_t to = from + 2; to <= last; ++to) {
      const std::size_t via = (from + to) / 2;
      const double bulge = BulgeThrough(points[from], points[via], points[to]);
      const auto between = points.subspan(from + 1, to - from - 1);
      if (ArcDeviation(points[from], points[to], bulge, between) > tolerance) break;
      best_to = to;
      best_bulge = bulge;
    }
    vertices.push_back({points[from], best_bulge});
    from = best_to;
  }
  vertices.push_back({points[last], 0});
  return vertices;
}

}  // namespace exports
