// The intersection of two circles, solved through their radical line x = c0 + m·y. Every named
// intermediate is rounded to double as it is formed, so the digits of every point are reproducible.
#include "circle_intersection.h"

#include <cmath>

#include "float_fault.h"

void IntersectCircles(double first_x, double first_y, double first_r, double second_x,
                      double second_y, double second_r, double& x, double& y) {
  // Each working value holds a double (rounded by StoreDouble) but is kept as long double so
  // that the formulas below run in extended precision.
  using LD = long double;
  const LD x1 = first_x, y1 = first_y, r1 = first_r, y2 = second_y, r2 = second_r;
  LD x2 = second_x;
  // Centres on one vertical would make the radical line's slope infinite; a tenth of a
  // micrometre of shift is far below any marking accuracy.
  if (std::fabs(x2 - x1) < 0.000001L) x2 = StoreDouble(x2 + 0.0001L);

  const LD m = StoreDouble(CheckedDiv(y2 - y1, x1 - x2));
  const LD c0 = StoreDouble(
      CheckedDiv(r2 * r2 - r1 * r1 - x2 * x2 - y2 * y2 + x1 * x1 + y1 * y1, 2 * x1 - 2 * x2));

  // The radical line put into the second circle: a·y² + b·y + c = 0.
  const LD a = StoreDouble(m * m + 1);
  const LD b = StoreDouble((c0 * m - m * x2 - y2) * 2);
  const LD c = StoreDouble(c0 * c0 - 2 * c0 * x2 + x2 * x2 + y2 * y2 - r2 * r2);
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
  bool take_a;
  if (yb <= y2 && y2 <= ya) {
    take_a = true;
  } else if (y2 > ya) {
    take_a = xa > xb;
  } else {
    take_a = !(xa > xb);
  }
  // The candidates already hold doubles, so these stores are exact.
  x = StoreDouble(take_a ? xa : xb);
  y = StoreDouble(take_a ? ya : yb);
}
