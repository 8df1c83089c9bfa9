// The drawing's one layout: a pattern in one piece is one part that is its outline, labelled at its
// named points, which stay vertices; parts stand apart in a row; and a part's curves come out of
// OutlineVertices as arcs that pass by every point of the curve, whatever part they belong to.
#include "drawing_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pattern_engine.h"
#include "pieces.h"

namespace {

using precise::Point2;

// Centre and radius of the arc from p to q with DXF bulge b (the tangent of a quarter of the
// included angle), from the chord's sagitta: s = b·c/2, r = (c²/4 + s²)/(2s).
double DistanceToBulge(Point2 p, Point2 q, double bulge, Point2 point) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double chord = std::hypot(dx, dy);
  const Point2 middle{(p.x + q.x) / 2, (p.y + q.y) / 2};
  if (bulge == 0) {
    return std::abs((point.x - p.x) * dy - (point.y - p.y) * dx) / chord;
  }
  const double sagitta = bulge * chord / 2;
  const double radius = (chord * chord / 4 + sagitta * sagitta) / (2 * sagitta);
  // The centre lies on the chord's normal, radius − sagitta from its middle, to the left of p→q
  // for a counter-clockwise arc.
  const double along = radius - sagitta;
  const Point2 centre{middle.x - dy / chord * along, middle.y + dx / chord * along};
  return std::abs(std::hypot(point.x - centre.x, point.y - centre.y) - std::abs(radius));
}

TEST(DrawingLayout, APieceInOnePieceIsOnePartThatIsItsOutline) {
  const precise::FlatPattern pattern =
      precise::BuildFlatPattern(PieceOfSizes(1, 250, 400, 600, 300, 0, 0));
  const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
  ASSERT_EQ(layout.parts.size(), 1U);
  const exports::DrawnPart& part = layout.parts.front();
  EXPECT_EQ(part.cut, pattern.outline());
  EXPECT_EQ(part.bend_lines.size(), pattern.bend_lines().size());
  std::size_t named = 0;
  for (const exports::DrawnLabel& label : part.labels) named += label.point ? 1 : 0;
  EXPECT_EQ(named, pattern.named_points().size());
  // Every named point and both ends of the round edge stay vertices of the arcs.
  for (const precise::NamedPoint& point : pattern.named_points()) {
    bool kept = false;
    for (const std::size_t i : part.kept) kept = kept || part.cut[i].x == point.at.x;
    EXPECT_TRUE(kept) << point.name;
  }
  const std::vector<exports::BulgeVertex> arcs = exports::OutlineVertices(part, true);
  for (const precise::NamedPoint& point : pattern.named_points()) {
    bool vertex = false;
    for (const exports::BulgeVertex& v : arcs) vertex = vertex || (v.at.x == point.at.x &&
                                                                   v.at.y == point.at.y);
    EXPECT_TRUE(vertex) << point.name;
  }
  EXPECT_EQ(arcs.front().at.x, pattern.outline().front().x);
  EXPECT_LT(arcs.size(), pattern.outline().size() / 4);
}

TEST(DrawingLayout, PartsStandInARowApartWithTheirLabelsUnderThem) {
  precise::PieceInput piece = PieceOfSizes(1, 300, 400, 600, 300, 0, 0);
  piece.seams = {"x-", "y-", "x+", "y+"};
  const exports::DrawingLayout layout = exports::LayOutDrawing(precise::BuildFlatPattern(piece));
  ASSERT_EQ(layout.parts.size(), 4U);
  double right = -INFINITY;
  for (const exports::DrawnPart& part : layout.parts) {
    const precise::Bounds box = precise::BoundsOf(part.cut);
    EXPECT_GE(box.min_x - right, exports::kPartGap - 1e-9);
    right = box.max_x;
    ASSERT_EQ(part.labels.size(), 1U);
    EXPECT_LT(part.labels[0].centre.y, box.min_y);
    EXPECT_FALSE(part.labels[0].dxf_text.empty());
  }
}

TEST(DrawingLayout, CurvesOfAnyPartBecomeArcsThatPassEveryPoint) {
  // A slot with rounded ends: arcs of 120° of radius 100 (17 points on the right, 16 and the
  // outline's first vertex on the left, as a round edge ends there) joined by straight sides, no
  // point kept: the corners are found.
  exports::DrawnPart part;
  const auto on = [](double cx, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return Point2{cx + 100 * std::cos(a), 100 * std::sin(a)};
  };
  part.cut.push_back(on(0, 240));
  for (int i = 0; i <= 16; ++i) part.cut.push_back(on(300, -60 + 120.0 * i / 16));
  for (int i = 0; i < 16; ++i) part.cut.push_back(on(0, 120 + 120.0 * i / 16));
  const double tolerance = exports::FitTolerance{}.points;

  const std::vector<exports::BulgeVertex> lines = exports::OutlineVertices(part, false);
  ASSERT_EQ(lines.size(), part.cut.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].at.x, part.cut[i].x);
    EXPECT_EQ(lines[i].bulge, 0);
  }

  const std::vector<exports::BulgeVertex> arcs = exports::OutlineVertices(part, true);
  EXPECT_LT(arcs.size(), 8U);  // a few arcs for each half circle, the sides straight
  EXPECT_EQ(arcs.front().at.x, part.cut.front().x);
  // The vertices are outline points in order; every point of the outline lies on the piece of
  // the polyline that spans it.
  std::vector<std::size_t> at;  // each vertex's index in the outline
  for (std::size_t i = 0; i < part.cut.size() && at.size() < arcs.size(); ++i) {
    const Point2 v = arcs[at.size()].at;
    if (v.x == part.cut[i].x && v.y == part.cut[i].y) at.push_back(i);
  }
  ASSERT_EQ(at.size(), arcs.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < part.cut.size(); ++i) {
    while (k + 1 < at.size() && at[k + 1] <= i) ++k;
    const Point2 to = arcs[(k + 1) % arcs.size()].at;
    EXPECT_LT(DistanceToBulge(arcs[k].at, to, arcs[k].bulge, part.cut[i]), tolerance) << i;
  }
}

}  // namespace
