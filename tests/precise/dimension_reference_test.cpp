// Sizes taken inside, outside or on the neutral layer: each piece develops exactly as the neutral
// piece whose sizes follow from the documented rule worked by hand (the neutral layer k·S from the
// inner surface, k from the classic table), and the classic rules stay the classic mode's own.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "end_curves.h"
#include "neutral_layer.h"
#include "pattern_engine.h"
#include "pattern_text.h"
#include "pieces.h"
#include "unrolling.h"

namespace {

using precise::DimensionReference;
using precise::PieceInput;

// The classic table's k at its smallest ratio, 0.1 (the rectangle's sharp corners).
constexpr double kSharp = 0.1239 * 0.1 + 0.3151;  // 0.32749

struct ReferenceCase {
  const char* name;
  PieceInput typed;
  // The neutral sizes by hand: diameter, then the two sides.
  double Dn, L1, L2;
};

PieceInput Typed(double S, double Dv, double L1, double L2, DimensionReference rect,
                 DimensionReference round, double offset_x = 0) {
  PieceInput p = PieceOfSizes(S, 300, Dv, L1, L2, offset_x);
  p.rect_reference = rect;
  p.round_reference = round;
  p.divisions = 32;
  return p;
}

constexpr auto kInside = DimensionReference::Inside;
constexpr auto kOutside = DimensionReference::Outside;
constexpr auto kNeutral = DimensionReference::Neutral;
constexpr auto kClassic = DimensionReference::Classic;

const ReferenceCase kCases[] = {
    // Ø350 over 2 mm: the bend's ratio is far above 10, so k = 0.5 and the neutral circle is the
    // middle of the sheet.
    {"InsideBothEnds", Typed(2, 350, 600, 400, kInside, kInside), 352, 600 + 4 * kSharp,
     400 + 4 * kSharp},
    {"OutsideBothEnds", Typed(2, 350, 600, 400, kOutside, kOutside), 348, 596 + 4 * kSharp,
     396 + 4 * kSharp},
    {"NeutralBothEnds", Typed(1, 200, 500, 250, kNeutral, kNeutral), 200, 500, 250},
    // Inner radius 6 over 2 mm: ratio 3, the cubic row of the table.
    {"InsideTightRoundCubicRow", Typed(2, 12, 60, 40, kOutside, kInside),
     12 + 4 * (0.0024 * 27 - 0.025 * 9 + 0.0903 * 3 + 0.353), 56 + 4 * kSharp, 36 + 4 * kSharp},
    // Inner radius 12 over 2 mm: ratio 6, the logarithmic row.
    {"InsideRoundLogarithmicRow", Typed(2, 24, 80, 80, kNeutral, kInside),
     24 + 4 * (0.0329 * std::log(6.0) + 0.4235), 80, 80},
    // Outside Ø3 over 1 mm: inner radius 0.5, ratio 0.5, the linear row.
    {"OutsideRoundLinearRow", Typed(1, 3, 50, 30, kInside, kOutside),
     2 * (0.5 + (0.1239 * 0.5 + 0.3151)), 50 + 2 * kSharp, 30 + 2 * kSharp},
    {"MixedWithOffset", Typed(1.5, 400, 300, 200, kInside, kNeutral, 80), 400, 300 + 3 * kSharp,
     200 + 3 * kSharp},
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }

class ReferencePieces : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferencePieces, DevelopLikeTheNeutralPieceWorkedByHand) {
  const ReferenceCase& c = GetParam();
  PieceInput neutral = c.typed;
  neutral.rect_reference = neutral.round_reference = kNeutral;
  neutral.Dv = c.Dn;
  neutral.L1 = c.L1;
  neutral.L2 = c.L2;

  const precise::FlatPattern typed = precise::BuildFlatPattern(c.typed);
  const precise::FlatPattern expected = precise::BuildFlatPattern(neutral);
  EXPECT_NEAR(typed.neutral_diameter(), c.Dn, 1e-9);
  EXPECT_NEAR(typed.developed_L1(), c.L1, 1e-9);
  EXPECT_NEAR(typed.developed_L2(), c.L2, 1e-9);
  ASSERT_EQ(typed.outline().size(), expected.outline().size());
  for (std::size_t i = 0; i < typed.outline().size(); ++i) {
    EXPECT_NEAR(typed.outline()[i].x, expected.outline()[i].x, 1e-6) << i;
    EXPECT_NEAR(typed.outline()[i].y, expected.outline()[i].y, 1e-6) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReferencePieces, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rounded corner is a bend of its own: the inner radius ri, k from the table at ri / S, and the
// neutral rectangle the inner one moved k·S out (sides + 2·k·S, radius + k·S).
struct CornerCase {
  const char* name;
  DimensionReference reference;
  double S, L1, L2, r;
  double L1n, L2n, rn;  // by hand
};

void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.name; }

// k at ratio 1.5 (the cubic row) and the sharp corner's shift over 2 mm.
constexpr double kCubic15 = 0.0024 * 3.375 - 0.025 * 2.25 + 0.0903 * 1.5 + 0.353;

const CornerCase kCorners[] = {
    // 50 mm over 2 mm: the ratio is above 10, k = 0.5.
    {"InsideWideCorner", kInside, 2, 600, 400, 50, 602, 402, 51},
    {"OutsideWideCorner", kOutside, 2, 600, 400, 50, 598, 398, 49},
    {"ClassicRoundedIsOutside", kClassic, 2, 600, 400, 50, 598, 398, 49},
    {"InsideTightCornerCubicRow", kInside, 2, 100, 80, 3, 100 + 4 * kCubic15, 80 + 4 * kCubic15,
     3 + 2 * kCubic15},
    // Outside radius S: a sharp inner corner, the table's smallest ratio.
    {"OutsideRadiusOfTheThickness", kOutside, 2, 100, 80, 2, 96 + 4 * kSharp, 76 + 4 * kSharp,
     2 * kSharp},
    {"NeutralAsTyped", kNeutral, 2, 100, 80, 7, 100, 80, 7},
};

class RoundedCorners : public testing::TestWithParam<CornerCase> {};

TEST_P(RoundedCorners, NeutralRectangleIsTheInnerOneMovedOut) {
  const CornerCase& c = GetParam();
  PieceInput piece = Typed(c.S, 350, c.L1, c.L2, c.reference, kClassic);
  piece.corner_radius = c.r;
  const precise::NeutralPiece neutral = precise::NeutralPieceOf(piece);
  EXPECT_NEAR(neutral.L1, c.L1n, 1e-9);
  EXPECT_NEAR(neutral.L2, c.L2n, 1e-9);
  EXPECT_NEAR(neutral.r, c.rn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundedCorners, testing::ValuesIn(kCorners),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundedCorners, SharpCornersKeepEachReferencesSides) {
  for (const DimensionReference reference : {kClassic, kInside, kOutside, kNeutral}) {
    const PieceInput piece = Typed(2, 350, 600, 400, reference, kClassic);
    const precise::NeutralPiece neutral = precise::NeutralPieceOf(piece);
    EXPECT_EQ(neutral.L1, precise::NeutralSideOf(reference, 2, 600));
    EXPECT_EQ(neutral.r, 0);
  }
}

TEST(FlatOval, TheStraightIsTheSameOnEverySurface) {
  for (const DimensionReference reference : {kClassic, kInside, kOutside, kNeutral}) {
    PieceInput piece = Typed(1, 200, 500, 250, kClassic, reference);
    piece.flat = 300;
    const precise::NeutralPiece neutral = precise::NeutralPieceOf(piece);
    EXPECT_EQ(neutral.F, 300);
    EXPECT_EQ(neutral.Dn, precise::NeutralDiameterOf(reference, 1, 200));
  }
}

// The sizes a sketch of the piece draws are the typed ones, whatever reference later takes them to
// the neutral layer; each size distinct, so a size carried into another's place shows.
TEST(TypedEndSizes, AreTheSizesAsTypedUnderEveryReferenceAndKind) {
  const DimensionReference references[] = {kClassic, kInside, kOutside, kNeutral};
  for (const DimensionReference rect : references) {
    for (const DimensionReference round : references) {
      for (const precise::EndKind lower : {precise::EndKind::Rect, precise::EndKind::Round}) {
        for (const precise::EndKind upper : {precise::EndKind::Round, precise::EndKind::Rect}) {
          PieceInput piece = Typed(2, 350, 600, 400, rect, round, 80);
          piece.offset_y = -40;
          piece.H = 310;
          piece.corner_radius = 50;
          piece.flat = 120;
          piece.tilt_x = 12;
          piece.tilt_y = -7;
          piece.lower = lower;
          piece.upper = upper;
          piece.lower_D = 250;
          piece.lower_flat = 90;
          piece.upper_L1 = 300;
          piece.upper_L2 = 150;
          piece.upper_corner_radius = 20;
          const precise::EndSizes sizes = precise::TypedEndSizesOf(piece);
          SCOPED_TRACE(std::string(precise::ReferenceNameOf(rect)) + " " +
                       precise::ReferenceNameOf(round) + " " + std::to_string(int(lower)) +
                       std::to_string(int(upper)));
          EXPECT_EQ(sizes.L1, 600);
          EXPECT_EQ(sizes.L2, 400);
          EXPECT_EQ(sizes.r, 50);
          EXPECT_EQ(sizes.D, 350);
          EXPECT_EQ(sizes.F, 120);
          EXPECT_EQ(sizes.offset_x, 80);
          EXPECT_EQ(sizes.offset_y, -40);
          EXPECT_EQ(sizes.H, 310);
          EXPECT_EQ(sizes.tilt_x, 12);
          EXPECT_EQ(sizes.tilt_y, -7);
          EXPECT_EQ(sizes.lower_round, lower == precise::EndKind::Round);
          EXPECT_EQ(sizes.upper_rect, upper == precise::EndKind::Rect);
          // Each end's own sizes, where that kind of end is chosen.
          if (sizes.lower_round) {
            EXPECT_EQ(sizes.lower_D, 250);
            EXPECT_EQ(sizes.lower_F, 90);
          }
          if (sizes.upper_rect) {
            EXPECT_EQ(sizes.upper_L1, 300);
            EXPECT_EQ(sizes.upper_L2, 150);
            EXPECT_EQ(sizes.upper_r, 20);
          }
        }
      }
    }
  }
}

TEST(ClassicReference, IsTheDefaultAndTheClassicRulesToTheLastBit) {
  const PieceInput piece;
  ASSERT_EQ(piece.rect_reference, kClassic);
  ASSERT_EQ(piece.round_reference, kClassic);
  const precise::NeutralPiece neutral = precise::NeutralPieceOf(piece);
  EXPECT_EQ(neutral.Dn, NeutralDiameter(piece.S, piece.Dv));
  EXPECT_EQ(neutral.L1, DevelopedSideLength(piece.L1, piece.S));
  EXPECT_EQ(neutral.L2, DevelopedSideLength(piece.L2, piece.S));
  // The classic side allowance is not the sharp-corner rule: the two must not be confused.
  PieceInput inside = piece;
  inside.rect_reference = kInside;
  EXPECT_NE(precise::NeutralPieceOf(inside).L1, neutral.L1);
}

TEST(ClassicReference, OutsideRoundIsTheClassicNeutralDiameter) {
  // The classic mode takes Dv over the outside, so the two rules agree on the round end.
  for (const double dv : {3.0, 12.0, 24.0, 500.0}) {
    EXPECT_EQ(precise::NeutralDiameterOf(kOutside, 1, dv), NeutralDiameter(1, dv)) << dv;
  }
}

TEST(SharpBend, TakesTheTablesSmallestRatio) {
  EXPECT_NEAR(SharpBendNeutralLayerFactor(), kSharp, 1e-15);
  // Below the table's smallest ratio the classic factor is 0.5; the sharp corner must not take it.
  EXPECT_EQ(NeutralLayerFactor(0.0, 1), 0.5);
}

TEST(ReferenceNames, TheExportsCaptionSaysHowTheSizesWereTaken) {
  PieceInput piece;
  EXPECT_EQ(PieceCaption(piece), "S 0.5  H 300  Dv 500  L1 160  L2 200");
  piece.rect_reference = kInside;
  EXPECT_EQ(PieceCaption(piece), "S 0.5  H 300  Dv 500  L1 160  L2 200  L inside  Dv classic");
  piece.rect_reference = kClassic;
  piece.corner_radius = 20;
  piece.flat = 100;
  piece.tilt_x = 15;
  EXPECT_EQ(PieceCaption(piece),
            "S 0.5  H 300  Dv 500  L1 160  L2 200  r 20  F 100  наклон 15°/0°");
}

// Found when a piece between round ends carried «L classic».
TEST(ReferenceNames, TheCaptionNamesOnlyTheReferencesOfTheEndsThePieceHas) {
  PieceInput cone;
  cone.lower = precise::EndKind::Round;
  cone.lower_D = 450;
  cone.round_reference = precise::DimensionReference::Outside;
  EXPECT_EQ(PieceCaption(cone), "S 0.5  H 300  низ D 450  верх D 500  D outside");
  cone.round_reference = kClassic;
  cone.rect_reference = kInside;  // no rectangle for it to take
  EXPECT_EQ(PieceCaption(cone), "S 0.5  H 300  низ D 450  верх D 500");
  PieceInput rectangles;
  rectangles.upper = precise::EndKind::Rect;
  rectangles.rect_reference = kInside;
  rectangles.round_reference = precise::DimensionReference::Outside;
  EXPECT_EQ(PieceCaption(rectangles),
            "S 0.5  H 300  низ прямоугольник 160x200  верх прямоугольник 160x200  L inside");
}

TEST(ReferenceNames, OnlyTheFourNamesAreRead) {
  for (const char* name : {"classic", "inside", "outside", "neutral"}) {
    const auto reference = precise::ReferenceNamed(name);
    ASSERT_TRUE(reference) << name;
    EXPECT_STREQ(precise::ReferenceNameOf(*reference), name);
  }
  for (const char* name : {"", "inner", "Inside", "outside "}) {
    EXPECT_FALSE(precise::ReferenceNamed(name)) << name;
  }
}

}  // namespace
