// The neutral layer of the sheet: where it lies in the round section's bend, and how much the
// rectangle's sides gain and lose at its rounded corners.
#include "neutral_layer.h"

#include <numbers>

#include "float_fault.h"

namespace {

// The neutral layer lies k·S from the inner surface; k depends on the bend's inner radius r
// relative to the thickness, e = r / S.
double FactorOfRatio(long double e) {
  double k = 0.5;
  // The extended constant 0.8 lies below the double nearest 0.8, so a ratio of exactly that
  // double takes the cubic row; the row bounds 0.1, 0.8, 4 and 10 belong to the lower row.
  if (0.1L <= e && e <= 0.8L) k = StoreDouble(0.1239L * e + 0.3151L);
  if (0.8L < e && e <= 4) {
    k = StoreDouble(((0.0024L * e) * e) * e - (0.025L * e) * e + 0.0903L * e + 0.353L);
  }
  if (4 < e && e <= 10) k = StoreDouble(0.0329L * CheckedLn(e) + 0.4235L);
  if (e > 10) k = 0.5;
  return k;
}

// Each corner of the rectangle is a quarter arc of radius 1.421·S: a side loses the two straight
// end pieces the arcs replace and gains half of each of its two corner arcs.
double DevelopedSide(double side, double s) {
  constexpr long double kPi = std::numbers::pi_v<long double>;
  const long double sl = s;
  return StoreDouble((side - (2.0L * sl) * 1.421L) + ((kPi * sl) * 1.421L) / 2);
}

}  // namespace

double NeutralDiameter(double s, double d) {
  // d is taken over the outside, so r is the inner radius of the round section.
  const double r = StoreDouble(static_cast<long double>(d) / 2 - s);
  const double k = NeutralLayerFactor(r, s);
  return StoreDouble(2 * (static_cast<long double>(k) * s + r));
}

double DevelopedSideLength(double side, double s) { return DevelopedSide(side, s); }

double NeutralLayerFactor(double inner_radius, double s) {
  return FactorOfRatio(CheckedDiv(inner_radius, s));
}

// The ratio itself, not a radius divided by S, so that no rounding drops it below the table.
double SharpBendNeutralLayerFactor() { return FactorOfRatio(0.1L); }

void DevelopSides(ClassicDevelopment& development) {
  development.developed_L1 = DevelopedSide(development.L1, development.S);
  development.developed_L2 = DevelopedSide(development.L2, development.S);
}
