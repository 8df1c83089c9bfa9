// The figures every strategy shares: a kind's turns, the order's area and bound, which layout wins.
#include "layout_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nest {

std::vector<double> NestingProblem::TurnsOf(std::size_t kind) const {
  const double first = SmallestRectangleTurn(kinds[kind]);
  const int count = std::max(1, static_cast<int>(std::lround(360 / angle_step_degrees)));
  std::vector<double> turns;
  for (int k = 0; k < count; ++k) turns.push_back(first + 2 * std::numbers::pi * k / count);
  return turns;
}

double NestingProblem::CutArea() const {
  double area = 0;
  for (std::size_t kind : kind_of_copy) area += std::abs(precise::PolygonArea2(kinds[kind])) / 2;
  return area;
}

int NestingProblem::LowerBound() const {
  return static_cast<int>(std::ceil(CutArea() / (sheet_width * sheet_height) - 1e-9));
}

double CurveAllowance(const std::vector<precise::Point2>& outline) {
  // The sagitta of a side on the wider circle through it and a neighbour (a corner bends no arc),
  // up to the millimetre that the arcs of the cutting files are seen to keep to.
  const std::size_t n = outline.size();
  const auto radius = [&](std::size_t i) {  // of the circle through points i − 1, i, i + 1
    const precise::Point2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
    const double twice_area = std::abs(precise::SignedArea2(a, b, c));
    if (twice_area == 0) return std::numeric_limits<double>::infinity();
    return precise::Distance(a, b) * precise::Distance(b, c) * precise::Distance(c, a) /
           (2 * twice_area);
  };
  double bulge = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double half = precise::Distance(outline[i], outline[(i + 1) % n]) / 2;
    const double r = std::max(half, std::max(radius(i), radius((i + 1) % n)));
    if (std::isfinite(r)) bulge = std::max(bulge, r - std::sqrt(r * r - half * half));
  }
  return std::min(kCurveAllowanceMm + bulge, kLargestCurveAllowanceMm);
}

bool Better(const Layout& a, const Layout& b) {
  if (a.sheets != b.sheets) return a.sheets < b.sheets;
  const auto emptiest = [](const Layout& l) {
    return l.sheet_cut_area.empty()
               ? 0.0
               : *std::min_element(l.sheet_cut_area.begin(), l.sheet_cut_area.end());
  };
  return emptiest(a) < emptiest(b) - 1;
}

double SmallestRectangleTurn(const std::vector<precise::Point2>& outline) {
  const std::vector<precise::Point2> hull = precise::ConvexHull(outline);
  // The smallest rectangle has a side along a side of the hull (Freeman and Shapira).
  double best_area = INFINITY, best_turn = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const precise::Point2 side = hull[(i + 1) % hull.size()] - hull[i];
    if (precise::Norm(side) == 0) continue;
    const double turn = -precise::Angle(side);
    const auto [low, high] = TurnedBox(hull, turn);
    const double area = (high.x - low.x) * (high.y - low.y);
    if (area < best_area * (1 - 1e-12)) {
      best_area = area;
      best_turn = turn;
    }
  }
  return best_turn;
}

std::pair<precise::Point2, precise::Point2> TurnedBox(const std::vector<precise::Point2>& outline,
                                                      double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  precise::Point2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
  for (precise::Point2 p : outline) {
    const precise::Point2 q{c * p.x - s * p.y, s * p.x + c * p.y};
    low = {std::min(low.x, q.x), std::min(low.y, q.y)};
    high = {std::max(high.x, q.x), std::max(high.y, q.y)};
  }
  return {low, high};
}

}  // namespace nest
