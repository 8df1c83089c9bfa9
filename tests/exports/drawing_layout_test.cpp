// The drawing's one layout: a pattern in one piece is one part that is its outline, labelled at its
// named points, which stay vertices; parts stand apart in a row; and a part's curves come out of
// OutlineVertices as arcs that pass by every point of the curve, whatever part they belong to; a
// paper template prints each cutting outline once, named for every part it is cut for.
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
    for (const exports::BulgeVertex& v : arcs)
      vertex = vertex || (v.at.x == point.at.x && v.at.y == point.at.y);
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
  // A slot with rounded ends: arcs of 120° of radius 100 (97 points on the right, 96 and the
  // outline's first vertex on the left, as a round edge ends there, their chords as near the
  // circle as a pattern's) joined by straight sides, no point kept: the corners are found.
  exports::DrawnPart part;
  const auto on = [](double cx, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return Point2{cx + 100 * std::cos(a), 100 * std::sin(a)};
  };
  part.cut.push_back(on(0, 240));
  for (int i = 0; i <= 96; ++i) part.cut.push_back(on(300, -60 + 120.0 * i / 96));
  for (int i = 0; i < 96; ++i) part.cut.push_back(on(0, 120 + 120.0 * i / 96));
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

// Parts whose cutting outlines repeat an earlier part's are printed once: the part that stays is
// named for all of them, and the cutting layout keeps every part.
TEST(PrintedLayout, EachCuttingOutlineOnceNamedForItsTwins) {
  precise::PieceInput four = PieceOfSizes(1, 300, 350, 600, 400, 0, 0);
  four.seams = {"x+", "y+", "x-", "y-"};
  precise::PieceInput pairs = four;
  pairs.seam_allowance = {25, 7};  // tells a quarter from its mirror image
  precise::PieceInput offset = four;
  offset.offset_x = 40;
  offset.offset_y = -25;
  const struct {
    const char* name;
    precise::PieceInput piece;
    std::vector<std::vector<int>> printed;  // the numbers of each printed part
    std::vector<std::string> labels;
  } cases[] = {
      {"four alike", four, {{1, 2, 3, 4}}, {"Части 1–4: ×4"}},
      {"two pairs", pairs, {{1, 3}, {2, 4}}, {"Части 1, 3: ×2", "Части 2, 4: ×2"}},
      {"all different", offset, {{1}, {2}, {3}, {4}}, {"Часть 1", "Часть 2", "Часть 3", "Часть 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const exports::DrawingLayout layout =
        exports::LayOutDrawing(precise::BuildFlatPattern(c.piece));
    ASSERT_EQ(layout.parts.size(), 4U);
    const exports::DrawingLayout printed = exports::PrintedLayout(layout);
    ASSERT_EQ(printed.parts.size(), c.printed.size());
    for (std::size_t i = 0; i < printed.parts.size(); ++i) {
      const exports::DrawnPart& part = printed.parts[i];
      EXPECT_EQ(part.numbers, c.printed[i]);
      // The twins come after the parts they repeat: the printed ones keep their places.
      EXPECT_EQ(part.cut, layout.parts[static_cast<std::size_t>(c.printed[i][0] - 1)].cut);
      ASSERT_EQ(part.labels.size(), 1U);
      EXPECT_EQ(part.labels[0].text, c.labels[i]);
      EXPECT_EQ(part.labels[0].dxf_text.empty(), c.printed[i].size() > 1);
    }
    EXPECT_EQ(printed.title.front().baseline.y, layout.title.front().baseline.y);
  }
  // A pattern in one piece is printed as it is drawn.
  const exports::DrawingLayout whole =
      exports::LayOutDrawing(precise::BuildFlatPattern(PieceOfSizes(1, 300, 350, 600, 400, 0, 0)));
  const exports::DrawingLayout printed = exports::PrintedLayout(whole);
  ASSERT_EQ(printed.parts.size(), 1U);
  EXPECT_EQ(printed.parts[0].cut, whole.parts[0].cut);
  EXPECT_EQ(printed.parts[0].labels.size(), whole.parts[0].labels.size());
}

// A twin between two parts of their own leaves no hole in the printed row: the parts after it move
// up to one gap from the part before, their lines and labels with them.
TEST(PrintedLayout, PartsAfterALeftOutTwinCloseUp) {
  const auto square = [](double left, double side, int number) {
    exports::DrawnPart part;
    part.cut = {{left, 0}, {left + side, 0}, {left + side, side}, {left, side}};
    part.bend_lines = {{{left, 0}, {left + side, side}}};
    part.labels = {{"Часть " + std::to_string(number), "PART", {left + side / 2, -10}, 5, {}}};
    part.numbers = {number};
    return part;
  };
  exports::DrawingLayout layout;
  layout.parts = {square(0, 100, 1), square(125, 100, 2), square(250, 60, 3)};
  layout.parts[1].same_as = 0;
  layout.cut_bounds = {0, 0, 310, 100};
  const exports::DrawingLayout printed = exports::PrintedLayout(layout);
  ASSERT_EQ(printed.parts.size(), 2U);
  const exports::DrawnPart& moved = printed.parts[1];
  const double left = 100 + exports::kPartGap;
  EXPECT_EQ(precise::BoundsOf(moved.cut).min_x, left);
  EXPECT_EQ(moved.bend_lines[0].from.x, left);
  EXPECT_EQ(moved.labels[0].centre.x, left + 30);
  EXPECT_EQ(moved.labels[0].text, "Часть 3");
  EXPECT_EQ(printed.parts[0].labels[0].text, "Части 1, 2: ×2");
  EXPECT_EQ(printed.cut_bounds.max_x, left + 60);
}

TEST(PrintedLayout, PartNumbersWriteRunsOfThreeOrMoreByTheirEnds) {
  const struct {
    std::vector<int> numbers;
    const char* text;
  } cases[] = {
      {{2}, "2"},
      {{1, 2}, "1, 2"},
      {{1, 2, 3}, "1–3"},
      {{1, 3}, "1, 3"},
      {{2, 4, 5, 6, 9}, "2, 4–6, 9"},
      {{1, 2, 4, 5, 6, 7}, "1, 2, 4–7"},
  };
  for (const auto& c : cases) EXPECT_EQ(exports::PartNumbers(c.numbers), c.text);
}

}  // namespace
