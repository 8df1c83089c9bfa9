// The check of drawn curves against the points they stand for, on shapes whose distances are known
// in closed form: an arc over the chords of its circle (the sagitta), a half circle over a
// straight (its radius), a square with a side bowed out (the bulge's sagitta).
#include "curve_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using exports::BulgeVertex;
using precise::Point2;
constexpr double kPi = std::numbers::pi;

// The points of an arc of radius r about the origin from angle 0 through `sweep`, in n chords.
std::vector<Point2> Chords(double r, double sweep, int n) {
  std::vector<Point2> points;
  for (int i = 0; i <= n; ++i) {
    points.push_back({r * std::cos(sweep * i / n), r * std::sin(sweep * i / n)});
  }
  return points;
}

std::vector<BulgeVertex> Lines(const std::vector<Point2>& points) {
  std::vector<BulgeVertex> lines;
  for (const Point2& p : points) lines.push_back({p, 0});
  return lines;
}

// A square of side 100 with two points along each side, counter-clockwise from the origin.
std::vector<Point2> Square() {
  std::vector<Point2> points;
  const Point2 corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int side = 0; side < 4; ++side) {
    const Point2 a = corners[side];
    const Point2 b = corners[(side + 1) % 4];
    for (int k = 0; k < 3; ++k) points.push_back(a + (k / 3.0) * (b - a));
  }
  return points;
}

// The square drawn from its corner (100, 0) on: a line along each side, the bottom one (the
// closing piece) an arc bowed out below by `bow` mm.
std::vector<BulgeVertex> SquareDrawn(double bow) {
  // A bulge b over a chord c bows out by b·c/2; clockwise (negative) from (0, 0) to (100, 0) lies
  // below. The closing piece runs from the last vertex to the first: the bottom side's start.
  return {{{100, 0}, 0}, {{100, 100}, 0}, {{0, 100}, 0}, {{0, 0}, -2 * bow / 100}};
}

TEST(CurveCheck, MeasuresTheDepartureBothWays) {
  const std::vector<Point2> quarter = Chords(200, kPi / 2, 24);
  const std::vector<Point2> straight = {{0, 0}, {50, 0}, {100, 0}};
  const struct {
    const char* name;
    std::vector<BulgeVertex> drawn;
    std::vector<Point2> points;
    bool closed;
    double departure;
  } cases[] = {
      {"the points' own lines", Lines(quarter), quarter, false, 0},
      // The arc lies farthest from a chord at its middle, by the sagitta r·(1 − cos(θ/2)).
      {"an arc over the chords of its circle",
       {{quarter.front(), std::tan(kPi / 8)}, {quarter.back(), 0}},
       quarter,
       false,
       200 * (1 - std::cos(kPi / 2 / 24 / 2))},
      // A half circle over a straight: its top 50 mm off the line, the line's middle 50 mm off
      // the arc.
      {"a half circle over a straight", {{{0, 0}, 1}, {{100, 0}, 0}}, straight, false, 50},
      {"a square from a corner not its first point", SquareDrawn(0), Square(), true, 0},
      {"a square with its closing side bowed out", SquareDrawn(5), Square(), true, 5},
      {"vertices that are not the points", {{{0, 0}, 0}, {{100, 1}, 0}}, straight, false, INFINITY},
      {"an open curve short of the last point",
       {{{0, 0}, 0}, {{50, 0}, 0}},
       straight,
       false,
       INFINITY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double departure = exports::CurveDeparture(c.drawn, c.points, c.closed);
    if (std::isinf(c.departure)) {
      EXPECT_TRUE(std::isinf(departure));
    } else {
      // Sampled every 0.02 mm: short of the true distance by 0.01 mm at most.
      EXPECT_NEAR(departure, c.departure, 0.01);
      EXPECT_LE(departure, c.departure + 1e-9);
    }
  }
}

TEST(CurveCheck, DrawsAStrayingPieceWithItsPointsAndKeepsTheRest) {
  // The bottom side bowed out by 5 mm is drawn with its points; the other sides stay as they are.
  const std::vector<Point2> square = Square();
  const std::vector<BulgeVertex> held = exports::HeldToPoints(SquareDrawn(5), square, true);
  ASSERT_EQ(held.size(), 6U);
  const std::vector<BulgeVertex> kept = SquareDrawn(0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(held[i].at.x, kept[i].at.x);
    EXPECT_EQ(held[i].at.y, kept[i].at.y);
  }
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(held[i].bulge, 0);
    EXPECT_EQ(held[i].at.y, 0);
    EXPECT_NEAR(held[i].at.x, 100 * (i - 3) / 3.0, 1e-12);
  }
  EXPECT_LT(exports::CurveDeparture(held, square, true), 1e-9);

  // A bow within the limit stays an arc.
  const std::vector<BulgeVertex> slight = exports::HeldToPoints(SquareDrawn(0.03), square, true);
  ASSERT_EQ(slight.size(), 4U);
  EXPECT_NE(slight[3].bulge, 0);

  // An open curve keeps its last vertex; an arc over chords farther than the limit gives them.
  const std::vector<Point2> coarse = Chords(100, kPi / 2, 6);  // chords 0.86 mm off the circle
  const std::vector<BulgeVertex> arc = {{coarse.front(), std::tan(kPi / 8)}, {coarse.back(), 0}};
  const std::vector<BulgeVertex> chords = exports::HeldToPoints(arc, coarse, false);
  ASSERT_EQ(chords.size(), coarse.size());
  for (std::size_t i = 0; i < coarse.size(); ++i) {
    EXPECT_EQ(chords[i].at.x, coarse[i].x);
    EXPECT_EQ(chords[i].bulge, 0);
  }
  const std::vector<Point2> fine = Chords(100, kPi / 2, 64);  // chords 0.03 mm off the circle
  const std::vector<BulgeVertex> fine_arc = {{fine.front(), std::tan(kPi / 8)}, {fine.back(), 0}};
  EXPECT_EQ(exports::HeldToPoints(fine_arc, fine, false).size(), 2U);

  // Vertices that are not the points give the points.
  const std::vector<BulgeVertex> elsewhere = {{{0, 0}, 0.3}, {{100, 5}, 0}};
  const std::vector<BulgeVertex> own = exports::HeldToPoints(elsewhere, fine, false);
  ASSERT_EQ(own.size(), fine.size());
  EXPECT_LT(exports::CurveDeparture(own, fine, false), 1e-9);
}

}  // namespace
