// Greedy fitting of circular arcs to the points of a drawn curve.
#include "arc_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace exports {
namespace {

using precise::Point2;

// Beyond this radius (mm) an arc is drawn as the line it nearly is.
constexpr double kStraightRadius = 1e7;

// The flattest arc written: a quarter of its angle's tangent (under a quarter of a degree).
constexpr double kLeastBulge = 1e-3;

// A vertex where the outline turns by more than this (radians) is a corner: no arc runs through
// it. A smooth curve of the pattern turns by a few degrees from one point to the next.
constexpr double kCornerTurn = 20 * std::numbers::pi / 180;

// Points closer than this (mm) are one point.
constexpr double kSamePoint = 1e-9;

// The bulge of the arc from `from` through `via` to `to`. By the inscribed angle, the arc's angle
// is 2·(π − α) for the angle α at `via`, and its bulge tan((π − α)/2) = cot(α/2), signed as the
// turn; 0 when the three are (nearly) in line.
double BulgeThrough(Point2 from, Point2 via, Point2 to) {
  const Point2 a = from - via;
  const Point2 b = to - via;
  const double sine = std::abs(precise::Cross(a, b));
  const double cosine = precise::Dot(a, b);
  const double length = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
  if (length == 0 || sine == 0) return 0;
  const double bulge = (length + cosine) / sine;  // cot(α/2) = (1 + cos α) / sin α
  if (ArcRadius(from, to, bulge) > kStraightRadius) return 0;
  return precise::SignedArea2(from, via, to) > 0 ? bulge : -bulge;
}

// The turn at `at` between the segments from `before` and to `after`, in [0, π].
double TurnAngle(Point2 before, Point2 at, Point2 after) {
  const Point2 a = at - before;
  const Point2 b = after - at;
  return std::abs(std::atan2(precise::Cross(a, b), precise::Dot(a, b)));
}

// Whether the arc of `bulge` from points[from] to points[to] stays within the tolerance of the
// points between and of every segment joining them. The pattern's outline is those segments, and
// the drawing stands for it: an arc bowing farther off a segment, however evenly the points lie
// on it, would cut another part (two straights meeting at a gentle corner look like the coarse
// chords of one curve).
bool Fits(std::span<const Point2> points, std::size_t from, std::size_t to, double bulge,
          const FitTolerance& tolerance) {
  const auto between = points.subspan(from + 1, to - from - 1);
  if (ArcDeviation(points[from], points[to], bulge, between) > tolerance.points) return false;
  if (bulge == 0) return true;
  // Over a segment of length l the arc bows out by its sagitta r − √(r² − l²/4).
  const double radius = ArcRadius(points[from], points[to], bulge);
  for (std::size_t k = from; k < to; ++k) {
    const double half = precise::Distance(points[k], points[k + 1]) / 2;
    if (half > radius) return false;
    if (radius - std::sqrt(radius * radius - half * half) > tolerance.segments) return false;
  }
  return true;
}

// The point at half the length of the polyline from points[from] to points[to].
std::size_t MiddleIndex(const std::vector<double>& along, std::size_t from, std::size_t to) {
  const double middle = (along[from] + along[to]) / 2;
  const auto it = std::lower_bound(along.begin() + static_cast<std::ptrdiff_t>(from + 1),
                                   along.begin() + static_cast<std::ptrdiff_t>(to), middle);
  std::size_t via = static_cast<std::size_t>(it - along.begin());
  if (via > from + 1 && middle - along[via - 1] < along[via] - middle) --via;
  return std::clamp(via, from + 1, to - 1);
}

// Arcs from points[first] to points[last], none passing a point marked as a break.
void FitRun(std::span<const Point2> points, const std::vector<double>& along, std::size_t first,
            std::size_t last, const FitTolerance& tolerance, std::vector<BulgeVertex>& out) {
  std::size_t from = first;
  while (from < last) {
    // A line to the next point always fits; longer arcs are tried while they keep fitting.
    std::size_t best_to = from + 1;
    double best_bulge = 0;
    for (std::size_t to = from + 2; to <= last; ++to) {
      // A line where one fits, else the arc through the run's middle point; no arc so flat that
      // a reader working out its centre from the bulge would misplace its ends.
      double bulge = 0;
      if (!Fits(points, from, to, 0, tolerance)) {
        bulge = BulgeThrough(points[from], points[MiddleIndex(along, from, to)], points[to]);
        if (std::abs(bulge) < kLeastBulge || !Fits(points, from, to, bulge, tolerance)) break;
      }
      best_to = to;
      best_bulge = bulge;
    }
    out.push_back({points[from], best_bulge});
    from = best_to;
  }
}

// The fit of an open run whose breaks are marked; the last point ends it with bulge 0.
std::vector<BulgeVertex> FitMarked(std::span<const Point2> points, const std::vector<bool>& breaks,
                                   const FitTolerance& tolerance) {
  std::vector<BulgeVertex> out;
  if (points.empty()) return out;
  std::vector<double> along(points.size(), 0.0);
  for (std::size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + precise::Distance(points[i - 1], points[i]);
  std::size_t first = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (breaks[i] || i + 1 == points.size()) {
      FitRun(points, along, first, i, tolerance, out);
      first = i;
    }
  }
  out.push_back({points.back(), 0});
  return out;
}

// The points without repeats, each with the index it had, so that kept indices still apply.
struct Distinct {
  std::vector<Point2> points;
  std::vector<std::size_t> original;
};

Distinct WithoutRepeats(std::span<const Point2> points, bool closed) {
  Distinct d;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!d.points.empty() && precise::Distance(d.points.back(), points[i]) < kSamePoint) continue;
    d.points.push_back(points[i]);
    d.original.push_back(i);
  }
  while (closed && d.points.size() > 1 &&
         precise::Distance(d.points.back(), d.points.front()) < kSamePoint) {
    d.points.pop_back();
    d.original.pop_back();
  }
  return d;
}

std::vector<bool> MarkKept(const Distinct& d, std::span<const std::size_t> kept) {
  std::vector<bool> marks(d.points.size(), false);
  for (std::size_t i = 0; i < d.points.size(); ++i) {
    // A repeated point kept by any of its copies.
    const std::size_t begin = d.original[i];
    const std::size_t end = i + 1 < d.points.size() ? d.original[i + 1] : begin + 1;
    for (const std::size_t k : kept) {
      if (k >= begin && k < end) marks[i] = true;
    }
  }
  return marks;
}

}  // namespace

double CurveLength(const std::vector<BulgeVertex>& vertices) {
  double length = 0;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const double chord = precise::Distance(vertices[i].at, vertices[i + 1].at);
    const double bulge = vertices[i].bulge;
    // An arc of angle θ = 4·atan(b) over chord c: r·θ with r = c / (2·sin(θ/2)).
    length += bulge == 0 ? chord
                         : ArcRadius(vertices[i].at, vertices[i + 1].at, bulge) * 4 *
                               std::abs(std::atan(bulge));
  }
  return length;
}

bool IsCorner(Point2 before, Point2 at, Point2 after) {
  return TurnAngle(before, at, after) > kCornerTurn;
}

double ArcRadius(Point2 from, Point2 to, double bulge) {
  if (bulge == 0) return INFINITY;
  // Chord c and angle θ = 4·atan(b): r = c / (2·sin(θ/2)).
  return precise::Distance(from, to) / (2 * std::abs(std::sin(2 * std::atan(bulge))));
}

ArcPiece::ArcPiece(Point2 from, Point2 to, double bulge) : from_(from), to_(to), bulge_(bulge) {
  const double half = precise::Distance(from, to) / 2;
  if (bulge == 0 || half == 0) {
    bulge_ = 0;
    return;
  }
  // Centre on the chord's perpendicular bisector, r·cos(θ/2) from the chord: to its left for a
  // counter-clockwise arc, and the signed distance negative past a half circle.
  angle_ = 4 * std::atan(bulge);  // signed, counter-clockwise positive
  radius_ = half / std::abs(std::sin(angle_ / 2));
  const Point2 middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const Point2 unit{(to.x - from.x) / (2 * half), (to.y - from.y) / (2 * half)};
  const double offset = radius_ * std::cos(angle_ / 2) * (angle_ > 0 ? 1 : -1);
  centre_ = {middle.x - unit.y * offset, middle.y + unit.x * offset};
  start_ = std::atan2(from.y - centre_.y, from.x - centre_.x);
}

double ArcPiece::Distance(Point2 p) const {
  if (bulge_ == 0) return precise::DistanceToSegment(p, from_, to_);
  // The arc covers the points whose direction from the centre lies within its angle, else the
  // nearer end is the nearest point of the arc.
  double swept = std::atan2(p.y - centre_.y, p.x - centre_.x) - start_;
  // The point's angle measured from the start in the arc's own direction, in [0, 2π).
  if (angle_ < 0) swept = -swept;
  swept = std::fmod(swept + 4 * std::numbers::pi, 2 * std::numbers::pi);
  return swept <= std::abs(angle_)
             ? std::abs(precise::Distance(p, centre_) - radius_)
             : std::min(precise::Distance(p, from_), precise::Distance(p, to_));
}

Point2 ArcPiece::At(double t) const {
  if (bulge_ == 0) return {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
  if (t >= 1) return to_;
  const double direction = start_ + angle_ * t;
  return {centre_.x + radius_ * std::cos(direction), centre_.y + radius_ * std::sin(direction)};
}

double ArcPiece::Length() const {
  return bulge_ == 0 ? precise::Distance(from_, to_) : radius_ * std::abs(angle_);
}

double DistanceToArc(Point2 p, Point2 from, Point2 to, double bulge) {
  return ArcPiece(from, to, bulge).Distance(p);
}

double ArcDeviation(Point2 from, Point2 to, double bulge, std::span<const Point2> between) {
  const ArcPiece arc(from, to, bulge);
  double worst = 0;
  for (const Point2& p : between) worst = std::max(worst, arc.Distance(p));
  return worst;
}

Point2 PointOnArc(Point2 from, Point2 to, double bulge, double t) {
  if (bulge == 0) return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  // Turn the chord's direction back by half the arc's angle to get the start tangent, then walk
  // the circle: the point at angle φ along it lies 2r·sin(φ/2) away, at half the turn φ/2.
  const double angle = 4 * std::atan(bulge);
  const double radius = ArcRadius(from, to, bulge);
  const double chord_direction = std::atan2(to.y - from.y, to.x - from.x);
  const double swept = angle * t;
  const double direction = chord_direction - angle / 2 + swept / 2;
  const double reach = 2 * radius * std::sin(std::abs(swept) / 2);
  return {from.x + reach * std::cos(direction), from.y + reach * std::sin(direction)};
}

std::vector<BulgeVertex> FitOpenArcs(std::span<const Point2> points,
                                     std::span<const std::size_t> kept, FitTolerance tolerance) {
  const Distinct d = WithoutRepeats(points, false);
  std::vector<bool> breaks = MarkKept(d, kept);
  for (std::size_t i = 1; i + 1 < d.points.size(); ++i) {
    if (IsCorner(d.points[i - 1], d.points[i], d.points[i + 1])) breaks[i] = true;
  }
  return FitMarked(d.points, breaks, tolerance);
}

std::vector<BulgeVertex> FitClosedArcs(std::span<const Point2> outline,
                                       std::span<const std::size_t> kept, FitTolerance tolerance) {
  const Distinct d = WithoutRepeats(outline, true);
  const std::size_t n = d.points.size();
  if (n < 3) {
    std::vector<BulgeVertex> out;
    for (const Point2& p : d.points) out.push_back({p, 0});
    return out;
  }
  std::vector<bool> breaks = MarkKept(d, kept);
  for (std::size_t i = 0; i < n; ++i) {
    if (IsCorner(d.points[(i + n - 1) % n], d.points[i], d.points[(i + 1) % n])) breaks[i] = true;
  }
  // Start at the first break (or point 0 of a smooth outline) and walk round back to it.
  const auto first = std::find(breaks.begin(), breaks.end(), true);
  const std::size_t start =
      first == breaks.end() ? 0 : static_cast<std::size_t>(first - breaks.begin());
  std::vector<Point2> walk;
  std::vector<bool> walk_breaks;
  for (std::size_t k = 0; k <= n; ++k) {
    walk.push_back(d.points[(start + k) % n]);
    walk_breaks.push_back(breaks[(start + k) % n]);
  }
  std::vector<BulgeVertex> out = FitMarked(walk, walk_breaks, tolerance);
  out.pop_back();  // the start again, where the outline closes
  return out;
}

}  // namespace exports
