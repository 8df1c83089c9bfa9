// Exact arcs about a known centre, and fitted pieces between them.
#include "centred_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace exports {
namespace {

using precise::Point2;

// The points placed on a circle by closed form lie on it to rounding; a tenth of a micrometre
// tells them from any other point.
constexpr double kOnCircle = 1e-4;                     // mm
constexpr double kLargestStep = std::numbers::pi / 6;  // radians

double TurnAbout(Point2 centre, Point2 from, Point2 to) {
  const Point2 a = from - centre;
  const Point2 b = to - centre;
  return std::atan2(precise::Cross(a, b), precise::Dot(a, b));
}

// Whether the step from point i to i + 1 continues an arc about the centre begun at `first`,
// turning as `turn` says (0: not yet known).
bool Continues(std::span<const Point2> points, Point2 centre, std::size_t first, std::size_t i,
               double turn) {
  const double radius = precise::Distance(points[first], centre);
  if (std::abs(precise::Distance(points[i + 1], centre) - radius) > kOnCircle) return false;
  const double step = TurnAbout(centre, points[i], points[i + 1]);
  if (step == 0 || std::abs(step) >= kLargestStep) return false;
  return turn == 0 || (step > 0) == (turn > 0);
}

}  // namespace

std::vector<BulgeVertex> ArcsAboutCentre(std::span<const Point2> points, Point2 centre,
                                         std::span<const std::size_t> kept) {
  std::vector<BulgeVertex> vertices;
  // The stretch from `from` to `to` (indices, inclusive) fitted, its last vertex left to what
  // follows.
  const auto fit = [&](std::size_t from, std::size_t to) {
    if (to <= from) return;
    std::vector<std::size_t> kept_here;
    for (const std::size_t k : kept) {
      if (k >= from && k <= to) kept_here.push_back(k - from);
    }
    std::vector<BulgeVertex> fitted = FitOpenArcs(points.subspan(from, to - from + 1), kept_here);
    fitted.pop_back();
    vertices.insert(vertices.end(), fitted.begin(), fitted.end());
  };
  std::size_t stretch = 0;  // where the stretch being gathered for fitting starts
  std::size_t i = 0;
  while (i + 1 < points.size()) {
    // The longest run about the centre from point i.
    std::size_t last = i;
    double turn = 0;
    while (last + 1 < points.size() && Continues(points, centre, i, last, turn)) {
      turn += TurnAbout(centre, points[last], points[last + 1]);
      ++last;
    }
    if (last < i + 2) {
      ++i;
      continue;
    }
    fit(stretch, i);
    vertices.push_back({points[i], std::tan(turn / 4)});
    stretch = i = last;
  }
  fit(stretch, points.size() - 1);
  vertices.push_back({points.back(), 0});
  return vertices;
}

std::vector<BulgeVertex> ClosedArcsAboutCentre(std::span<const Point2> outline, Point2 centre,
                                               std::span<const std::size_t> kept) {
  const std::size_t n = outline.size();
  // A run starts at a point whose step onward lies on a circle about the centre while the step
  // into it does not continue that arc.
  std::size_t start = n;
  for (std::size_t i = 0; i < n && start == n; ++i) {
    const Point2 around[3] = {outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n]};
    const Point2 ahead[3] = {outline[i], outline[(i + 1) % n], outline[(i + 2) % n]};
    const bool runs_on = Continues(ahead, centre, 0, 0, 0) &&
                         Continues(ahead, centre, 0, 1, TurnAbout(centre, ahead[0], ahead[1]));
    const bool ran_in = Continues(around, centre, 0, 0, 0) &&
                        Continues(around, centre, 0, 1, TurnAbout(centre, around[0], around[1]));
    if (runs_on && !ran_in) start = i;
  }
  if (start == n) return FitClosedArcs(outline, kept);
  std::vector<Point2> opened;
  opened.reserve(n + 1);
  for (std::size_t k = 0; k <= n; ++k) opened.push_back(outline[(start + k) % n]);
  std::vector<std::size_t> kept_opened;
  for (const std::size_t k : kept) kept_opened.push_back((k + n - start) % n);
  std::vector<BulgeVertex> vertices = ArcsAboutCentre(opened, centre, kept_opened);
  vertices.pop_back();  // the first point again
  return vertices;
}

}  // namespace exports
