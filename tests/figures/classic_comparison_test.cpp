// The classic layout beside the precise one: the same construction at four divisions gives the
// same overall size, the classic rules' refusals are reported, offset pieces are not compared, and
// the window's own classic record is never touched.
#include "classic_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <numbers>
#include <ostream>

#include "pattern_engine.h"
#include "pattern_figures.h"

namespace {

struct ComparisonCase {
  const char* name;
  EditTexts texts;
  precise::PieceInput piece;
  bool compared;
  bool rejected;
  double tolerance;  // of both differences, when neither is rejected
};

const ComparisonCase kCases[] = {
    // At four divisions the precise construction is the classic one (type 1 here: point 9 and
    // C bound the classic blank, as they bound the outline).
    {"ClassicConstructionAtFourDivisions",
     {"0.5", "300", "500", "160", "200"},
     {.S = 0.5,
      .H = 300,
      .Dv = 500,
      .L1 = 160,
      .L2 = 200,
      .offset_x = 0,
      .offset_y = 0,
      .divisions = 4,
      .bends = 4},
     true,
     false,
     1e-6},
    // Automatically divided, the precise pattern moves point 9 by millimetres (5.4 mm for this
    // piece); the classic figures must still be those of the classic report.
    {"AutomaticDivisionsDifferByMillimetres",
     {"0.5", "300", "500", "160", "200"},
     {.S = 0.5,
      .H = 300,
      .Dv = 500,
      .L1 = 160,
      .L2 = 200,
      .offset_x = 0,
      .offset_y = 0,
      .divisions = 0,
      .bends = 4},
     true,
     false,
     20},
    {"RectangleOutsideTheCircleRejected",
     {"1", "300", "400", "600", "300"},
     {.S = 1,
      .H = 300,
      .Dv = 400,
      .L1 = 600,
      .L2 = 300,
      .offset_x = 0,
      .offset_y = 0,
      .divisions = 0,
      .bends = 4},
     true,
     true,
     0},
    {"OffsetPieceNotCompared",
     {"1", "300", "400", "160", "200"},
     {.S = 1,
      .H = 300,
      .Dv = 400,
      .L1 = 160,
      .L2 = 200,
      .offset_x = 50,
      .offset_y = 0,
      .divisions = 0,
      .bends = 4},
     false,
     false,
     0},
};

// Rows are named by their name alone in the test list.
void PrintTo(const ComparisonCase& row, std::ostream* out) { *out << row.name; }

class ClassicComparisonTest : public testing::TestWithParam<ComparisonCase> {};

TEST_P(ClassicComparisonTest, AgainstThePrecisePattern) {
  const ComparisonCase& row = GetParam();
  const precise::FlatPattern pattern = precise::BuildFlatPattern(row.piece);
  const std::optional<ClassicComparison> comparison = CompareWithClassic(row.texts, '.', pattern);
  ASSERT_EQ(comparison.has_value(), row.compared);
  if (!comparison) return;
  ASSERT_EQ(comparison->rejection.has_value(), row.rejected);
  if (row.rejected) {
    EXPECT_FALSE(comparison->rejection->empty());
    EXPECT_EQ(comparison->rejection->find('\r'), std::string::npos);
    return;
  }
  EXPECT_NEAR(comparison->classic_width, 1174.00, 0.005);  // the classic report's B1
  EXPECT_NEAR(comparison->classic_height, 535.50, 0.005);
  EXPECT_NEAR(comparison->width_difference, comparison->classic_width - pattern.width(), 1e-9);
  EXPECT_NEAR(comparison->height_difference, comparison->classic_height - pattern.height(), 1e-9);
  EXPECT_LE(std::abs(comparison->width_difference), row.tolerance);
  EXPECT_LE(std::abs(comparison->height_difference), row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ClassicComparisonTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PatternFiguresTest, ClassicRefusalIsSaid) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern({1, 300, 400, 600, 300});
  const std::vector<Figure> figures = PatternFigures(
      pattern, true, CompareWithClassic({"1", "300", "400", "600", "300"}, '.', pattern));
  ASSERT_EQ(figures.back().key, "classic");
  EXPECT_EQ(figures.back().value.rfind("не строится: ", 0), 0u) << figures.back().value;
  // The classic L2 is the larger side; here L2 runs along Y and is the smaller one.
  EXPECT_NE(figures.back().value.find("здесь L2 = 300 — сторона вдоль Y"), std::string::npos)
      << figures.back().value;
}

// A rounded rectangle's edge is reported against its neutral perimeter, 2(L1' + L2') − (8 − 2π)·r'
// worked here from the neutral sizes; a sharp one's edge is its perimeter and is not repeated.
TEST(PatternFiguresTest, RoundedRectangleEdgeStandsBesideItsPerimeter) {
  precise::PieceInput rounded{.S = 1, .H = 400, .Dv = 350, .L1 = 600, .L2 = 400};
  rounded.corner_radius = 50;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(rounded);
  const double perimeter = 2 * (pattern.developed_L1() + pattern.developed_L2()) -
                           (8 - 2 * std::numbers::pi) * pattern.neutral_corner_radius();
  const std::vector<Figure> figures = PatternFigures(pattern, true, std::nullopt);
  const auto edge = std::find_if(figures.begin(), figures.end(),
                                 [](const Figure& f) { return f.key == "rect_edge"; });
  ASSERT_NE(edge, figures.end());
  EXPECT_EQ((edge - 1)->key, "round_edge");
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, perimeter, std::chars_format::fixed, 2)
          .ptr;  // not the C locale's mark
  const std::string expected = "периметр " + std::string(digits, end) + " мм";
  EXPECT_NE(edge->value.find(expected), std::string::npos) << edge->value;
  EXPECT_NEAR(pattern.rect_edge_length(), perimeter, precise::kPrecisionTarget);

  const std::vector<Figure> sharp =
      PatternFigures(precise::BuildFlatPattern({1, 300, 400, 600, 300}), true, std::nullopt);
  EXPECT_TRUE(std::none_of(sharp.begin(), sharp.end(),
                           [](const Figure& f) { return f.key == "rect_edge"; }));
}

// Other ends than a rectangle below and a round end above: both ends named by kind with their
// neutral sizes, each developed edge beside the length round its end, no classic layout.
TEST(PatternFiguresTest, EndsOfAnyKindAreNamedWithBothEdges) {
  const struct {
    precise::PieceInput piece;
    const char* neutral;  // the start of the neutral sizes' figure
    const char* lower;    // what the lower edge stands beside
    const char* upper;
  } cases[] = {
      {{.S = 1, .H = 300, .Dv = 200, .lower = precise::EndKind::Round, .lower_D = 401},
       "низ — круг: Dn 400.00 мм; верх — круг: Dn 199.00 мм",
       "π·Dn = 1256.64 мм",
       "π·Dn = 625.18"},
      {{.S = 1,
        .H = 300,
        .L1 = 500,
        .L2 = 400,
        .rect_reference = precise::DimensionReference::Neutral,
        .upper = precise::EndKind::Rect,
        .upper_L1 = 200,
        .upper_L2 = 150},
       "низ — прямоугольник: L1 500.00 мм, L2 400.00 мм; верх — прямоугольник: L1 200.00 мм",
       "периметр 1800.00 мм",
       "периметр 700.00 мм"},
  };
  for (const auto& c : cases) {
    const precise::FlatPattern pattern = precise::BuildFlatPattern(c.piece);
    const std::vector<Figure> figures = PatternFigures(pattern, true, std::nullopt);
    const auto value = [&figures](const char* key) {
      const auto at = std::find_if(figures.begin(), figures.end(),
                                   [key](const Figure& f) { return f.key == key; });
      return at == figures.end() ? std::string("(none)") : at->value;
    };
    EXPECT_TRUE(value("neutral").starts_with(c.neutral)) << value("neutral");
    EXPECT_NE(value("lower_edge").find(c.lower), std::string::npos) << value("lower_edge");
    EXPECT_NE(value("upper_edge").find(c.upper), std::string::npos) << value("upper_edge");
    EXPECT_EQ(value("round_edge"), "(none)");
    EXPECT_EQ(value("rect_edge"), "(none)");
    EXPECT_FALSE(CompareWithClassic({"1", "300", "200", "500", "400"}, '.', pattern).has_value());
  }
}

}  // namespace
