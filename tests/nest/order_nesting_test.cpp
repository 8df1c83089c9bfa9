// The nesting of an order checked from the outside: each placed outline is measured afresh from
// the part and the placement (distances between segments, sides of the sheet), not from anything
// the packer reports about itself.
#include "order_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "layout_strategy.h"
#include "pattern_engine.h"
#include "pieces.h"
#include "random_source.h"
#include "smallest_rectangle.h"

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

// The least distance between the outlines, or some distance of at least `enough` when they are
// that far apart.
double OutlineDistance(const std::vector<Point2>& p, const std::vector<Point2>& q, double enough) {
  if (Inside(p.front(), q) || Inside(q.front(), p)) return 0;
  // Outlines whose boxes lie apart are at least that far apart.
  const precise::Bounds a = precise::BoundsOf(p), b = precise::BoundsOf(q);
  const double apart =
      std::max({a.min_x - b.max_x, b.min_x - a.max_x, a.min_y - b.max_y, b.min_y - a.max_y});
  if (apart >= enough) return apart;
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

// Every outline inside the sheet less its margin, and every two on one sheet a gap apart.
void ExpectInsideAndApart(const std::vector<Placed>& placed, double width, double height,
                          double margin, double gap) {
  for (const Placed& p : placed) {
    for (Point2 q : p.outline) {
      EXPECT_GE(q.x, margin - 1e-6);
      EXPECT_GE(q.y, margin - 1e-6);
      EXPECT_LE(q.x, width - margin + 1e-6);
      EXPECT_LE(q.y, height - margin + 1e-6);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[i].sheet != placed[j].sheet) continue;
      EXPECT_GE(OutlineDistance(placed[i].outline, placed[j].outline, gap), gap - 1e-6)
          << "placements " << i << " and " << j;
    }
  }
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
  }
  ExpectInsideAndApart(placed, options.sheet_width, options.sheet_height, options.margin,
                       options.gap);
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
  options.seconds = 2;  // the search may use all of it: these rules hold whenever it stops
  const auto outcome = nest::NestOrder(rows, options);
  const auto* order = std::get_if<nest::NestedOrder>(&outcome);
  ASSERT_NE(order, nullptr);
  ExpectSoundNesting(rows, options, *order);
}

// The true-shape search alone, its layout measured afresh: no-fit polygons reused a quarter turn
// on, sheets emptied into others' holes, pairs head to tail, at steps whose turns come in quarters
// (90°, 30°) and at one whose turns do not (7°).
TEST(TrueShapeSearch, LayoutsKeepGapAndMarginAtEveryStep) {
  const std::vector<std::shared_ptr<const std::vector<precise::PatternPart>>> patterns = {
      PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300, 40, -30))),
      PatternOf(PieceOfSizes(0.5, 100, 150, 160, 120)),
      PatternOf(PieceOfSizes(1, 250, 350, 400, 300))};
  for (const double step : {90.0, 30.0, 7.0}) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    nest::NestingProblem problem;
    for (const auto& parts : patterns) {
      for (const precise::PatternPart& part : *parts) {
        problem.kinds.push_back(part.cut);
        problem.rectangle_turn.push_back(nest::SmallestRectangleOf(part.cut).turn);
        for (int copy = 0; copy < 3; ++copy)
          problem.kind_of_copy.push_back(problem.kinds.size() - 1);
      }
    }
    problem.sheet_width = 1400;
    problem.sheet_height = 800;
    problem.gap = 8;
    problem.margin = 12;
    problem.angle_step_degrees = step;
    const nest::SearchLimits limits{std::chrono::steady_clock::now() + std::chrono::seconds(2),
                                    nullptr, nullptr, 4};
    std::optional<nest::Layout> best;
    std::mutex best_lock;
    nest::TrueShapeSearch(problem, limits, best, best_lock);
    ASSERT_TRUE(best.has_value());
    ASSERT_EQ(best->placements.size(), problem.kind_of_copy.size());
    std::vector<Placed> placed;
    for (std::size_t copy = 0; copy < problem.kind_of_copy.size(); ++copy) {
      const nest::PackPlacement& at = best->placements[copy];
      ASSERT_GE(at.sheet, 0);
      ASSERT_LT(at.sheet, best->sheets);
      Placed& p = placed.emplace_back();
      p.sheet = at.sheet;
      const double c = std::cos(at.angle), s = std::sin(at.angle);
      for (Point2 q : problem.kinds[problem.kind_of_copy[copy]]) {
        p.outline.push_back({c * q.x - s * q.y + at.shift.x, s * q.x + c * q.y + at.shift.y});
      }
    }
    ExpectInsideAndApart(placed, problem.sheet_width, problem.sheet_height, problem.margin,
                         problem.gap);
  }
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
  options.seconds = 2;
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

// The README's order on a sheet narrower than its large parts' first turn: libnest2d left a part
// unplaced (sheet −1) and its area was counted on sheet −1, a crash.
TEST(OrderNesting, PartTheSearchLeftUnplacedCrashedTheCount) {
  const std::vector<nest::OrderRow> rows = {
      {1, "vent-600", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300))), 3},
      {2, "initial", PatternOf(PieceOfSizes(0.5, 300, 500, 160, 200)), 2},
      {3, "offset", PatternOf(InFourParts(PieceOfSizes(1, 250, 350, 400, 300, 40, -30))), 2},
  };
  for (const auto& [width, height] :
       {std::pair{1300.0, 700.0}, {1300.0, 650.0}, {1000.0, 2000.0}}) {
    nest::NestOptions options;
    options.sheet_width = width;
    options.sheet_height = height;
    options.seconds = 1;
    const auto outcome = nest::NestOrder(rows, options);
    const auto* order = std::get_if<nest::NestedOrder>(&outcome);
    ASSERT_NE(order, nullptr) << width << " × " << height;
    ExpectSoundNesting(rows, options, *order);
  }
}

// A part of its own: a rectangle of a × b turned by `turn` in its frame.
std::shared_ptr<const std::vector<precise::PatternPart>> TurnedRectangle(double a, double b,
                                                                         double turn) {
  precise::PatternPart part;
  const double c = std::cos(turn), s = std::sin(turn);
  for (Point2 p : {Point2{0, 0}, Point2{a, 0}, Point2{a, b}, Point2{0, b}}) {
    part.cut.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
  }
  part.outline = part.cut;
  part.cut_area = part.area = a * b;
  part.cut_bounds = precise::BoundsOf(part.cut);
  return std::make_shared<const std::vector<precise::PatternPart>>(
      std::vector<precise::PatternPart>{part});
}

TEST(OrderNesting, PartThatFitsOnlyTurnedIsNestedAtThatTurn) {
  struct Case {
    const char* name;
    double turn;  // of the rectangle in its frame
    double step;  // the angle step
  } cases[] = {
      {"skewed, fits along its smallest rectangle", 0.52, 90},
      {"skewed, the step takes no turn of its frame", 0.52, 360},
      {"skewed the other way", -0.3, 45},
      {"upright, fits a quarter turned", std::numbers::pi / 2, 90},
      {"upright, the step is the quarter of its smallest rectangle", std::numbers::pi / 2, 360},
  };
  for (const Case& c : cases) {
    const std::vector<nest::OrderRow> rows = {{1, "bar", TurnedRectangle(1000, 100, c.turn), 3}};
    nest::NestOptions options;
    // 0.2 mm to spare along and across, one part to a sheet.
    options.sheet_width = 1000 + 2 * options.margin + 0.2;
    options.sheet_height = 100 + 2 * options.margin + 0.2;
    options.angle_step = c.step;
    options.seconds = 1;
    const auto outcome = nest::NestOrder(rows, options);
    const auto* order = std::get_if<nest::NestedOrder>(&outcome);
    ASSERT_NE(order, nullptr) << c.name;
    EXPECT_EQ(order->sheets, 3) << c.name;
    ExpectSoundNesting(rows, options, *order);
  }
}

// A piece of any kind the engine takes, of a size a shop nests: either end round or rectangular,
// offsets, tilts, rounded corners, flat ovals, one to four parts, seam and edge allowances.
precise::PieceInput RandomNestedPiece(RandomSource& random) {
  precise::PieceInput p;
  p.S = random.LogUniform(0.5, 2);
  p.H = random.LogUniform(50, 600);
  p.Dv = random.LogUniform(100, 700);
  p.L1 = random.LogUniform(100, 800);
  p.L2 = random.LogUniform(100, 600);
  if (random.Chance(0.5)) {
    p.offset_x = (random.Unit() - 0.5) * p.L1 / 2;
    p.offset_y = (random.Unit() - 0.5) * p.L2 / 2;
  }
  if (random.Chance(0.2)) {
    p.lower = precise::EndKind::Round;
    p.lower_D = random.LogUniform(100, 700);
  }
  if (random.Chance(0.2)) {
    p.upper = precise::EndKind::Rect;
    p.upper_L1 = random.LogUniform(100, 600);
    p.upper_L2 = random.LogUniform(100, 600);
  }
  if (random.Chance(0.2)) p.corner_radius = random.Unit() * std::min(p.L1, p.L2) / 3;
  if (random.Chance(0.15)) p.flat = random.Unit() * p.Dv;
  if (random.Chance(0.2)) {
    p.tilt_x = (random.Unit() - 0.5) * 30;
    p.tilt_y = (random.Unit() - 0.5) * 30;
  }
  const std::vector<std::vector<std::string>> seams = {
      {"x-"}, {"x+", "x-"}, {"y+", "y-"}, {"x-", "y-", "x+", "y+"}};
  p.seams = seams[random.Below(seams.size())];
  if (random.Chance(0.6)) p.seam_allowance = {random.Unit() * 25, random.Unit() * 10};
  if (random.Chance(0.4)) p.round_allowance = random.Unit() * 15;
  if (random.Chance(0.3)) p.rect_allowance = random.Unit() * 15;
  return p;
}

// Random orders on sheets barely larger than their parts' smallest rectangles,
// with a tenth of a second for the search, so that the quick placer lays most of them: every copy
// on a sheet, apart by the gap and inside the margin, or the part named that fits no sheet.
TEST(OrderNestingRandom, EveryCopyPlacedApartOrTheTooLargePartNamed) {
  const std::uint64_t seed = RandomSource::Seed();
  RandomSource random(seed);
  int nested = 0;
  for (int i = 0; i < 30; ++i) {
    std::vector<nest::OrderRow> rows;
    double longest = 0, widest = 0;  // the largest long and short side of the parts' rectangles
    while (rows.size() < static_cast<std::size_t>(random.Between(1, 4))) {
      try {
        auto parts = PatternOf(RandomNestedPiece(random));
        for (const precise::PatternPart& part : *parts) {
          const nest::SmallestRectangle r = nest::SmallestRectangleOf(part.cut);
          longest = std::max(longest, std::max(r.width, r.height));
          widest = std::max(widest, std::min(r.width, r.height));
        }
        rows.push_back({rows.size() + 1, "r", parts, random.Between(1, 12)});
      } catch (const std::exception&) {
        // A piece the engine refuses is drawn again.
      }
    }
    nest::NestOptions options;
    options.gap = random.Chance(0.2) ? 0 : random.LogUniform(1, 20);
    options.margin = random.Chance(0.2) ? 0 : random.LogUniform(1, 30);
    options.flip = random.Chance(0.3);
    options.angle_step = std::vector<double>{90, 45, 30, 360, 7}[random.Below(5)];
    options.seconds = 0.1;
    // Now and then a sheet a little too small, to be refused.
    const double spare = random.Chance(0.1)   ? -random.LogUniform(0.01, 50)
                         : random.Chance(0.5) ? 0.2
                                              : random.LogUniform(1, 500);
    options.sheet_width = longest + 2 * options.margin + spare;
    options.sheet_height = widest + 2 * options.margin + spare;
    if (random.Chance(0.5)) std::swap(options.sheet_width, options.sheet_height);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", case " << i << ": sheet " << options.sheet_width << " × "
                 << options.sheet_height << ", gap " << options.gap << ", margin " << options.margin
                 << ", step " << options.angle_step);
    const auto outcome = nest::NestOrder(rows, options);
    if (const auto* too_large = std::get_if<nest::PartTooLarge>(&outcome)) {
      // Refused only past what its smallest rectangle needs; the sheet it names takes it.
      const precise::PatternPart& part =
          (*rows[too_large->order_row].parts)[static_cast<std::size_t>(too_large->part - 1)];
      const nest::SmallestRectangle r = nest::SmallestRectangleOf(part.cut);
      const double free_w = options.sheet_width - 2 * options.margin - 0.1;
      const double free_h = options.sheet_height - 2 * options.margin - 0.1;
      EXPECT_FALSE((r.width <= free_w - 1e-6 && r.height <= free_h - 1e-6) ||
                   (r.height <= free_w - 1e-6 && r.width <= free_h - 1e-6));
      nest::NestOptions needed = options;
      needed.sheet_width = too_large->needed_width;
      needed.sheet_height = too_large->needed_height;
      const std::vector<nest::OrderRow> alone = {
          {1, "alone",
           std::make_shared<const std::vector<precise::PatternPart>>(
               std::vector<precise::PatternPart>{part}),
           1}};
      EXPECT_TRUE(std::holds_alternative<nest::NestedOrder>(nest::NestOrder(alone, needed)));
      continue;
    }
    const auto* order = std::get_if<nest::NestedOrder>(&outcome);
    ASSERT_NE(order, nullptr);
    ExpectSoundNesting(rows, options, *order);
    ++nested;
  }
  EXPECT_GT(nested, 20);
}

TEST(SmallestRectangle, NoTurnOfTheHullHasASmallerBox) {
  RandomSource random(RandomSource::Seed());
  for (int i = 0; i < 50; ++i) {
    std::vector<Point2> points;
    const int count = random.Between(3, 40);
    const double stretch = random.LogUniform(1, 20);
    for (int k = 0; k < count; ++k) {
      points.push_back({stretch * (random.Unit() - 0.5) * 100, (random.Unit() - 0.5) * 100});
    }
    const double tilt = random.Unit() * 2 * std::numbers::pi;
    for (Point2& p : points)
      p = {std::cos(tilt) * p.x - std::sin(tilt) * p.y,
           std::sin(tilt) * p.x + std::cos(tilt) * p.y};
    const nest::SmallestRectangle best = nest::SmallestRectangleOf(points);
    // Its turn gives its box.
    std::vector<Point2> turned;
    for (Point2 p : points) {
      turned.push_back({std::cos(best.turn) * p.x - std::sin(best.turn) * p.y,
                        std::sin(best.turn) * p.x + std::cos(best.turn) * p.y});
    }
    const precise::Bounds box = precise::BoundsOf(turned);
    EXPECT_NEAR(box.max_x - box.min_x, best.width, 1e-9);
    EXPECT_NEAR(box.max_y - box.min_y, best.height, 1e-9);
    // No turn in steps of a tenth of a degree does better.
    for (int k = 0; k < 3600; ++k) {
      const double a = k * std::numbers::pi / 1800;
      double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
      for (Point2 p : points) {
        const double x = std::cos(a) * p.x - std::sin(a) * p.y;
        const double y = std::sin(a) * p.x + std::cos(a) * p.y;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
      ASSERT_GE((max_x - min_x) * (max_y - min_y), best.width * best.height * (1 - 1e-12));
    }
  }
}

}  // namespace
