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
  const long double along_l2 = development.developed_L2 - neutral_diameter * std::sin(a);
  const long double along_l1 = development.developed_L1 - neutral_diameter * std::cos(a);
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
  const long double half_l2 = development.developed_L2 / 2.0L;
  auto& p = development.points;
  p[1].x = 0;
  p[1].y = StoreDouble(CheckedSqrt(true_length_0 * true_length_0 - half_l2 * half_l2));
  development.a.x = StoreDouble(half_l2);
  development.a.y = p[1].y;

  const PlanePoint& a = development.a;
  PlanePoint& b = development.b;
  const auto& true_lengths = development.true_lengths;
  const double chord = development.chord;
  // The fan at A: arc points 2 to 5, each a chord from the one before.
  IntersectCircles(0, 0, chord, a.x, a.y, true_lengths[1], p[2].x, p[2].y);
  IntersectCircles(p[2].x, p[2].y, chord, a.x, a.y, true_lengths[2], p[3].x, p[3].y);
  IntersectCircles(p[3].x, p[3].y, chord, a.x, a.y, true_lengths[3], p[4].x, p[4].y);
  IntersectCircles(p[4].x, p[4].y, chord, a.x, a.y, true_lengths[4], p[5].x, p[5].y);
  // Point 5 (90 degrees in plan) is as far from B as from A; A-B is the side L1.
  IntersectCircles(p[5].x, p[5].y, true_lengths[4], a.x, a.y, development.developed_L1, b.x, b.y);
  // The fan at B mirrors the fan at A, so its true lengths come in reverse order.
  IntersectCircles(p[5].x, p[5].y, chord, b.x, b.y, true_lengths[3], p[6].x, p[6].y);
  IntersectCircles(p[6].x, p[6].y, chord, b.x, b.y, true_lengths[2], p[7].x, p[7].y);
  IntersectCircles(p[7].x, p[7].y, chord, b.x, b.y, true_lengths[1], p[8].x, p[8].y);
  IntersectCircles(p[8].x, p[8].y, chord, b.x, b.y, true_lengths[0], p[9].x, p[9].y);
  // The seam 9-C mirrors 0-1, and B-C is half the side L2.
  IntersectCircles(p[9].x, p[9].y, p[1].y, b.x, b.y, StoreDouble(development.developed_L2 / 2.0L),
                   development.c.x, development.c.y);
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
  x[0] = development.points[5].x;
  y[0] = development.points[5].y;
  // Fine point m is as far from B as A is from the plan angle 90° − m·2.8125°.
  for (std::size_t m = 1; m <= kSteps; ++m) {
    IntersectCircles(x[m - 1], y[m - 1], fine_chord, development.b.x, development.b.y,
                     fine_true_lengths[kSteps - m], x[m], y[m]);
  }
  return chain;
}

void ConstructDevelopment(ClassicDevelopment& development, char decimal_separator,
                          ResultView& view) {
  const double neutral_diameter = NeutralDiameter(development.S, development.Dv);
  DevelopSides(development);
  PlacePoints(development, neutral_diameter);

  // The view is told the type before the fine pass, so that a fault there leaves the diagram of
  // the decided type on screen.
  const int type = DevelopmentType(development);
  view.ShowDevelopmentDiagram(type);
  if (type == 1) {
    // Point 9 is the rightmost point of the blank and C its highest.
    development.B1 = StoreDouble(2.0L * development.points[9].x);
    development.B2 = development.c.y;
  } else {
    development.B1 = StoreDouble(2.0L * GreatestX(BuildFineChain(development, neutral_diameter)));
    // Point 9 is the highest point of the blank.
    development.B2 = development.points[9].y;
  }
  ShowSummary(development, decimal_separator, view);
}
