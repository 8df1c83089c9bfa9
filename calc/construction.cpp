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
double TrueLength(const TRazvDannye& razv, double dnejtr, long double a) {
  const long double alongL2 = razv.L2 - dnejtr * std::sin(a);
  const long double alongL1 = razv.L1 - dnejtr * std::cos(a);
  const long double h = razv.H;
  return StoreDouble(CheckedSqrt((alongL2 * alongL2 + alongL1 * alongL1) * 0.25L + h * h));
}

// Coarse points: arc points 2 to 9 lie 22.5 degrees apart on the neutral circle.
void PlacePoints(TRazvDannye& razv, double dnejtr) {
  for (int i = 0; i <= 4; ++i) {
    razv.Obraz[static_cast<std::size_t>(i)] = TrueLength(razv, dnejtr, (2 * i * kPi) / 16);
  }
  razv.Hord = StoreDouble(dnejtr * std::sin(kPi / 16));

  // The line 0-1 is square to the side at point 1, so 0-1-A has its right angle at 1.
  const long double obraz0 = razv.Obraz[0];
  const long double halfL2 = razv.L2 / 2.0L;
  razv.RazvX[0] = 0;
  razv.RazvY[0] = StoreDouble(CheckedSqrt(obraz0 * obraz0 - halfL2 * halfL2));
  razv.XA = StoreDouble(halfL2);
  razv.YA = razv.RazvY[0];

  auto& x = razv.RazvX;
  auto& y = razv.RazvY;
  const auto& obraz = razv.Obraz;
  const double hord = razv.Hord;
  // The fan at A: arc points 2 to 5, each a chord from the one before.
  PeresechOkr(0, 0, hord, razv.XA, razv.YA, obraz[1], x[1], y[1]);
  PeresechOkr(x[1], y[1], hord, razv.XA, razv.YA, obraz[2], x[2], y[2]);
  PeresechOkr(x[2], y[2], hord, razv.XA, razv.YA, obraz[3], x[3], y[3]);
  PeresechOkr(x[3], y[3], hord, razv.XA, razv.YA, obraz[4], x[4], y[4]);
  // Point 5 (90 degrees in plan) is as far from B as from A; A-B is the side L1.
  PeresechOkr(x[4], y[4], obraz[4], razv.XA, razv.YA, razv.L1, razv.XB, razv.YB);
  // The fan at B mirrors the fan at A, so its true lengths come in reverse order.
  PeresechOkr(x[4], y[4], hord, razv.XB, razv.YB, obraz[3], x[5], y[5]);
  PeresechOkr(x[5], y[5], hord, razv.XB, razv.YB, obraz[2], x[6], y[6]);
  PeresechOkr(x[6], y[6], hord, razv.XB, razv.YB, obraz[1], x[7], y[7]);
  PeresechOkr(x[7], y[7], hord, razv.XB, razv.YB, obraz[0], x[8], y[8]);
  // The seam 9-C mirrors 0-1, and B-C is half the side L2.
  PeresechOkr(x[8], y[8], y[0], razv.XB, razv.YB, StoreDouble(razv.L2 / 2.0L), razv.XC, razv.YC);
}

// The greatest x of the fine chain, point 5 included; a later point counts only when strictly
// further right.
double GreatestX(const FineChain& chain) {
  double greatest = chain.RazvXTochn[0];
  for (const double x : chain.RazvXTochn) {
    if (x > greatest) greatest = x;
  }
  return greatest;
}

}  // namespace

// In type 2 the round edge bends past the vertical between points 5 and 9, so its rightmost
// extent is sought along a chain four times finer than the coarse one (2.8125 degrees a step).
// The chain changes no coarse point, and its last point lands near point 9, not on it.
FineChain BuildFineChain(const TRazvDannye& razv, double dnejtr) {
  constexpr std::size_t kSteps = 32;
  std::array<double, kSteps + 1> obrazTochn{};
  for (std::size_t j = 0; j <= kSteps; ++j) {
    obrazTochn[j] = TrueLength(razv, dnejtr, (2 * static_cast<long double>(j) * kPi) / 128);
  }
  const double hordTochn = StoreDouble(dnejtr * std::sin(kPi / 128));

  FineChain chain;
  auto& x = chain.RazvXTochn;
  auto& y = chain.RazvYTochn;
  x[0] = razv.RazvX[4];
  y[0] = razv.RazvY[4];
  // Fine point m is as far from B as A is from the plan angle 90° − m·2.8125°.
  for (std::size_t m = 1; m <= kSteps; ++m) {
    PeresechOkr(x[m - 1], y[m - 1], hordTochn, razv.XB, razv.YB, obrazTochn[kSteps - m], x[m],
                y[m]);
  }
  return chain;
}

void OpredTipaRazv(TRazvDannye& razv, ResultView& view) {
  const double dnejtr = DiamNejtr(razv, razv.Dv);
  DevelopSides(razv);
  PlacePoints(razv, dnejtr);

  // The view is told the type before the fine pass, so that a fault there leaves the diagram of
  // the decided type on screen.
  const int tip = TipRazv(razv);
  view.ShowDevelopmentDiagram(tip);
  if (tip == 1) {
    // Point 9 is the rightmost point of the blank and C its highest.
    razv.B1 = StoreDouble(2.0L * razv.RazvX[8]);
    razv.B2 = razv.YC;
  } else {
    razv.B1 = StoreDouble(2.0L * GreatestX(BuildFineChain(razv, dnejtr)));
    // Point 9 is the highest point of the blank.
    razv.B2 = razv.RazvY[8];
  }
  RazvObshee(razv, view);
}
