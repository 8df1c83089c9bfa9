// The intersection of two circles: the choice between the two candidates, the shift of a centre
// on the same vertical, and circles that do not meet.
#include "circle_intersection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expect_fault.h"
#include "float_fault.h"

namespace {

struct IntersectionRow {
  const char* name;
  double x2, y2;
  double x, y;
  double tolerance;
};

TEST(IntersectCircles, ChoosesTheCandidateByTheSecondCentre) {
  // First circle round the origin, both radii 5.
  const IntersectionRow rows[] = {
      {"centre between the candidates takes the upper", 7, 1, 3, 4, 0},
      {"centre above both takes the larger x", 1, 7, 4, 3, 0},
      {"centre below both takes the smaller x", 1, -7, -3, -4, 0},
      {"touching circles", 8, 6, 4, 3, 0},
      {"centres on one vertical: shifted, right-hand point", 0, 8, 3.00005, 3.99996, 5e-6},
  };
  for (const IntersectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    double x = -1;
    double y = -1;
    IntersectCircles(0, 0, 5, row.x2, row.y2, 5, x, y);
    EXPECT_NEAR(x, row.x, row.tolerance);
    EXPECT_NEAR(y, row.y, row.tolerance);
  }
}

void ExpectNoPoint(double x1, double y1, double r1, double x2, double y2, double r2,
                   const char* text) {
  double x = -1;
  double y = -1;
  ExpectFault([&] { IntersectCircles(x1, y1, r1, x2, y2, r2, x, y); }, text);
  // No point is delivered.
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

TEST(IntersectCircles, FaultsWhereNoPointCanBeFound) {
  {
    SCOPED_TRACE("circles apart");
    ExpectNoPoint(0, 0, 1, 5, 0, 1, "Invalid floating point operation");
  }
  // Beyond 2^40 the shift no longer changes x2 and the divisor stays zero.
  const double far = std::ldexp(1.0, 60);
  {
    SCOPED_TRACE("far centres on one vertical");
    ExpectNoPoint(far, 0, 1, far, 1, 1, "Floating point division by zero");
  }
  {
    SCOPED_TRACE("far centres coinciding");
    ExpectNoPoint(far, 0, 1, far, 0, 1, "Invalid floating point operation");
  }
}

}  // namespace
