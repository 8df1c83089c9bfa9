// With four divisions per quarter and no offset the classic construction is this one, so the
// two engines must place the same points.
#include <gtest/gtest.h>

#include <ostream>

#include "classic_run.h"
#include "number_text.h"
#include "pattern_engine.h"

namespace {

struct ClassicCase {
  const char* name;
  EditTexts texts;
};

// The case by its name in the test log, not as a dump of its bytes.
void PrintTo(const ClassicCase& c, std::ostream* os) { *os << c.name; }

class ClassicAgreement : public testing::TestWithParam<ClassicCase> {};

TEST_P(ClassicAgreement, FourDivisionsPlaceTheClassicPoints) {
  const EditTexts& texts = GetParam().texts;
  const ClassicDevelopment classic = Calculated(texts).development;

  precise::PieceInput piece;
  piece.S = static_cast<double>(ParseReal(texts.S, '.'));
  piece.H = static_cast<double>(ParseReal(texts.H, '.'));
  piece.Dv = static_cast<double>(ParseReal(texts.Dv, '.'));
  piece.L1 = static_cast<double>(ParseReal(texts.L1, '.'));
  piece.L2 = static_cast<double>(ParseReal(texts.L2, '.'));
  piece.divisions = 4;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);

  // The classic record holds the right half with x and y swapped in name only: its x runs along
  // the development's width, as here. Outline: 0, arc points 2..9, C, B, A, 1, A1, B1, C1, 19..12.
  const auto& outline = pattern.outline();
  ASSERT_EQ(outline.size(), 4u * 4 + 8);
  constexpr double kTolerance = 1e-6;
  for (std::size_t k = 1; k <= 8; ++k) {
    const PlanePoint& arc_point = classic.points[k + 1];
    EXPECT_NEAR(outline[k].x, arc_point.x, kTolerance) << "arc point " << k + 1;
    EXPECT_NEAR(outline[k].y, arc_point.y, kTolerance) << "arc point " << k + 1;
    // The left half is the mirror image of the right.
    EXPECT_NEAR(outline[outline.size() - k].x, -arc_point.x, kTolerance);
    EXPECT_NEAR(outline[outline.size() - k].y, arc_point.y, kTolerance);
  }
  const struct {
    const char* name;
    double x, y;
  } named[] = {{"1", classic.points[1].x, classic.points[1].y},
               {"A", classic.a.x, classic.a.y},
               {"B", classic.b.x, classic.b.y},
               {"C", classic.c.x, classic.c.y},
               {"A1", -classic.a.x, classic.a.y},
               {"B1", -classic.b.x, classic.b.y},
               {"C1", -classic.c.x, classic.c.y}};
  for (const auto& point : named) {
    EXPECT_NEAR(pattern.named_point(point.name)->x, point.x, kTolerance) << point.name;
    EXPECT_NEAR(pattern.named_point(point.name)->y, point.y, kTolerance) << point.name;
  }
  // Both engines develop the sides with the same rule, to the last bit.
  EXPECT_EQ(pattern.developed_L1(), classic.developed_L1);
  EXPECT_EQ(pattern.developed_L2(), classic.developed_L2);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ClassicAgreement,
    testing::Values(ClassicCase{"Initial", {"0.5", "300", "500", "160", "200"}},
                    ClassicCase{"SecondType", {"0.5", "100", "500", "160", "200"}},
                    ClassicCase{"Thick", {"3", "450", "800", "300", "500"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
