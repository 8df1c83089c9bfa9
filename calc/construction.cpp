// The construction of the development by triangulation: true lengths from corner A to points of
// the neutral circle, then every point of the right half as the meeting point of two circles.
#include "construction.h"

#include <array>
#include <cmath>
#include <numbers>

#include "circle_intersection.h"
#include "float_fault.h"
#include "neutral_layer.h"
#include "summary.h"

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// True length from corner A, at (L1/2, L2/2) in plan, to the point of the neutral circle at plan
// angle a, the two lying H apart along the axis. Only the root is rounded to double.
double TrueLength(const ClassicDevelopment& development, double neutral_diameter, long double a) {
  const long double along_l2 = development.L2 - neutral_diameter * std::sin(a);
  const long double along_l1 = development.L1 - neutral_diameter * std::cos(a);
  const long double h = development.H;
  return StoreDouble(CheckedSqrt((along_l2 * along_l2 + along_l1 * along_l1) * 0.25L + h * h));
}

// Coarse points: arc points 2 to 9 lie 22.5 degrees apart on the neutral circle.
void PlacePoints(ClassicDevelopment& development, double neutral_diameter) {
  for (int i = 0; i <= 4; ++i) {
    development.true_lengths[static_cast<std::size_t>(i)] =
        TrueLength(development, neutral_diameter, (2 * i * kPi) / 16);
  }
  development.chord = StoreDouble(neutral_diameter * std::sin(kPi / 16));

  // The line 0-1 is square to the side at point 1, so 0-1-A has its right angle at 1.
  const long double true_length_0 = development.true_lengths[0];
  const long double half_l2 = development.L2 / 2.0L;
  development.point_x[0] = 0;
  development.point_y[0] =
      StoreDouble(CheckedSqrt(true_length_0 * true_length_0 - half_l2 * half_l2));
  development.XA = StoreDouble(half_l2);
  development.YA = development.point_y[0];

  auto& x = development.point_x;
  auto& y = development.point_y;
  const auto& true_lengths = development.true_lengths;
  const double chord = development.chord;
  // The fan at A: arc points 2 to 5, each a chord from the one before.
  IntersectCircles(0, 0, chord, development.XA, development.YA, true_lengths[1], x[1], y[1]);
  IntersectCircles(x[1], y[1], chord, development.XA, development.YA, true_lengths[2], x[2], y[2]);
  IntersectCircles(x[2], y[2], chord, development.XA, development.YA, true_lengths[3], x[3], y[3]);
  IntersectCircles(x[3], y[3], chord, development.XA, development.YA, true_lengths[4], x[4], y[4]);
  // Point 5 (90 degrees in plan) is as far from B as from A; A-B is the side L1.
  IntersectCircles(x[4], y[4], true_lengths[4], development.XA, development.YA, development.L1,
                   development.XB, development.YB);
  // The fan at B mirrors the fan at A, so its true lengths come in reverse order.
  IntersectCircles(x[4], y[4], chord, development.XB, development.YB, true_lengths[3], x[5], y[5]);
  IntersectCircles(x[5], y[5], chord, development.XB, development.YB, true_lengths[2], x[6], y[6]);
  IntersectCircles(x[6], y[6], chord, development.XB, development.YB, true_lengths[1], x[7], y[7]);
  IntersectCircles(x[7], y[7], chord, development.XB, development.YB, true_lengths[0], x[8], y[8]);
  // The seam 9-C mirrors 0-1, and B-C is half the side L2.
  IntersectCircles(x[8], y[8], y[0], development.XB, development.YB,
                   StoreDouble(development.L2 / 2.0L), development.XC, development.YC);
}

// The greatest x of the fine chain, point 5 included; a later point counts only when strictly
// further right.
double GreatestX(const FineChain& chain) {
  double greatest = chain.x[0];
  for (const double x : chain.x) {
    if (x > greatest) greatest = x;
  }
  return greatest;
}

}  // namespace

// In type 2 the round edge bends past the vertical between points 5 and 9, so its rightmost
// extent is sought along a chain four times finer than the coarse one (2.8125 degrees a step).
// The chain changes no coarse point, and its last point lands near point 9, not on it.
FineChain BuildFineChain(const ClassicDevelopment& development, double neutral_diameter) {
  constexpr std::size_t kSteps = 32;
  std::array<double, kSteps + 1> fine_true_lengths{};
  for (std::size_t j = 0; j <= kSteps; ++j) {
    fine_true_lengths[j] =
        TrueLength(development, neutral_diameter, (2 * static_cast<long double>(j) * kPi) / 128);
  }
  const double fine_chord = StoreDouble(neutral_diameter * std::sin(kPi / 128));

  FineChain chain;
  auto& x = chain.x;
  auto& y = chain.y;
  x[0] = development.point_x[4];
  y[0] = development.point_y[4];
  // Fine point m is as far from B as A is from the plan angle 90° − m·2.8125°.
  for (std::size_t m = 1; m <= kSteps; ++m) {
    IntersectCircles(x[m - 1], y[m - 1], fine_chord, development.XB, development.YB,
                     fine_true_lengths[kSteps - m], x[m], y[m]);
  }
  return chain;
}

void ConstructDevelopment(ClassicDevelopment& development, ResultView& view) {
  const double neutral_diameter = NeutralDiameter(development, development.Dv);
  DevelopSides(development);
  PlacePoints(development, neutral_diameter);

  // The view is told the type before the fine pass, so that a fault there leaves the diagram of
  // the decided type on screen.
  const int type = DevelopmentType(development);
  view.ShowDevelopmentDiagram(type);
  if (type == 1) {
    // Point 9 is the rightmost point of the blank and C its highest.
    development.B1 = StoreDouble(2.0L * development.point_x[8]);
    development.B2 = development.YC;
  } else {
    development.B1 = StoreDouble(2.0L * GreatestX(BuildFineChain(development, neutral_diameter)));
    // Point 9 is the highest point of the blank.
    development.B2 = development.point_y[8];
  }
  ShowSummary(development, view);
}
