// The names exports are offered under.
#include "pattern_file_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase {
  const char* name;
  precise::PieceInput piece;
  const char* stem;
};

const NameCase kCases[] = {
    {"ConcentricAsTheScriptFile", {0.5, 300, 500, 160, 200}, "500x300x160x200x0.5"},
    {"OffsetsAppended", {1, 250, 400, 600, 300, 50, -20.25}, "400x250x600x300x1_X50_Y-20.25"},
    {"FullStopAndThreeDecimals", {1.23456, 300, 400.5, 600, 300, 0, 0}, "400.5x300x600x300x1.235"},
    // Other ends: each by its kind, the lower first.
    {"Cone",
     {.S = 1, .H = 250, .Dv = 200, .lower = precise::EndKind::Round, .lower_D = 450},
     "D450_D200_H250_S1"},
    {"UpsideDown",
     {.S = 0.5,
      .H = 300,
      .offset_x = 10,
      .lower = precise::EndKind::Round,
      .upper = precise::EndKind::Rect,
      .lower_D = 500,
      .upper_L1 = 160,
      .upper_L2 = 200},
     "D500_160x200_H300_S0.5_X10_Y0"},
};

// Rows are named by their name alone in the test list.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.name; }

class PatternFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PatternFileNameTest, Stem) { EXPECT_EQ(PatternFileStem(GetParam().piece), GetParam().stem); }

INSTANTIATE_TEST_SUITE_P(Pieces, PatternFileNameTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
