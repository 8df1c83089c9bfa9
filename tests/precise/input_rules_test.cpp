// The input rules of the precise mode, pieces without a pattern, and the detection of a pattern
// that folds over.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "circle_meeting.h"
#include "number_text.h"
#include "outline_crossings.h"
#include "pattern_engine.h"
#include "piece_fields.h"
#include "piece_reading.h"

namespace {

using precise::PieceField;
using precise::PieceInput;

struct RuleCase {
  const char* name;
  void (*change)(PieceInput&);
  PieceField field;
};

// The case by its name in the test log, not as a dump of its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class InputRules : public testing::TestWithParam<RuleCase> {};

TEST_P(InputRules, BrokenRuleNamesItsField) {
  PieceInput piece;
  GetParam().change(piece);
  try {
    precise::BuildFlatPattern(piece);
    FAIL() << "accepted";
  } catch (const precise::PieceInputError& error) {
    EXPECT_EQ(error.field(), GetParam().field) << error.what();
    EXPECT_EQ(std::string(error.what()).rfind(precise::PieceFieldName(GetParam().field), 0), 0u)
        << error.what();
  }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, InputRules,
    testing::Values(
        RuleCase{"ThinSheet", [](PieceInput& p) { p.S = 0.09; }, PieceField::S},
        RuleCase{"NanThickness", [](PieceInput& p) { p.S = std::nan(""); }, PieceField::S},
        RuleCase{"LowPiece", [](PieceInput& p) { p.H = 0.99; }, PieceField::H},
        RuleCase{"SmallRound", [](PieceInput& p) { p.Dv = 1.09; }, PieceField::Dv},
        RuleCase{"ShortL1", [](PieceInput& p) { p.L1 = 4.99; }, PieceField::L1},
        RuleCase{"ShortL2", [](PieceInput& p) { p.L2 = -200; }, PieceField::L2},
        RuleCase{"InfiniteOffset", [](PieceInput& p) { p.offset_x = kInfinity; },
                 PieceField::OffsetX},
        RuleCase{"NanOffset", [](PieceInput& p) { p.offset_y = std::nan(""); },
                 PieceField::OffsetY},
        RuleCase{"NoBends", [](PieceInput& p) { p.bends = 0; }, PieceField::Bends},
        RuleCase{"TooManyBends", [](PieceInput& p) { p.bends = 65; }, PieceField::Bends},
        RuleCase{"TooManyDivisions", [](PieceInput& p) { p.divisions = 4100; },
                 PieceField::Divisions},
        RuleCase{"DivisionsNotMultipleOfBends", [](PieceInput& p) { p.divisions = 6; },
                 PieceField::Divisions},
        RuleCase{"NegativeDivisions", [](PieceInput& p) { p.divisions = -4; },
                 PieceField::Divisions},
        // Sizes taken otherwise than by the classic rules must leave room inside the sheet.
        RuleCase{"OutsideSideEatenByThickness",
                 [](PieceInput& p) {
                   p.rect_reference = precise::DimensionReference::Outside;
                   p.L1 = 1;  // 2·S
                 },
                 PieceField::L1},
        RuleCase{"InsideSideZero",
                 [](PieceInput& p) {
                   p.rect_reference = precise::DimensionReference::Inside;
                   p.L2 = 0;
                 },
                 PieceField::L2},
        RuleCase{"NeutralSideWithinTheLayersDepth",
                 [](PieceInput& p) {
                   p.rect_reference = precise::DimensionReference::Neutral;
                   p.L2 = 0.3;  // under 2·k·S = 0.327
                 },
                 PieceField::L2},
        RuleCase{"OutsideRoundEatenByThickness",
                 [](PieceInput& p) {
                   p.round_reference = precise::DimensionReference::Outside;
                   p.Dv = 0.9;
                 },
                 PieceField::Dv},
        RuleCase{"InsideRoundNegative",
                 [](PieceInput& p) {
                   p.round_reference = precise::DimensionReference::Inside;
                   p.Dv = -3;
                 },
                 PieceField::Dv},
        RuleCase{"NeutralRoundNoWiderThanTheSheet",
                 [](PieceInput& p) {
                   p.round_reference = precise::DimensionReference::Neutral;
                   p.Dv = 0.5;  // S
                 },
                 PieceField::Dv},
        RuleCase{"NegativeCornerRadius", [](PieceInput& p) { p.corner_radius = -1; },
                 PieceField::CornerRadius},
        RuleCase{"CornerRadiusOverHalfTheShorterSide",
                 [](PieceInput& p) { p.corner_radius = 80.001; },  // L1 160
                 PieceField::CornerRadius},
        RuleCase{"OutsideCornerInsideTheThickness",
                 [](PieceInput& p) {
                   p.rect_reference = precise::DimensionReference::Outside;
                   p.corner_radius = 0.4;  // under S = 0.5
                 },
                 PieceField::CornerRadius},
        RuleCase{"NeutralCornerWithinTheLayersDepth",
                 [](PieceInput& p) {
                   p.rect_reference = precise::DimensionReference::Neutral;
                   p.corner_radius = 0.16;  // under k·S = 0.164
                 },
                 PieceField::CornerRadius},
        RuleCase{"NegativeFlat", [](PieceInput& p) { p.flat = -0.01; }, PieceField::Flat},
        RuleCase{"TiltOfSixtyDegrees", [](PieceInput& p) { p.tilt_x = 60; }, PieceField::TiltX},
        RuleCase{"SteepTiltTheOtherWay", [](PieceInput& p) { p.tilt_y = -75; }, PieceField::TiltY},
        // 45° over H 50: the round end dips below the rectangle's plane.
        RuleCase{"PlanesMeetAcrossTheRoundEnd",
                 [](PieceInput& p) {
                   p.H = 50;
                   p.tilt_x = 45;
                 },
                 PieceField::TiltX},
        // A small round end far off: its plane's line in z = 0 runs through the rectangle.
        RuleCase{"PlanesMeetAcrossTheRectangle",
                 [](PieceInput& p) {
                   p.Dv = 20;
                   p.H = 40;
                   p.offset_y = -100;
                   p.tilt_y = 50;
                 },
                 PieceField::TiltY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputRules, LimitsThemselvesAreAccepted) {
  PieceInput piece;
  piece.S = 0.1;
  piece.H = 0.2;
  piece.Dv = 0.22;  // as typed: 2.2·0.1 rounds above it
  piece.L1 = 1;
  piece.L2 = 1;
  piece.bends = 1;
  piece.divisions = 4096;
  EXPECT_NO_THROW(precise::BuildFlatPattern(piece));
  piece.bends = 64;
  piece.divisions = 64;
  EXPECT_NO_THROW(precise::BuildFlatPattern(piece));
}

TEST(InputRules, RoundedFlatAndTiltedLimitsThemselvesAreAccepted) {
  PieceInput piece;
  piece.corner_radius = 80;  // half of L1
  piece.flat = 100;
  piece.tilt_x = -59.99;
  EXPECT_NO_THROW(precise::ValidatePiece(piece, '.'));
  piece.rect_reference = precise::DimensionReference::Outside;
  piece.corner_radius = 0.5;  // S: a sharp inner corner
  piece.tilt_x = 0;
  piece.tilt_y = 30;
  EXPECT_NO_THROW(precise::ValidatePiece(piece, '.'));
  piece.seam_allowance = {1000, 0};
  piece.rect_allowance = 1000;
  piece.round_allowance = 1000;
  piece.sheet = std::array<double, 2>{50000, 50000};
  EXPECT_NO_THROW(precise::ValidatePiece(piece, '.'));
}

TEST(InputRules, EveryBrokenRuleIsListedWithItsField) {
  PieceInput piece;
  piece.H = 0.5;                // under 2·S
  piece.corner_radius = -1;     // negative
  piece.rect_allowance = 2000;  // over a metre
  std::vector<PieceField> fields;
  for (const precise::PieceInputError& problem : precise::PieceProblems(piece, '.')) {
    fields.push_back(problem.field());
  }
  EXPECT_EQ(fields, (std::vector<PieceField>{PieceField::H, PieceField::CornerRadius,
                                             PieceField::RectAllowance}));
  // A piece whose other fields break a rule is not judged by its tilts' planes: its ends may be
  // no curves at all.
  piece = PieceInput{};
  piece.S = 0.05;
  piece.H = 50;
  piece.tilt_x = 45;  // across the round end, were the rest right
  fields.clear();
  for (const precise::PieceInputError& problem : precise::PieceProblems(piece, '.')) {
    fields.push_back(problem.field());
  }
  EXPECT_EQ(fields, std::vector<PieceField>{PieceField::S});
}

// A field of an end the piece does not have is neither read nor checked, so whatever it holds
// cannot spare the tilts their rule: a round end below with a corner radius left from a rectangle.
TEST(InputRules, PlanesMeetingAcrossAnEndAreRefusedWhateverAFieldOfAnotherEndHolds) {
  PieceInput piece;
  piece.lower = precise::EndKind::Round;
  piece.lower_D = 400;
  piece.H = 50;
  piece.tilt_x = 45;           // the round end above dips below the lower end's plane
  piece.corner_radius = 5000;  // beyond half of L1, but the piece has no rectangle
  std::vector<PieceField> fields;
  for (const precise::PieceInputError& problem : precise::PieceProblems(piece, '.')) {
    fields.push_back(problem.field());
  }
  // Both tilts share the rule; nothing else is broken.
  EXPECT_EQ(fields, (std::vector<PieceField>{PieceField::TiltX, PieceField::TiltY}));
}

TEST(InputRules, SizesTakenOtherwiseAreFreeOfTheClassicLimits) {
  // 10·S and 2.2·S belong to the classic rules; an inside size needs only to be above zero.
  PieceInput piece;
  piece.rect_reference = piece.round_reference = precise::DimensionReference::Inside;
  piece.L1 = 3;
  piece.Dv = 0.5;
  EXPECT_NO_THROW(precise::BuildFlatPattern(piece));
}

TEST(InputRules, AReferenceNameOutsideTheFourIsRefusedNamingTheField) {
  for (const PieceField field : {PieceField::RectReference, PieceField::RoundReference}) {
    for (const char* text : {"inner", "", "Outside"}) {
      PieceInput piece;
      try {
        precise::ReadPieceField(piece, field, text, '.');
        ADD_FAILURE() << "accepted " << text;
      } catch (const precise::PieceInputError& error) {
        EXPECT_EQ(error.field(), field);
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(precise::PieceFieldName(field) + std::string(": «") + text, 0), 0u)
            << message;
        EXPECT_NE(message.find("inside, outside, neutral"), std::string::npos) << message;
      }
    }
  }
  PieceInput piece;
  precise::ReadPieceField(piece, PieceField::RoundReference, " neutral ", '.');
  EXPECT_EQ(piece.round_reference, precise::DimensionReference::Neutral);
}

TEST(InputRules, TextIsReadAsTheProgramsNumbers) {
  EXPECT_EQ(precise::ParsePieceLength(PieceField::H, " 1e2 ", '.'), 100);
  EXPECT_EQ(precise::ParsePieceCount(PieceField::Divisions, "64"), 64);
  const struct {
    PieceField field;
    const char* text;
    bool count;
  } rejected[] = {{PieceField::S, "abc", false},
                  {PieceField::S, "1,5", false},
                  {PieceField::Dv, "1e400", false},
                  {PieceField::L1, "", false},
                  {PieceField::Divisions, "6.0", true},
                  {PieceField::Bends, "-4", true},
                  {PieceField::Divisions, "99999999999", true}};
  for (const auto& r : rejected) {
    try {
      if (r.count) {
        precise::ParsePieceCount(r.field, r.text);
      } else {
        precise::ParsePieceLength(r.field, r.text, '.');
      }
      ADD_FAILURE() << "accepted " << r.text;
    } catch (const precise::PieceInputError& error) {
      EXPECT_EQ(error.field(), r.field) << r.text;
      EXPECT_NE(std::string(error.what()).find(r.text), std::string::npos) << error.what();
    }
  }
}

// The decimal mark given (a batch file's) holds for the numbers read and the limits in the
// messages, for that call only.
TEST(InputRules, TheDecimalMarkGivenHoldsForNumbersAndMessages) {
  EXPECT_EQ(precise::ParsePieceLength(PieceField::S, "1,5", ','), 1.5);
  EXPECT_THROW(precise::ParsePieceLength(PieceField::S, "1.5", ','), precise::PieceInputError);
  EXPECT_EQ(precise::ParsePieceLength(PieceField::S, "1.5", '.'), 1.5);
  PieceInput piece;
  piece.H = 1.1;
  piece.S = 0.55;
  piece.Dv = 1.2;
  for (const auto& [mark, limit] : {std::pair{',', "1,21"}, std::pair{'.', "1.21"}}) {
    try {
      precise::ValidatePiece(piece, mark);
      ADD_FAILURE() << "a diameter under 2.2·S was accepted";
    } catch (const precise::PieceInputError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("Dv: диаметр круглого сечения должен быть не менее 2.2·S = ") + limit +
                    " мм");
    }
  }
}

TEST(NoPattern, CirclesThatDoNotMeetAreAnErrorNotANan) {
  bool touching = false;
  // Centres 10 apart, radii 3 and 4: the circles never meet.
  EXPECT_THROW(precise::MeetingPointLeftOf({0, 0}, 3, {10, 0}, 4, touching),
               precise::NoPatternError);
  EXPECT_THROW(precise::MeetingPointLeftOf({1, 1}, 3, {1, 1}, 3, touching),
               precise::NoPatternError);
  // A 3-4-5 triangle: the meeting point left of the line from (0,0) to (5,0).
  const precise::Point2 p = precise::MeetingPointLeftOf({0, 0}, 3, {5, 0}, 4, touching);
  EXPECT_NEAR(p.x, 1.8, 1e-12);
  EXPECT_NEAR(p.y, 2.4, 1e-12);
  EXPECT_FALSE(touching);
  // Circles touching from outside meet in one point, flagged as flat.
  const precise::Point2 q = precise::MeetingPointLeftOf({0, 0}, 2, {5, 0}, 3, touching);
  EXPECT_NEAR(q.x, 2, 1e-12);
  EXPECT_EQ(q.y, 0);
  EXPECT_TRUE(touching);
}

TEST(InputRules, PiecesBeyondTheLimitsAreRefusedByTheirField) {
  // Far beyond any shop's work (a petametre, or near a double's limit, where the lengths would
  // overflow in the construction): the first field past its limit is named.
  for (double size : {1e6, 1e15, 1e300}) {
    PieceInput piece;
    piece.H = piece.Dv = piece.L1 = piece.L2 = size;
    try {
      precise::BuildFlatPattern(piece);
      ADD_FAILURE() << size << " was developed";
    } catch (const precise::PieceInputError& error) {
      EXPECT_EQ(error.field(), precise::PieceField::H) << size;
      EXPECT_EQ(error.reason(), "высота перехода должна быть не более 50000 мм");
    }
  }
}

TEST(Folds, PieceWhoseHalvesOverlapIsFlaggedWhereItFolds) {
  PieceInput piece;
  piece.H = 5;
  piece.Dv = 26;
  piece.L1 = 140;
  piece.L2 = 400;
  piece.offset_x = 260;
  piece.offset_y = -4000;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  EXPECT_TRUE(pattern.folds_over());
  ASSERT_FALSE(pattern.fold_marks().empty());
  // Each mark lies on the outline's bounds or inside them.
  for (const precise::Point2& mark : pattern.fold_marks()) {
    EXPECT_GE(mark.x, pattern.bounds().min_x);
    EXPECT_LE(mark.x, pattern.bounds().max_x);
  }
  piece.offset_y = 0;
  EXPECT_FALSE(precise::BuildFlatPattern(piece).folds_over());
}

TEST(Folds, OutlineCrossingsAreFound) {
  // A bow tie crosses itself once, at (1, 1); a square and a star-free hexagon do not.
  const auto bowTie = precise::OutlineCrossings({{0, 0}, {2, 0}, {0, 2}, {2, 2}});
  ASSERT_EQ(bowTie.size(), 1u);
  EXPECT_NEAR(bowTie[0].x, 1, 1e-12);
  EXPECT_NEAR(bowTie[0].y, 1, 1e-12);
  EXPECT_TRUE(precise::OutlineCrossings({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).empty());
  // A spiral whose last edge runs back across its first: the shape of a development whose two
  // halves overlap at the seam.
  EXPECT_FALSE(
      precise::OutlineCrossings({{0, 0}, {10, 0}, {10, 10}, {-10, 10}, {-10, -5}, {5, -5}, {5, 3}})
          .empty());
  // Edges that only touch count as a fold too: the seam edges meeting.
  EXPECT_FALSE(precise::OutlineCrossings({{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}).empty());
}

}  // namespace
