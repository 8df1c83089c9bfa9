// The nesting of an order checked from the outside: each placed outline is measured afresh from
// the part and the placement (distances between segments, sides of the sheet), not from anything
// the packer reports about itself.
#include "order_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "pattern_engine.h"
#include "pieces.h"

namespace {

using precise::Point2;

std::shared_ptr<const std::vector<precise::PatternPart>> PatternOf(
    const precise::PieceInput& piece) {
  return std::make_shared<const std::vector<precise::PatternPart>>(
      precise::BuildFlatPattern(piece).parts());
}

double SegmentDistance(Point2 a, Point2 b, Point2 c, Point2 d) {
  const auto cross = [](Point2 o, Point2 p, Point2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;  // they cross
  return std::min({precise::DistanceToSegment(a, c, d), precise::DistanceToSegment(b, c, d),
                   precise::DistanceToSegment(c, a, b), precise::DistanceToSegment(d, a, b)});
}

// Whether p lies inside the closed polygon (even-odd).
bool Inside(Point2 p, const std::vector<Point2>& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

double OutlineDistance(const std::vector<Point2>& p, const std::vector<Point2>& q) {
  if (Inside(p.front(), q) || Inside(q.front(), p)) return 0;
  double nearest = INFINITY;
  for (std::size_t i = 0; i < p.size(); ++i) {
    for (std::size_t j = 0; j < q.size(); ++j) {
      nearest = std::min(nearest,
                         SegmentDistance(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()]));
    }
  }
  return nearest;
}

double Length(Point2 a, Point2 b) { return precise::Distance(a, b); }

struct Placed {
  int sheet;
  std::vector<Point2> outline;
};

// Every placement's outline, after checking that it is its part's cutting outline moved rigidly.
std::vector<Placed> CheckedOutlines(const std::vector<nest::OrderRow>& rows,
                                    const nest::NestedOrder& order) {
  std::vector<Placed> placed;
  for (const nest::PlacedPart& at : order.placed) {
    const auto& cut = (*rows[at.order_row].parts)[static_cast<std::size_t>(at.part - 1)].cut;
    Placed& p = placed.emplace_back();
    p.sheet = at.sheet;
    for (Point2 q : cut) p.outline.push_back(at.Place(q));
    // Congruent: every side and every diagonal from the first point keep their lengths.
    for (std::size_t i = 0; i < cut.size(); ++i) {
      const std::size_t j = (i + 1) % cut.size();
      EXPECT_NEAR(Length(p.outline[i], p.outline[j]), Length(cut[i], cut[j]), 1e-9);
      EXPECT_NEAR(Length(p.outline[0], p.outline[i]), Length(cut[0], cut[i]), 1e-9);
    }
  }
  return placed;
}

void ExpectSoundNesting(const std::vector<nest::OrderRow>& rows, const nest::NestOptions& options,
                        const nest::NestedOrder& order) {
  std::size_t copies = 0;
  for (const nest::OrderRow& row : rows) copies += row.parts->size() * row.quantity;
  ASSERT_EQ(order.placed.size(), copies);
  // Each (row, part, copy) once.
  std::vector<std::tuple<std::size_t, int, int>> keys;
  for (const auto& at : order.placed) keys.emplace_back(at.order_row, at.part, at.copy);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());

  const std::vector<Placed> placed = CheckedOutlines(rows, order);
  for (const Placed& p : placed) {
    ASSERT_GE(p.sheet, 0);
    ASSERT_LT(p.sheet, order.sheets);
    for (Point2 q : p.outline) {
      EXPECT_GE(q.x, options.margin - 1e-6);
      EXPECT_GE(q.y, options.margin - 1e-6);
      EXPECT_LE(q.x, options.sheet_width - options.margin + 1e-6);
      EXPECT_LE(q.y, options.sheet_height - options.margin + 1e-6);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[i].sheet != placed[j].sheet) continue;
      EXPECT_GE(OutlineDistance(placed[i].outline, placed[j].outline), options.gap - 1e-6)
          << "placements " << i << " and " << j;
    }
  }
  EXPECT_GE(order.sheets, order.lower_bound);
  double areas = 0;
  for (int s = 0; s < order.sheets; ++s) areas += order.sheet_cut_area[static_cast<std::size_t>(s)];
  EXPECT_NEAR(areas, order.cut_area, 1e-6 * order.cut_area);
}

precise::PieceInput InFourParts(precise::PieceInput piece) {
  piece.seams = {"x-", "y-", "x+", "y+"};
  piece.seam_allowance = {25, 7};
  piece.round_allowance = 10;
  return piece;
}

TEST(OrderNesting, PartsOfSeveralRowsKeepGapAndMarginAndAppearOnce) {
  const std::vector<nest::OrderRow> rows = {
      {1, "a", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300))), 2},
      {2, "b", PatternOf(PieceOfSizes(0.5, 300, 500, 160, 200)), 1},
      {3, "c", PatternOf(InFourParts(PieceOfSizes(1, 250, 350, 400, 300, 40, -30))), 1},
  };
  nest::NestOptions options;
  options.sheet_width = 2500;
  options.sheet_height = 1250;
  options.seconds = 30;
  const auto outcome = nest::NestOrder(rows, options);
  const auto* order = std::get_if<nest::NestedOrder>(&outcome);
  ASSERT_NE(order, nullptr);
  ExpectSoundNesting(rows, options, *order);
}

TEST(OrderNesting, TurnedOverCopiesStayCongruentAndApart) {
  const std::vector<nest::OrderRow> rows = {
      {1, "a", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300, 50, 0))), 3}};
  nest::NestOptions options;
  options.sheet_width = 2000;
  options.sheet_height = 1000;
  options.flip = true;
  options.gap = 5;
  options.margin = 0;
  options.angle_step = 45;
  const auto outcome = nest::NestOrder(rows, options);
  const auto* order = std::get_if<nest::NestedOrder>(&outcome);
  ASSERT_NE(order, nullptr);
  ExpectSoundNesting(rows, options, *order);
}

TEST(OrderNesting, PartLargerThanTheSheetIsNamedWithItsSize) {
  const std::vector<nest::OrderRow> rows = {
      {1, "small", PatternOf(PieceOfSizes(0.5, 300, 500, 160, 200)), 1},
      {2, "large", PatternOf(PieceOfSizes(2, 900, 2000, 1200, 900)), 1}};
  nest::NestOptions options;
  options.sheet_width = 2000;
  options.sheet_height = 1000;
  const auto outcome = nest::NestOrder(rows, options);
  const auto* too_large = std::get_if<nest::PartTooLarge>(&outcome);
  ASSERT_NE(too_large, nullptr);
  EXPECT_EQ(too_large->order_row, 1u);
  EXPECT_EQ(too_large->part, 1);
  EXPECT_NEAR(too_large->width, (*rows[1].parts)[0].width(), 1e-9);
}

TEST(OrderNesting, CancellingReturnsNoPlacement) {
  const std::vector<nest::OrderRow> rows = {
      {1, "a", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300))), 4}};
  nest::NestOptions options;
  options.sheet_width = 2500;
  options.sheet_height = 1250;
  nest::NestingControl control;
  control.cancelled = [] { return true; };
  EXPECT_TRUE(
      std::holds_alternative<nest::NestingCancelled>(nest::NestOrder(rows, options, control)));
}

TEST(OrderNesting, OptionsThatLeaveNoRoomAreRefused) {
  struct Case {
    const char* name;
    double width, height, gap, margin, step, seconds;
  } cases[] = {
      {"margin eats the sheet", 1000, 500, 10, 250, 90, 60},
      {"negative gap", 1000, 500, -1, 10, 90, 60},
      {"negative margin", 1000, 500, 10, -1, 90, 60},
      {"zero angle step", 1000, 500, 10, 10, 0, 60},
      {"no time", 1000, 500, 10, 10, 90, 0},
      {"unbounded time", 1000, 500, 10, 10, 90, 1e9},
  };
  for (const Case& c : cases) {
    nest::NestOptions options{c.width, c.height, c.gap, c.margin, false, c.step, c.seconds};
    EXPECT_TRUE(nest::NestOptionsProblem(options).has_value()) << c.name;
  }
  EXPECT_FALSE(nest::NestOptionsProblem({1000, 500, 10, 10, false, 90, 60}).has_value());
}

}  // namespace
