// The figures every strategy shares: a kind's turns, the order's area and bound, which layout wins.
#include "layout_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nest {

std::vector<double> NestingProblem::TurnsOf(std::size_t kind) const {
  const double first = rectangle_turn[kind];
  // A step of 90 gives 4 turns and 360 gives 1. A step that does not divide the circle is evened
  // out: 100 gives 3.6, rounded to 4 turns 90° apart.
  const int count = std::max(1, static_cast<int>(std::lround(360 / angle_step_degrees)));
  std::vector<double> turns;
  for (int k = 0; k < count; ++k) turns.push_back(first + 2 * std::numbers::pi * k / count);
  return turns;
}

double NestingProblem::CutArea() const {
  double area = 0;
  // The absolute value makes the outline's direction, clockwise or not, irrelevant.
  for (std::size_t kind : kind_of_copy) area += std::abs(precise::PolygonArea2(kinds[kind])) / 2;
  return area;
}

int NestingProblem::LowerBound() const {
  // Without the small allowance, rounding noise on an area of exactly two sheets could raise the
  // bound to 3.
  return static_cast<int>(std::ceil(CutArea() / (sheet_width * sheet_height) - 1e-9));
}

bool Better(const Layout& a, const Layout& b) {
  if (a.sheets != b.sheets) return a.sheets < b.sheets;
  const auto emptiest = [](const Layout& l) {
    return l.sheet_cut_area.empty()
               ? 0.0
               : *std::min_element(l.sheet_cut_area.begin(), l.sheet_cut_area.end());
  };
  // Emptiest sheets within 1 mm² count as equal, so rounding differences do not make one layout
  // replace another.
  return emptiest(a) < emptiest(b) - 1;
}

std::pair<precise::Point2, precise::Point2> TurnedBox(const std::vector<precise::Point2>& outline,
                                                      double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // An empty outline leaves these infinities in place, with low above high.
  precise::Point2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
  for (precise::Point2 p : outline) {
    const precise::Point2 q{c * p.x - s * p.y, s * p.x + c * p.y};
    low = {std::min(low.x, q.x), std::min(low.y, q.y)};
    high = {std::max(high.x, q.x), std::max(high.y, q.y)};
  }
  return {low, high};
}

}  // namespace nest
