// The final check of a nested sheet against small sheets whose distances are known in closed form:
// squares a set distance apart, circles drawn through few points (their arcs lie outside the
// points' chords), a part inside another, parts near the edge; and orders that miss or double a
// copy.
#include "sheet_check.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
