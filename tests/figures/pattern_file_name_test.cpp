// The names exports are offered under.
#include "pattern_file_name.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "../precise/pieces.h"
#include "piece_fields.h"

namespace {

struct NameCase {
  const char* name;
  void (*change)(precise::PieceInput&);
  const char* stem;
};

const NameCase kCases[] = {
    {"ConcentricAsTheScriptFile", [](precise::PieceInput&) {}, "500x300x160x200x0.5"},
    {"OffsetsAppended",
     [](precise::PieceInput& p) {
       p = PieceOfSizes(1, 250, 400, 600, 300);
       p.offset_x = 50;
       p.offset_y = -20.25;
     },
     "400x250x600x300x1_X50_Y-20.25"},
    {"FullStopAndThreeDecimals",
     [](precise::PieceInput& p) { p = PieceOfSizes(1.23456, 300, 400.5, 600, 300); },
     "400.5x300x600x300x1.235"},
    {"RoundedAndTilted",
     [](precise::PieceInput& p) {
       p = PieceOfSizes(1, 300, 350, 600, 400);
       p.corner_radius = 50;
       p.tilt_x = 20;
     },
     "350x300x600x400x1_R50_AX20"},
    {"OvalTiltedTowardsY",
     [](precise::PieceInput& p) {
       p.flat = 300;
       p.tilt_y = -12.5;
     },
     "500x300x160x200x0.5_F300_AY-12.5"},
    {"SeamsAndAllowances",
     [](precise::PieceInput& p) {
       p.seams = {"x+y+/x+", "x-"};
       p.seam_allowance = {25, 7};
       p.rect_allowance = 10;
     },
     "500x300x160x200x0.5_Sx+y+.x+,x-_A25-7-10-0"},
    {"ACollarAlone", [](precise::PieceInput& p) { p.round_allowance = 8; },
     "500x300x160x200x0.5_A0-0-0-8"},
    // Sizes taken inside, outside or on the neutral layer are other pieces of the same numbers.
    {"RectangleTakenInside",
     [](precise::PieceInput& p) { p.rect_reference = precise::DimensionReference::Inside; },
     "500x300x160x200x0.5_Linside"},
    {"BothEndsTakenOtherwise",
     [](precise::PieceInput& p) {
       p.rect_reference = precise::DimensionReference::Neutral;
       p.round_reference = precise::DimensionReference::Outside;
       p.seams = {"x-", "x+"};
     },
     "500x300x160x200x0.5_Lneutral_Doutside_Sx-,x+"},
    {"ConeTakenOutsideIgnoresTheRectanglesReference",
     [](precise::PieceInput& p) {
       p.lower = precise::EndKind::Round;
       p.lower_D = 450;
       p.rect_reference = precise::DimensionReference::Inside;
       p.round_reference = precise::DimensionReference::Outside;
     },
     "D450_D500_H300_S0.5_Doutside"},
    // Other ends: each by its kind, the lower first.
    {"Cone",
     [](precise::PieceInput& p) {
       p = PieceOfSizes(1, 250, 200, 160, 200);
       p.lower = precise::EndKind::Round;
       p.lower_D = 450;
     },
     "D450_D200_H250_S1"},
    {"UpsideDownRoundedAndOval",
     [](precise::PieceInput& p) {
       p.offset_x = 10;
       p.lower = precise::EndKind::Round;
       p.upper = precise::EndKind::Rect;
       p.lower_D = 500;
       p.lower_flat = 100;
       p.upper_L1 = 160;
       p.upper_L2 = 200;
       p.upper_corner_radius = 20;
     },
     "D500_160x200_H300_S0.5_X10_Y0_UR20_DF100"},
    // The choices of the bend lines, the divisions and the sheet.
    {"BendsCounted", [](precise::PieceInput& p) { p.bends = 2; }, "500x300x160x200x0.5_B2"},
    {"LargestBendAngleChoosesTheBends",
     [](precise::PieceInput& p) {
       p.bends = 2;
       p.max_bend_angle = 12.5;
     },
     "500x300x160x200x0.5_MB12.5"},
    {"DivisionsAndSheet",
     [](precise::PieceInput& p) {
       p.divisions = 16;
       p.sheet = {{2500, 1250}};
     },
     "500x300x160x200x0.5_N16_SH2500x1250"},
};

// Rows are named by their name alone in the test list.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.name; }

class PatternFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PatternFileNameTest, Stem) {
  precise::PieceInput piece;
  GetParam().change(piece);
  EXPECT_EQ(PatternFileStem(piece), GetParam().stem);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so each row's name
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Pieces, PatternFileNameTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pieces of the same five sizes that are cut differently never share a file name.
TEST(PatternFileName, PiecesOfTheSameSizesAreToldApart) {
  std::set<std::string> stems;
  for (const NameCase& row : kCases) {
    precise::PieceInput piece;
    row.change(piece);
    EXPECT_TRUE(stems.insert(PatternFileStem(piece)).second) << row.name;
  }
}

// A value other than the default for each field, as a batch cell or an option would give it.
const std::map<std::string, std::string> kOtherValues = {
    {"S", "1"},
    {"H", "250"},
    {"Dv", "450"},
    {"L1", "700"},
    {"L2", "350"},
    {"offset_x", "10"},
    {"offset_y", "-10"},
    {"corner_radius", "20"},
    {"flat", "100"},
    {"lower", "round"},
    {"lower_D", "350"},
    {"lower_flat", "50"},
    {"upper", "rect"},
    {"upper_L1", "150"},
    {"upper_L2", "120"},
    {"upper_corner_radius", "10"},
    {"tilt_x", "5"},
    {"tilt_y", "5"},
    {"divisions", "8"},
    {"bends", "2"},
    {"max_bend_angle", "12"},
    {"seams", "x-,x+"},
    {"seam_allowance", "25/7"},
    {"rect_allowance", "10"},
    {"round_allowance", "10"},
    {"sheet", "1250x2500"},
    {"rect_reference", "inside"},
    {"round_reference", "outside"},
    {"material", "copper"},
};

// A batch row without a name is named after its piece: two rows that differ in any one field
// must get two names (found when rows differing only in bends or max_bend_angle shared one).
TEST(PatternFileName, EveryFieldOtherThanItsDefaultChangesTheName) {
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    SCOPED_TRACE(row.name);
    const auto other = kOtherValues.find(row.name);
    ASSERT_NE(other, kOtherValues.end()) << "no other value for this field in the test";
    precise::PieceInput base;
    // A field of an end the default piece does not have is changed on a piece that has it.
    if (!precise::FieldApplies(base, row.field)) base.lower = precise::EndKind::Round;
    if (!precise::FieldApplies(base, row.field)) {
      base = {};
      base.upper = precise::EndKind::Rect;
    }
    ASSERT_TRUE(precise::FieldApplies(base, row.field));
    precise::PieceInput changed = base;
    row.read(changed, other->second, '.');
    EXPECT_NE(PatternFileStem(changed), PatternFileStem(base));
  }
}

}  // namespace
