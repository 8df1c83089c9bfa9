// The final check of a nested sheet against small sheets whose distances are known in closed form:
// squares a set distance apart, circles drawn through few points (their arcs lie outside the
// points' chords), a part inside another, parts near the edge; and orders that miss or double a
// copy.
#include "sheet_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curve_check.h"
#include "gui_application.h"
#include "nest_drawing.h"

namespace {

using precise::Point2;

constexpr double kPi = 3.14159265358979323846;

exports::DrawnPart Part(std::vector<Point2> cut, const std::string& label) {
  exports::DrawnPart part;
  part.cut = std::move(cut);
  part.labels.push_back({label, "", {0, 0}, 5, std::nullopt});
  return part;
}

std::vector<Point2> Square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// A circle through 360 points half a degree off the axes, counter-clockwise: its chords come
// 100·(1 − cos 0.5°) = 0.0038 mm inside it where it meets the axes.
std::vector<Point2> Circle(Point2 centre, double radius) {
  std::vector<Point2> points;
  for (int k = 0; k < 360; ++k) {
    const double a = 2 * kPi * (k + 0.5) / 360;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

exports::DrawingLayout Sheet(std::vector<exports::DrawnPart> parts) {
  exports::DrawingLayout layout;
  layout.sheet = precise::Bounds{0, 0, 1000, 500};
  layout.parts = std::move(parts);
  return layout;
}

TEST(NestedSheetCheck, FaultsByTheDistanceAsDrawn) {
  struct Case {
    const char* name;
    exports::DrawingLayout sheet;
    double gap, margin;
    bool fault;
  };
  const Case cases[] = {
      {"squares the gap apart",
       Sheet({Part(Square(100, 100, 50), "A"), Part(Square(160, 100, 50), "B")}), 10, 10, false},
      {"squares 0.01 mm short of the gap",
       Sheet({Part(Square(100, 100, 50), "A"), Part(Square(159.99, 100, 50), "B")}), 10, 10, true},
      {"squares corner to corner, the gap on the diagonal",
       Sheet({Part(Square(100, 100, 50), "A"),
              Part(Square(150 + 10 / std::sqrt(2.0), 150 + 10 / std::sqrt(2.0), 50), "B")}),
       10, 10, false},
      {"squares corner to corner, short on the diagonal",
       Sheet({Part(Square(100, 100, 50), "A"), Part(Square(157.05, 157.05, 50), "B")}), 10, 10,
       true},
      {"crossing squares with no gap asked",
       Sheet({Part(Square(100, 100, 50), "A"), Part(Square(140, 120, 50), "B")}), 0, 10, true},
      {"touching squares with no gap asked",
       Sheet({Part(Square(100, 100, 50), "A"), Part(Square(150, 100, 50), "B")}), 0, 10, true},
      {"a square inside another, far from its sides",
       Sheet({Part(Square(100, 100, 200), "A"), Part(Square(150, 150, 20), "B")}), 10, 10, true},
      {"a square at the margin", Sheet({Part(Square(10, 10, 50), "A")}), 10, 10, false},
      {"a square 0.01 mm inside the margin", Sheet({Part(Square(9.99, 100, 50), "A")}), 10, 10,
       true},
      {"a square over the far edge", Sheet({Part(Square(960, 100, 50), "A")}), 10, 0, true},
      // A circle is cut as its arcs: two of radius 100, 210 apart at their centres, are 10 mm
      // apart, although their chords are 10.0076 mm apart.
      {"circles the gap apart",
       Sheet({Part(Circle({200, 200}, 100), "A"), Part(Circle({410, 200}, 100), "B")}), 10, 10,
       false},
      {"circles closer as arcs than as chords",
       Sheet({Part(Circle({200, 200}, 100), "A"), Part(Circle({410, 200}, 100), "B")}), 10.005, 10,
       true},
      {"a circle whose arc bulges past the margin", Sheet({Part(Circle({110.003, 200}, 100), "A")}),
       10, 10.005, true},
      {"a circle inside a circle",
       Sheet({Part(Circle({250, 250}, 200), "A"), Part(Circle({250, 250}, 50), "B")}), 10, 10,
       true},
  };
  for (const Case& c : cases) {
    const auto fault = exports::SheetFault(c.sheet, c.gap, c.margin);
    EXPECT_EQ(fault.has_value(), c.fault) << c.name << (fault ? ": " + *fault : "");
    if (fault) {
      EXPECT_NE(fault->find('A'), std::string::npos) << c.name << ": " << *fault;
    }
  }
}

TEST(NestedSheetCheck, FindsTheOneCloseNeighbourAmongMany) {
  // A grid of 40 × 20 small squares 10 mm apart, one of them shifted 0.5 mm toward the next.
  std::vector<exports::DrawnPart> parts;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 20; ++j) {
      const double shift = i == 23 && j == 11 ? 0.5 : 0;
      parts.push_back(Part(Square(10 + i * 24 + shift, 10 + j * 24, 14),
                           std::to_string(i) + "/" + std::to_string(j)));
    }
  }
  const auto fault = exports::SheetFault(Sheet(parts), 10, 10);
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("23/11"), std::string::npos) << *fault;
  EXPECT_NE(fault->find("9.5 мм"), std::string::npos) << *fault;
}

TEST(NestedSheetCheck, NamesTheCopyMissingDoubledOffTheSheetsOrOfAnotherGauge) {
  auto parts = std::make_shared<std::vector<precise::PatternPart>>(2);
  const std::vector<nest::OrderRow> rows = {{4, "a", parts, 2, 1, precise::Material::Steel},
                                            {5, "b", parts, 1, 1, precise::Material::Copper}};
  nest::NestedGauges order;
  order.groups.resize(2);
  order.groups[0].gauge = {1, precise::Material::Steel};
  order.groups[1].gauge = {1, precise::Material::Copper};
  order.sheets = {{0, 0, 0, 0}, {1, 0, 0, 0}};
  for (int part = 1; part <= 2; ++part) {
    for (int copy = 1; copy <= 2; ++copy) order.placed.push_back({0, part, copy, 0, 0, false, {}});
  }
  order.placed.push_back({1, 1, 1, 1, 0, false, {}});
  order.groups[1].unplaced.push_back({1, 2, 1});
  EXPECT_FALSE(exports::PlacementFault(rows, order).has_value());
  nest::NestedGauges missing = order;
  missing.placed.erase(missing.placed.begin() + 3);
  nest::NestedGauges doubled = order;
  doubled.placed[3].copy = 1;
  nest::NestedGauges off = order;
  off.placed[3].sheet = -1;
  nest::NestedGauges other_gauge = order;
  other_gauge.placed[3].sheet = 1;
  nest::NestedGauges placed_and_unplaced = order;
  placed_and_unplaced.groups[1].unplaced.push_back({1, 1, 1});
  const std::pair<const nest::NestedGauges*, const char*> wrongs[] = {
      {&missing, "часть 2, экз. 2 строки 4 не положена"},
      {&doubled, "часть 2, экз. 1 строки 4 положена дважды"},
      {&off, "часть 2, экз. 2 строки 4 не положена"},
      {&other_gauge, "часть 2, экз. 2 строки 4 положена на лист 2 другой толщины"},
      {&placed_and_unplaced, "часть 1, экз. 1 строки 5 положена дважды"}};
  for (const auto& [wrong, named] : wrongs) {
    const auto fault = exports::PlacementFault(rows, *wrong);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(named), std::string::npos) << *fault;
  }
}

// The nesting's own check, as the batch and the window call it: two copies laid on one spot of
// the second sheet fail it, and the message names that sheet.
TEST(NestedSheetCheck, CopiesOnOneSpotFailTheNestingNamingTheSheet) {
  precise::PatternPart part;
  part.cut = Square(0, 0, 100);
  part.outline = part.cut;
  part.cut_area = part.area = 100 * 100;
  part.cut_bounds = precise::BoundsOf(part.cut);
  const std::vector<nest::OrderRow> rows = {
      {1, "a", std::make_shared<const std::vector<precise::PatternPart>>(1, part), 3}};
  nest::NestOptions options;
  options.sheet_width = 1000;
  options.sheet_height = 500;
  nest::NestedGauges order;
  order.groups.resize(1);
  order.groups[0].stock = {1000, 500, std::nullopt};
  order.groups[0].sheets = 2;
  order.sheets = {{0, 1, 10000, 1000}, {0, 2, 20000, 1000}};
  order.placed = {{0, 1, 1, 0, 0, false, {20, 20}},
                  {0, 1, 2, 1, 0, false, {20, 20}},
                  {0, 1, 3, 1, 0, false, {400, 20}}};
  // The labels are fitted into their parts by the width of their letters.
  const auto application = exports::EnsureGuiApplication();
  EXPECT_FALSE(exports::NestDrawing(rows, order, options).Fault().has_value());
  order.placed[2].shift = {60, 60};
  const auto fault = exports::NestDrawing(rows, order, options).Fault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->rfind("лист 2: ", 0), 0u) << *fault;
  EXPECT_NE(fault->find("пересекаются"), std::string::npos) << *fault;
}

// The area a closed outline of lines and arcs encloses, counter-clockwise positive: the polygon
// of its vertices and each arc's segment beyond its chord.
double DrawnArea(const std::vector<exports::BulgeVertex>& vertices) {
  double area = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point2 a = vertices[i].at, b = vertices[(i + 1) % vertices.size()].at;
    area += (a.x * b.y - b.x * a.y) / 2;
    const double b_ = vertices[i].bulge;
    if (b_ == 0) continue;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    const double sweep = 4 * std::atan(b_);
    const double radius = chord * (1 + b_ * b_) / (4 * std::abs(b_));
    area += radius * radius * (sweep - std::sin(sweep)) / 2;
  }
  return area;
}

// Every copy draws its part's arcs moved to its place, turned by any angle and turned over or
// not: each drawn outline and fold line passes by its own placed points within the curves'
// limit, and the outline still runs counter-clockwise round the part's area (a copy turned over
// drawn with the arcs of one that is not, or with its bulges' signs kept, would fail both).
TEST(NestedSheetCheck, EveryCopyDrawsItsOwnPlacedArcs) {
  // A half disc of radius 100 with a notch in its flat side, and a fold line along a quarter
  // circle inside it.
  precise::PatternPart part;
  for (int k = 0; k <= 360; ++k) {
    const double a = kPi * k / 360;
    part.cut.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  for (const Point2 p : {Point2{-40, 0}, Point2{-30, 15}, Point2{-20, 0}}) part.cut.push_back(p);
  for (int k = 0; k < 180; ++k) {
    const double a = kPi / 2 * k / 180, b = kPi / 2 * (k + 1) / 180;
    part.fold_lines.push_back(
        {{80 * std::cos(a), 80 * std::sin(a)}, {80 * std::cos(b), 80 * std::sin(b)}});
  }
  part.outline = part.cut;
  part.cut_bounds = precise::BoundsOf(part.cut);
  part.cut_area = part.area = kPi * 100 * 100 / 2 - 20 * 15 / 2.0;
  const std::vector<nest::OrderRow> rows = {
      {1, "a", std::make_shared<const std::vector<precise::PatternPart>>(1, part), 6}};
  nest::NestOptions options;
  options.sheet_width = 2000;
  options.sheet_height = 1000;
  nest::NestedGauges order;
  order.groups.resize(1);
  order.groups[0].stock = {2000, 1000, std::nullopt};
  order.groups[0].sheets = 1;
  order.sheets = {{0, 6, 6 * part.cut_area, 2000}};
  const double angles[] = {0, 0.7, kPi / 2, 2.1, kPi, 5.3};
  for (int copy = 1; copy <= 6; ++copy) {
    order.placed.push_back({0,
                            1,
                            copy,
                            0,
                            angles[copy - 1],
                            copy % 2 == 0,
                            {300.0 * copy, copy % 3 == 0 ? 300.0 : 600.0}});
  }
  const auto application = exports::EnsureGuiApplication();  // the labels' letters
  const exports::NestDrawing drawing(rows, order, options);
  EXPECT_FALSE(drawing.Fault().has_value());
  const exports::DrawingLayout layout = drawing.Layout(0);
  ASSERT_EQ(layout.parts.size(), 6U);
  for (std::size_t k = 0; k < layout.parts.size(); ++k) {
    SCOPED_TRACE("copy " + std::to_string(k + 1));
    const exports::DrawnPart& drawn = layout.parts[k];
    const std::vector<exports::BulgeVertex> outline = exports::OutlineVertices(drawn, true);
    EXPECT_TRUE(std::any_of(outline.begin(), outline.end(),
                            [](const exports::BulgeVertex& v) { return v.bulge != 0; }));
    EXPECT_LE(exports::CurveDeparture(outline, drawn.cut, true), exports::kCurveLimit + 0.01);
    EXPECT_NEAR(DrawnArea(outline), part.cut_area, 0.05 * 300);
    const auto folds = exports::FoldVertices(drawn, true);
    const auto chains = exports::ChainSegments(drawn.fold_lines);
    ASSERT_EQ(folds.size(), chains.size());
    for (std::size_t f = 0; f < folds.size(); ++f) {
      EXPECT_LE(exports::CurveDeparture(folds[f], chains[f], false), exports::kCurveLimit + 0.01);
    }
  }
}

}  // namespace
