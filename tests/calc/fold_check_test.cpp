// The fold-over check: a development whose choice of intersection point turned an edge back on
// itself is flagged, sound ones are not.
#include "fold_check.h"

#include <gtest/gtest.h>

#include "classic_run.h"
#include "number_text.h"

namespace {

struct FoldRow {
  const char* name;
  EditTexts texts;
  bool folds;
};

TEST(FoldCheck, FlagsOnlyDevelopmentsThatTurnBackOnThemselves) {
  // Texts in the order S, H, Dv, L1, L2.
  const FoldRow rows[] = {
      {"initial inputs, type 1", {"0.5", "300", "500", "160", "200"}, false},
      {"height 100, type 2", {"0.5", "100", "500", "160", "200"}, false},
      {"flat piece, corners near the round section", {"1", "100", "900", "600", "600"}, true},
  };
  for (const FoldRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ClassicResult result = Calculated(row.texts);
    EXPECT_EQ(DevelopmentFoldsOver(result.development), row.folds);
    EXPECT_EQ(result.folds_over, row.folds);
  }
}

TEST(FoldCheck, FlatPieceTakesTheMirrorPointForPointThree) {
  const ClassicDevelopment development =
      Calculated(Texts("1", "100", "900", "600", "600")).development;
  // Point 3 lies above and left of A: the fan at A turns back there.
  EXPECT_EQ(Fixed9_2(development.points[3].x) + "," + Fixed9_2(development.points[3].y),
            "198.33,199.71");
  EXPECT_EQ(Fixed9_2(development.a.x) + "," + Fixed9_2(development.a.y), "299.70,180.12");
  EXPECT_EQ(DevelopmentType(development), 2);
}

}  // namespace
