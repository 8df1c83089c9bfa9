// Holding drawn lines and arcs to the points they stand for.
#include "curve_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace exports {
namespace {

using precise::Point2;

// Along a piece and along the polyline, samples at most this far apart (mm): the departure found
// is at most half of it short of the true one, the distance from a moving point changing no faster
// than the point moves.
constexpr double kSampleStep = 0.02;

bool Same(Point2 p, Point2 q) { return precise::Distance(p, q) < 1e-9; }

// The index of each vertex among the points, walking forward from the first; for a closed curve
// the indices run on past the last point (taken modulo their count), and one more index closes
// it at the first vertex again. Nothing when a vertex is not the next of the points.
std::optional<std::vector<std::size_t>> VertexIndices(std::span<const BulgeVertex> drawn,
                                                      std::span<const Point2> points, bool closed) {
  const std::size_t n = points.size();
  if (drawn.empty() || n == 0) return std::nullopt;
  std::size_t first = 0;
  if (closed) {
    while (first < n && !Same(points[first], drawn.front().at)) ++first;
  }
  if (first == n || !Same(points[first], drawn.front().at)) return std::nullopt;
  std::vector<std::size_t> indices = {first};
  const std::size_t end = closed ? first + n : n - 1;
  for (std::size_t v = 1; v < drawn.size(); ++v) {
    if (!closed && v + 1 == drawn.size()) {
      // An open curve's last vertex is the polyline's end, whatever repeats of it come before.
      if (!Same(points[end], drawn[v].at)) return std::nullopt;
      indices.push_back(end);
      continue;
    }
    std::size_t at = indices.back() + 1;
    while (at < end && !Same(points[at % n], drawn[v].at)) ++at;
    if (at >= end) return std::nullopt;
    indices.push_back(at);
  }
  if (closed) indices.push_back(end);
  if (indices.back() != end) return std::nullopt;
  return indices;
}

// The departure of one piece from the run of points it spans (the piece's ends the run's), both
// ways; samples stop once past `stop`.
double PieceDeparture(const BulgeVertex& from, Point2 to, std::span<const Point2> run,
                      double stop) {
  if (run.size() == 2 && from.bulge == 0) return 0;  // the segment itself
  const ArcPiece piece(from.at, to, from.bulge);
  double worst = 0;
  // The polyline to the piece.
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    const double length = precise::Distance(run[k], run[k + 1]);
    const std::size_t samples = static_cast<std::size_t>(std::ceil(length / kSampleStep));
    for (std::size_t s = 0; s <= samples; ++s) {
      const double t = samples == 0 ? 0 : static_cast<double>(s) / static_cast<double>(samples);
      const Point2 p = run[k] + t * (run[k + 1] - run[k]);
      worst = std::max(worst, piece.Distance(p));
    }
    if (worst > stop) return worst;
  }
  // The piece to the polyline: the samples walk along the run, each measured to the segment it
  // has come to and its neighbours. A segment farther along that lies nearer still only makes the
  // departure found larger than the true one.
  const std::size_t segments = run.size() - 1;
  const auto to_segment = [&](Point2 p, std::size_t k) {
    return precise::DistanceToSegment(p, run[k], run[k + 1]);
  };
  const std::size_t samples = static_cast<std::size_t>(std::ceil(piece.Length() / kSampleStep));
  std::size_t k = 0;
  for (std::size_t s = 0; s <= samples; ++s) {
    const Point2 p =
        piece.At(samples == 0 ? 0 : static_cast<double>(s) / static_cast<double>(samples));
    while (k + 1 < segments && to_segment(p, k + 1) <= to_segment(p, k)) ++k;
    double nearest = to_segment(p, k);
    if (k > 0) nearest = std::min(nearest, to_segment(p, k - 1));
    if (k + 1 < segments) nearest = std::min(nearest, to_segment(p, k + 1));
    worst = std::max(worst, nearest);
    if (worst > stop) return worst;
  }
  return worst;
}

// The points of the run from index `first` to `last` (taken modulo the points' count).
std::vector<Point2> Run(std::span<const Point2> points, std::size_t first, std::size_t last) {
  std::vector<Point2> run;
  for (std::size_t i = first; i <= last; ++i) run.push_back(points[i % points.size()]);
  return run;
}

Point2 PieceEnd(std::span<const BulgeVertex> drawn, std::size_t i) {
  return drawn[(i + 1) % drawn.size()].at;
}

}  // namespace

double CurveDeparture(std::span<const BulgeVertex> drawn, std::span<const Point2> points,
                      bool closed) {
  const auto indices = VertexIndices(drawn, points, closed);
  if (!indices) return INFINITY;
  double worst = 0;
  for (std::size_t i = 0; i + 1 < indices->size(); ++i) {
    worst =
        std::max(worst, PieceDeparture(drawn[i], PieceEnd(drawn, i),
                                       Run(points, (*indices)[i], (*indices)[i + 1]), INFINITY));
  }
  return worst;
}

std::vector<BulgeVertex> HeldToPoints(std::span<const BulgeVertex> drawn,
                                      std::span<const Point2> points, bool closed, double limit) {
  std::vector<BulgeVertex> held;
  const auto indices = VertexIndices(drawn, points, closed);
  if (!indices) {
    for (const Point2& p : points) held.push_back({p, 0});
    return held;
  }
  for (std::size_t i = 0; i + 1 < indices->size(); ++i) {
    const std::vector<Point2> run = Run(points, (*indices)[i], (*indices)[i + 1]);
    // Kept only when even the true departure, past the samples', is within the limit.
    const double bound = limit - kSampleStep / 2;
    if (PieceDeparture(drawn[i], PieceEnd(drawn, i), run, bound) <= bound) {
      held.push_back(drawn[i]);
    } else {
      for (std::size_t k = 0; k + 1 < run.size(); ++k) held.push_back({run[k], 0});
    }
  }
  if (!closed) held.push_back(drawn.back());
  return held;
}

}  // namespace exports
