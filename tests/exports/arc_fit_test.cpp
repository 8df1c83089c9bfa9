// The arc fitter on curves whose true shape is known in closed form: circles, a stadium, an
// ellipse, a square. The truth is the curve itself, not the points the fitter was given.
#include "arc_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace {

using exports::BulgeVertex;
using precise::Point2;
constexpr double kPi = std::numbers::pi;

Point2 OnCircle(Point2 centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Points of every piece of the fitted polyline, at most `step` mm apart.
std::vector<Point2> Sampled(const std::vector<BulgeVertex>& vertices, bool closed, double step) {
  std::vector<Point2> samples;
  const std::size_t pieces = closed ? vertices.size() : vertices.size() - 1;
  for (std::size_t i = 0; i < pieces; ++i) {
    const Point2 from = vertices[i].at;
    const Point2 to = vertices[(i + 1) % vertices.size()].at;
    const double bulge = vertices[i].bulge;
    const double angle = 4 * std::atan(std::abs(bulge));
    const double length =
        bulge == 0 ? precise::Distance(from, to) : exports::ArcRadius(from, to, bulge) * angle;
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int k = 0; k <= n; ++k)
      samples.push_back(exports::PointOnArc(from, to, bulge, 1.0 * k / n));
  }
  return samples;
}

double Worst(const std::vector<Point2>& points, const std::function<double(Point2)>& distance) {
  double worst = 0;
  for (const Point2& p : points) worst = std::max(worst, distance(p));
  return worst;
}

// Distances to a polyline of short chords (a fit sampled finely), through 2 mm cells.
class ChordGrid {
 public:
  ChordGrid(const std::vector<Point2>& points, bool closed) {
    const std::size_t n = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      const Point2 a = points[i];
      const Point2 b = points[(i + 1) % points.size()];
      for (long x = Cell(std::min(a.x, b.x)); x <= Cell(std::max(a.x, b.x)); ++x) {
        for (long y = Cell(std::min(a.y, b.y)); y <= Cell(std::max(a.y, b.y)); ++y)
          cells_[{x, y}].push_back({a, b});
      }
    }
  }
  double Distance(Point2 p) const {
    double best = INFINITY;
    for (long dx = -1; dx <= 1; ++dx) {
      for (long dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find({Cell(p.x) + dx, Cell(p.y) + dy});
        if (it == cells_.end()) continue;
        for (const precise::Segment2& s : it->second)
          best = std::min(best, precise::DistanceToSegment(p, s.from, s.to));
      }
    }
    return best;
  }

 private:
  static long Cell(double v) { return static_cast<long>(std::floor(v / 2)); }
  std::map<std::pair<long, long>, std::vector<precise::Segment2>> cells_;
};

struct ArcCase {
  const char* name;
  double radius;
  double start;  // radians
  double sweep;  // signed: counter-clockwise positive
  int points;
};

// Points on one circular arc give one arc: its bulge tan(sweep/4), its every point on the circle.
TEST(Fitter, FitsCircleArcsAsOneArcOfTheCircle) {
  const ArcCase cases[] = {{"quarter counter-clockwise", 175, 0.3, kPi / 2, 80},
                           {"quarter clockwise", 175, 0.3, -kPi / 2, 80},
                           {"beyond a half circle", 80, 1, 1.4 * kPi, 200},
                           {"long radius", 2500, 0, 0.2, 40}};
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point2 centre{120, -40};
    std::vector<Point2> points;
    for (int i = 0; i <= c.points; ++i)
      points.push_back(OnCircle(centre, c.radius, c.start + c.sweep * i / c.points));
    const std::vector<BulgeVertex> fit = exports::FitOpenArcs(points);
    ASSERT_EQ(fit.size(), 2u);
    EXPECT_NEAR(fit[0].bulge, std::tan(c.sweep / 4), 1e-9);
    EXPECT_EQ(fit[1].bulge, 0);
    EXPECT_NEAR(exports::ArcRadius(fit[0].at, fit[1].at, fit[0].bulge), c.radius, 1e-6 * c.radius);
    const double off = Worst(Sampled(fit, false, 0.5), [&](Point2 p) {
      return std::abs(precise::Distance(p, centre) - c.radius);
    });
    EXPECT_LT(off, 1e-6);
  }
}

// A flat oval (two half circles joined by straights): each straight one line with no bulge, each
// half circle arcs, and the fit within 0.01 mm of the true shape everywhere; with the straights
// given as single long segments, an arc must not bow off them.
TEST(Fitter, KeepsAStadiumsStraightsStraight) {
  const double radius = 100;
  const double flat = 150;
  std::vector<Point2> outline;
  for (int i = 0; i <= 160; ++i)
    outline.push_back(OnCircle({flat, 0}, radius, -kPi / 2 + kPi * i / 160));
  for (int i = 0; i <= 160; ++i)
    outline.push_back(OnCircle({0, 0}, radius, kPi / 2 + kPi * i / 160));
  const auto distance_to_stadium = [&](Point2 p) {
    if (p.x >= 0 && p.x <= flat) return std::abs(std::abs(p.y) - radius);
    const Point2 centre{p.x < 0 ? 0 : flat, 0};
    return std::abs(precise::Distance(p, centre) - radius);
  };
  const std::vector<BulgeVertex> fit = exports::FitClosedArcs(outline);
  EXPECT_LT(Worst(Sampled(fit, true, 0.2), distance_to_stadium), 0.01);
  int straights = 0;
  for (std::size_t i = 0; i < fit.size(); ++i) {
    const Point2 from = fit[i].at;
    const Point2 to = fit[(i + 1) % fit.size()].at;
    if (std::abs(std::abs(from.y) - radius) < 1e-9 && std::abs(std::abs(to.y) - radius) < 1e-9 &&
        std::abs(from.y - to.y) < 1e-9) {
      EXPECT_EQ(fit[i].bulge, 0) << i;
      EXPECT_NEAR(std::abs(from.x - to.x), flat, 1e-9);
      ++straights;
    }
  }
  EXPECT_EQ(straights, 2);
  EXPECT_LE(fit.size(), 8u);
}

// The largest distance from the segments of an open polyline to the fit, both ways, sampled.
double FitDeparture(const std::vector<Point2>& points, const std::vector<BulgeVertex>& fit) {
  const ChordGrid to_fit(Sampled(fit, false, 0.01), false);
  std::vector<Point2> along;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    for (int k = 0; k < 1000; ++k)
      along.push_back(points[i] + (k / 1000.0) * (points[i + 1] - points[i]));
  }
  const ChordGrid to_points(points, false);
  return std::max(
      Worst(along, [&](Point2 p) { return to_fit.Distance(p); }),
      Worst(Sampled(fit, false, 0.01), [&](Point2 p) { return to_points.Distance(p); }));
}

// The segments are the outline: points of one curve drawn coarsely, or two straights meeting at a
// gentle corner between short runs (a rectangle's edge of a part, its corner turning by 11.7°), are
// fitted within the tolerance of every segment, however evenly the points lie.
TEST(Fitter, HoldsArcsToTheSegmentsBetweenEvenlySpacedPoints) {
  struct Case {
    const char* name;
    std::vector<Point2> points;
  };
  std::vector<Point2> coarse;  // chords of a circle of radius 2500, each bowed over by 0.35 mm
  for (int i = 0; i <= 6; ++i) coarse.push_back(OnCircle({120, -40}, 2500, 0.2 * i / 6));
  const Case cases[] = {
      {"coarse chords of one curve", coarse},
      {"straights meeting at a gentle corner",
       {{195.73, 162.66}, {172.18, 171.05}, {0, 219.87}, {-131.12, 229.42}, {-138.06, 228.52}}},
  };
  const exports::FitTolerance tolerance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BulgeVertex> fit = exports::FitOpenArcs(c.points);
    EXPECT_LT(FitDeparture(c.points, fit), tolerance.segments + tolerance.points);
  }
}

// A square's corners are corners: four lines, no arc through them.
TEST(Fitter, LeavesCornersAsTheyAre) {
  const std::vector<Point2> square = {{0, 0}, {0.5, 0}, {100, 0}, {100, 100}, {0, 100}};
  const std::vector<BulgeVertex> fit = exports::FitClosedArcs(square);
  ASSERT_EQ(fit.size(), 4u);
  for (const BulgeVertex& v : fit) EXPECT_EQ(v.bulge, 0);
  EXPECT_EQ(fit[0].at.x, 0);
  EXPECT_EQ(fit[0].at.y, 0);
}

// A kept point inside a smooth run stays a vertex, and a closed outline starts at the first.
TEST(Fitter, KeepsTheNamedPoints) {
  std::vector<Point2> circle;
  for (int i = 0; i < 64; ++i) circle.push_back(OnCircle({0, 0}, 200, 2 * kPi * i / 64));
  const std::vector<std::size_t> kept = {10, 40};
  const std::vector<BulgeVertex> fit = exports::FitClosedArcs(circle, kept);
  ASSERT_GE(fit.size(), 2u);
  EXPECT_EQ(precise::Distance(fit[0].at, circle[10]), 0);
  bool has_40 = false;
  for (const BulgeVertex& v : fit) has_40 = has_40 || precise::Distance(v.at, circle[40]) == 0;
  EXPECT_TRUE(has_40);
}

// Ellipses sampled at uneven steps, open and closed: every given point within 0.01 mm of the fit,
// every point of the fit within 0.05 mm of the ellipse, and far fewer vertices than points.
TEST(Fitter, FollowsUnevenlySampledEllipses) {
  std::mt19937 random(27);
  std::uniform_real_distribution<double> axis(300, 900);
  for (int round = 0; round < 12; ++round) {
    const double a = axis(random);
    const double b = axis(random);
    // As dense as the engine's curves: the chords within a few hundredths of the ellipse.
    const int n = 1500 + static_cast<int>(random() % 1000);
    std::vector<Point2> points;
    for (int i = 0; i < n; ++i) {
      const double s = 2 * kPi * (i + 0.4 * std::sin(7.0 * i)) / n;
      points.push_back({a * std::cos(s), b * std::sin(s)});
    }
    // The ellipse itself as chords of 0.02 rad (under 0.001 mm off it at these axes).
    std::vector<Point2> ellipse;
    for (int i = 0; i < 20000; ++i) {
      const double s = 2 * kPi * i / 20000;
      ellipse.push_back({a * std::cos(s), b * std::sin(s)});
    }
    const ChordGrid to_ellipse(ellipse, true);
    const bool closed = round % 2 == 0;
    const std::vector<BulgeVertex> fit =
        closed ? exports::FitClosedArcs(points) : exports::FitOpenArcs(points);
    SCOPED_TRACE(testing::Message() << "a " << a << " b " << b << " points " << n);
    const ChordGrid to_fit(Sampled(fit, closed, 0.2), closed);
    EXPECT_LT(Worst(points, [&](Point2 p) { return to_fit.Distance(p); }), 0.01);
    EXPECT_LT(Worst(Sampled(fit, closed, 2), [&](Point2 p) { return to_ellipse.Distance(p); }),
              0.05);
    EXPECT_LT(fit.size() * 3, points.size());
    if (!closed) {
      EXPECT_EQ(precise::Distance(fit.front().at, points.front()), 0);
      EXPECT_EQ(precise::Distance(fit.back().at, points.back()), 0);
    }
  }
}

// PointOnArc walks the arc: its ends at t 0 and 1, its middle the sagitta off the chord.
TEST(Fitter, PointOnArcWalksTheArc) {
  const Point2 from{10, 0};
  const Point2 to{-10, 0};
  const double bulge = 1;  // a half circle of radius 10 turning counter-clockwise, over +y
  EXPECT_LT(precise::Distance(exports::PointOnArc(from, to, bulge, 0), from), 1e-12);
  EXPECT_LT(precise::Distance(exports::PointOnArc(from, to, bulge, 1), to), 1e-12);
  EXPECT_LT(precise::Distance(exports::PointOnArc(from, to, bulge, 0.5), {0, 10}), 1e-12);
  EXPECT_LT(precise::Distance(exports::PointOnArc(from, to, -bulge, 0.5), {0, -10}), 1e-12);
  EXPECT_NEAR(exports::ArcRadius(from, to, bulge), 10, 1e-12);
}

}  // namespace
