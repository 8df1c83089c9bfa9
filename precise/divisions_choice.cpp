// Automatic divisions: the error of a triangulated development falls as 1/n², so one comparison
// of n with 2n both estimates the error and predicts the n that meets the target.
#include "divisions_choice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "no_pattern.h"
#include "piece.h"
#include "seam_lines.h"

namespace precise {
namespace {

int RoundUpToMultiple(double value, int step) {
  const double steps = std::ceil(value / step);
  return static_cast<int>(std::min(steps, static_cast<double>(kMaxDivisions / step))) * step;
}

// The farthest point of `points` from the closed polyline `outline`, both running the same way
// round the same shape: each point is sought near where the one before it was found.
double FarthestFrom(const std::vector<Point2>& points, const std::vector<Point2>& outline) {
  const std::size_t size = outline.size();
  const auto gap = [&](Point2 p, std::size_t i) {
    return DistanceToSegment(p, outline[i % size], outline[(i + 1) % size]);
  };
  // The first point against the whole outline; the nearest segment's gap is kept, not worked
  // again for each one it is compared with.
  std::size_t at = 0;
  double nearest = gap(points.front(), 0);
  for (std::size_t i = 1; i < size; ++i) {
    const double g = gap(points.front(), i);
    if (g < nearest) {
      at = i;
      nearest = g;
    }
  }
  constexpr std::size_t kAhead = 16;
  constexpr std::size_t kBack = 4;
  double worst = 0;
  for (const Point2& p : points) {
    std::size_t best = at;
    double best_gap = gap(p, at);
    for (std::size_t i = at + size - kBack; i <= at + size + kAhead; ++i) {
      const double g = gap(p, i);
      if (g < best_gap) {
        best = i % size;
        best_gap = g;
      }
    }
    at = best;
    worst = std::max(worst, best_gap);
  }
  return worst;
}

// The next divisions to try after an estimate `error` at n: a little past the 1/n² prediction so
// that one more step nearly always suffices.
int NextDivisions(int n, double error, double goal, int bends, int most) {
  const int next = RoundUpToMultiple(n * std::sqrt(error / goal) * 1.05, bends);
  return std::min(std::max(next, n + bends), most);
}

double PolylineLength(const std::vector<Point2>& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

// How far the whole surface's developed round edges, joined point to point as the pattern holds
// them, fall short of their ends' lengths π·D + 2·F: the chords of a curve are shorter than the
// curve, however near their points lie to it. A right cone's edges are arcs about its apex, exact.
double EdgeShortfall(const NeutralPiece& piece, const PartShape& whole) {
  if (ConeUnrollingOf(piece)) return 0;
  double worst = 0;
  if (piece.lower == EndKind::Round) {
    const double along = std::numbers::pi * piece.lower_D + 2 * piece.lower_F;
    worst = std::abs(PolylineLength(LowerEdgeOf(whole)) - along);
  }
  if (piece.upper == EndKind::Round) {
    const double along = std::numbers::pi * piece.Dn + 2 * piece.F;
    worst = std::max(worst, std::abs(PolylineLength(whole.round_edge) - along));
  }
  return worst;
}

[[noreturn]] void Unreachable(int most) {
  throw NoPatternError("развертка не строится с точностью 0.05 мм даже при " +
                       std::to_string(most) + " делениях на четверть: задайте число делений явно");
}

}  // namespace

double OutlineGap(const PartShape& a, const PartShape& b) {
  // The turn and shift that lay b's named points best on a's (least squares).
  std::vector<std::pair<Point2, Point2>> pairs;
  for (const NamedPoint& p : a.named_points) {
    for (const NamedPoint& q : b.named_points) {
      if (p.name == q.name) pairs.emplace_back(p.at, q.at);
    }
  }
  Point2 ca, cb;
  for (const auto& [p, q] : pairs) {
    ca += p / static_cast<double>(pairs.size());
    cb += q / static_cast<double>(pairs.size());
  }
  double dot = 0, cross = 0;
  for (const auto& [p, q] : pairs) {
    dot += Dot(q - cb, p - ca);
    cross += Cross(q - cb, p - ca);
  }
  const double angle = std::atan2(cross, dot);
  const double c = std::cos(angle), s = std::sin(angle);
  const auto moved = [&](Point2 q) { return TurnedFrom(ca, q - cb, c, s); };
  double worst = 0;
  for (const auto& [p, q] : pairs) worst = std::max(worst, Distance(p, moved(q)));
  std::vector<Point2> b_outline;
  for (const Point2& q : b.outline) b_outline.push_back(moved(q));
  worst = std::max(worst, FarthestFrom(a.outline, b_outline));
  return std::max(worst, FarthestFrom(b_outline, a.outline));
}

PartShape WholeSurface(const NeutralPiece& piece, int n) {
  const Ring ring = MakeRing(piece, n, true);
  return DevelopPart(ring, 0, ring.Turn(), 1);
}

int ChooseDivisions(const NeutralPiece& piece, int bends, double target) {
  if (piece.Plain()) return UnrollToPrecision(piece, bends, target).n;
  const double goal = target / 2;
  const int most = kMaxDivisions / bends * bends;
  int n = RoundUpToMultiple(4, bends);
  for (;;) {
    const PartShape whole = WholeSurface(piece, n);
    const double error = OutlineGap(whole, WholeSurface(piece, 2 * n)) * 4 / 3;
    // Every developed round edge within the target of its end's length too.
    const double shortfall = EdgeShortfall(piece, whole);
    if (error <= goal && shortfall <= target) return n;
    if (n >= most) throw TargetOutOfReach{most};
    n = NextDivisions(n, std::max(error / goal, shortfall / target), 1, bends, most);
  }
}

double EstimatedError(const NeutralPiece& piece, int n) {
  if (piece.Plain()) {
    const auto [coarse, finer] = UnrollWithFiner(piece, n);
    return EstimatedOutlineError(coarse, finer);
  }
  return OutlineGap(WholeSurface(piece, n), WholeSurface(piece, 2 * n)) * 4 / 3;
}

double EstimatedOutlineError(const Construction& c, const Construction& finer) {
  const int n = c.n;
  const auto at = [](const Construction& k, int i) { return k.flat[static_cast<std::size_t>(i)]; };
  double worst = 0;
  for (int k = -2 * n; k <= 2 * n; ++k) {
    worst = std::max(worst, Distance(at(c, c.Arc(k)), at(finer, finer.Arc(2 * k))));
    if (k < 2 * n) {
      worst = std::max(worst, DistanceToSegment(at(finer, finer.Arc(2 * k + 1)), at(c, c.Arc(k)),
                                                at(c, c.Arc(k + 1))));
    }
  }
  for (int named = 0; named < kNamedCount; ++named) {
    const Named name = static_cast<Named>(named);
    worst = std::max(worst, Distance(at(c, c.Index(name)), at(finer, finer.Index(name))));
  }
  return worst * 4 / 3;
}

Construction UnrollToPrecision(const NeutralPiece& piece, int bends, double target) {
  const double goal = target / 2;  // well inside the target
  const int most = kMaxDivisions / bends * bends;
  int n = RoundUpToMultiple(4, bends);
  for (;;) {
    auto [coarse, finer] = UnrollWithFiner(piece, n);
    const double error = EstimatedOutlineError(coarse, finer);
    // The round edge within the target of π·Dn too.
    std::vector<Point2> round_edge;
    for (int k = -2 * n; k <= 2 * n; ++k)
      round_edge.push_back(coarse.flat[static_cast<std::size_t>(coarse.Arc(k))]);
    const double shortfall = std::abs(PolylineLength(round_edge) - std::numbers::pi * piece.Dn);
    if (error <= goal && shortfall <= target) return std::move(coarse);
    if (n >= most) Unreachable(most);
    n = NextDivisions(n, std::max(error / goal, shortfall / target), 1, bends, most);
  }
}

}  // namespace precise
