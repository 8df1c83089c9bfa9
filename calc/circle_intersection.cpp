// The intersection of two circles, solved through their radical line x = c0 + m·y. Every named
// intermediate is rounded to double as it is formed, so the digits of every point are reproducible.
#include "circle_intersection.h"

#include <cmath>

#include "float_fault.h"

void PeresechOkr(double x1, double y1, double r1, double x2, double y2, double r2, double& x,
                 double& y) {
  // Each working value holds a double (rounded by StoreDouble) but is kept as long double so
  // that the formulas below run in extended precision.
  using LD = long double;
  const LD X1 = x1, Y1 = y1, R1 = r1, Y2 = y2, R2 = r2;
  LD X2 = x2;
  // Centres on one vertical would make the radical line's slope infinite; a tenth of a
  // micrometre of shift is far below any marking accuracy.
  if (std::fabs(X2 - X1) < 0.000001L) X2 = StoreDouble(X2 + 0.0001L);

  const LD m = StoreDouble(CheckedDiv(Y2 - Y1, X1 - X2));
  const LD c0 = StoreDouble(
      CheckedDiv(R2 * R2 - R1 * R1 - X2 * X2 - Y2 * Y2 + X1 * X1 + Y1 * Y1, 2 * X1 - 2 * X2));

  // The radical line put into the second circle: a·y² + b·y + c = 0.
  const LD a = StoreDouble(m * m + 1);
  const LD b = StoreDouble((c0 * m - m * X2 - Y2) * 2);
  const LD c = StoreDouble(c0 * c0 - 2 * c0 * X2 + X2 * X2 + Y2 * Y2 - R2 * R2);
  const LD d = StoreDouble(b * b - 4 * a * c);

  // Circles that do not meet leave d negative, and the root raises the invalid operation.
  // Since a >= 1 and the root is not negative, candidate a is never below candidate b.
  const LD ya = StoreDouble(CheckedDiv(CheckedSqrt(d) + (-b), 2 * a));
  const LD xa = StoreDouble(m * ya + c0);
  const LD yb = StoreDouble(CheckedDiv(-b - CheckedSqrt(d), 2 * a));
  const LD xb = StoreDouble(m * yb + c0);

  // Which candidate the triangulation needs follows from where the second centre lies: between
  // them the upper one, above both the right-hand one, below both the left-hand one. Equal x
  // gives candidate b above and candidate a below.
  bool takeA;
  if (yb <= Y2 && Y2 <= ya) {
    takeA = true;
  } else if (Y2 > ya) {
    takeA = xa > xb;
  } else {
    takeA = !(xa > xb);
  }
  // The candidates already hold doubles, so these stores are exact.
  x = StoreDouble(takeA ? xa : xb);
  y = StoreDouble(takeA ? ya : yb);
}
