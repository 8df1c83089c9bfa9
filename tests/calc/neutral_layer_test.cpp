// The neutral diameter at every row of the coefficient table and at each bound, and the
// developed sides of the rectangle.
#include "neutral_layer.h"

#include <gtest/gtest.h>

#include "number_text.h"

namespace {

struct DiameterRow {
  const char* name;
  double d;
  double neutral_diameter;
};

TEST(NeutralLayer, DiameterFollowsTheCoefficientTable) {
  // S = 1, so the ratio e is D/2 - 1.
  const DiameterRow rows[] = {
      {"negative ratio takes half the thickness", 1, 0},
      {"ratio 0 takes half the thickness", 2, 1},
      // The double nearest 0.1 lies above the extended bound and takes the linear row.
      {"ratio 0.1, linear row", 2.2, 0.85498},
      {"ratio 0.5, linear row", 3, 1.7541},
      // The extended 0.8 lies below the double nearest 0.8, so that ratio takes the cubic row.
      {"ratio 0.8, cubic row", 3.6, 2.4209376},
      {"ratio 2, cubic row", 6, 4.9056},
      {"ratio 4, cubic row", 10, 8.9356},
      {"ratio 5, logarithm row", 12, 10.952901},
      {"ratio 10, logarithm row", 22, 20.998510},
      {"ratio 11, half the thickness", 24, 23},
  };
  for (const DiameterRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(NeutralDiameter(1, row.d), row.neutral_diameter, 5e-7);
  }
}

TEST(NeutralLayer, ExactRowsComeOutToTheLastDigit) {
  EXPECT_DOUBLE_EQ(NeutralDiameter(1, 3), 1.7541);
  EXPECT_DOUBLE_EQ(NeutralDiameter(1, 6), 4.9056);
  EXPECT_DOUBLE_EQ(NeutralDiameter(1, 10), 8.9356);
  EXPECT_EQ(NeutralDiameter(1, 24), 23);
  EXPECT_EQ(NeutralDiameter(0.5, 500), 499.5);
}

TEST(NeutralLayer, SidesLoseAboutSixTenthsOfTheThickness) {
  ClassicDevelopment development;
  development.S = 0.5;
  development.L1 = 160;
  development.L2 = 200;
  DevelopSides(development);
  EXPECT_EQ(FormatFixed(development.developed_L1, 18, 6, '.'), "159.695051");
  EXPECT_EQ(FormatFixed(development.developed_L2, 18, 6, '.'), "199.695051");
  // Both sides lose the same amount, so L1 <= L2 still holds.
  EXPECT_EQ(FormatFixed(160 - development.developed_L1, 18, 6, '.'),
            FormatFixed(200 - development.developed_L2, 18, 6, '.'));
}

}  // namespace
