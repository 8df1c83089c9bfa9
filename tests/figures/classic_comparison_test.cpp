// The classic layout beside the precise one: the same construction at four divisions gives the
// same overall size, the classic rules' refusals are reported, offset pieces are not compared, and
// the window's own classic record is never touched.
#include "classic_comparison.h"

#include <gtest/gtest.h>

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
     {0.5, 300, 500, 160, 200, 0, 0, 4, 4},
     true,
     false,
     1e-6},
    // Automatically divided, the precise pattern moves point 9 by millimetres (5.4 mm for this
    // piece); the classic figures must still be those of the classic report.
    {"AutomaticDivisionsDifferByMillimetres",
     {"0.5", "300", "500", "160", "200"},
     {0.5, 300, 500, 160, 200, 0, 0, 0, 4},
     true,
     false,
     20},
    {"RectangleOutsideTheCircleRejected",
     {"1", "300", "400", "600", "300"},
     {1, 300, 400, 600, 300, 0, 0, 0, 4},
     true,
     true,
     0},
    {"OffsetPieceNotCompared",
     {"1", "300", "400", "160", "200"},
     {1, 300, 400, 160, 200, 50, 0, 0, 4},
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
}

}  // namespace
