// The summary figures: the overall dimensions, the areas and masses of the rectangular blank and
// of the development, and the nine-line report the user marks the development out with.
#include "summary.h"

#include <array>

#include "classic_layout.h"
#include "densities.h"
#include "float_fault.h"
#include "number_text.h"

namespace {

// Masses in kilograms of a sheet of the given area (mm²) and thickness, one per density.
std::array<double, 3> Masses(double area, double s) {
  std::array<double, 3> masses{};
  for (std::size_t i = 0; i < kSheetDensities.size(); ++i) {
    masses[i] = StoreDouble(((static_cast<long double>(area) * s) * kSheetDensities[i]) / 1000);
  }
  return masses;
}

double Distance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x1) - x2;
  const long double dy = static_cast<long double>(y1) - y2;
  return StoreDouble(CheckedSqrt(dx * dx + dy * dy));
}

// The right half is the half face triangle 0-A-1, the fan at A, the face triangle A-5-B, the fan
// at B and the half face triangle 9-C-B. The fan at B has the chord and the true lengths of the
// fan at A in reverse order, and 9-C-B has the sides of 0-A-1, so the right half is
// 2·T(0,A,1) + T(A,5,B) + 2·(T(0,A,2) + T(2,A,3) + T(3,A,4) + T(4,A,5)); doubling it adds the
// left half. The vertex order of each triangle is kept, since Heron's sums round in that order.
double DevelopmentArea(const ClassicDevelopment& r) {
  using enum LayoutPoint;
  auto triangle = [&r](LayoutPoint p, LayoutPoint q, LayoutPoint s) {
    return TriangleArea(LayoutX(r, {p}), LayoutY(r, {p}), LayoutX(r, {q}), LayoutY(r, {q}),
                        LayoutX(r, {s}), LayoutY(r, {s}));
  };
  double area = StoreDouble(2.0L * triangle(P0, A, P1));
  area = StoreDouble(static_cast<long double>(area) + triangle(A, P5, B));
  area = StoreDouble(2.0L * triangle(P0, A, P2) + area);
  area = StoreDouble(2.0L * triangle(P2, A, P3) + area);
  area = StoreDouble(2.0L * triangle(P3, A, P4) + area);
  area = StoreDouble(2.0L * triangle(P4, A, P5) + area);
  return StoreDouble(static_cast<long double>(area) * 2);
}

}  // namespace

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double a = Distance(x1, y1, x2, y2);
  const double b = Distance(x2, y2, x3, y3);
  const double c = Distance(x3, y3, x1, y1);
  const long double s = StoreDouble((static_cast<long double>(a) + b + c) / 2);
  // For nearly collinear vertices the product can come out slightly negative through rounding;
  // the root then raises the invalid operation.
  return StoreDouble(CheckedSqrt((s - a) * s * (s - b) * (s - c)));
}

void ShowSummary(const ClassicDevelopment& development, char decimal_separator, ResultView& view) {
  auto fixed9_2 = [decimal_separator](long double value) {
    return Fixed9_2(value, decimal_separator);
  };
  auto fixed9_3 = [decimal_separator](long double value) {
    return Fixed9_3(value, decimal_separator);
  };
  view.SetOverallDimensions(fixed9_2(development.B1), fixed9_2(development.B2));

  const double blank_area = StoreDouble(static_cast<long double>(development.B1) * development.B2);
  const std::array<double, 3> blank_masses = Masses(blank_area, development.S);
  const double development_area = DevelopmentArea(development);
  const std::array<double, 3> development_masses = Masses(development_area, development.S);

  view.ShowReport();

  const auto& true_lengths = development.true_lengths;
  // The area quotients and half of L2 are formatted from the extended value, not from a double.
  std::string report;
  report += "L1= " + fixed9_2(true_lengths[0]) + ";" + " L2= " + fixed9_2(true_lengths[1]) + ";" +
            " L3= " + fixed9_2(true_lengths[2]) + ";" + "\r";
  report += "L4= " + fixed9_2(true_lengths[3]) + ";" + " L5= " + fixed9_2(true_lengths[4]) + ";" +
            " 0_2= " + fixed9_2(development.chord) + ";" + "\r";
  report += "1_A=BC= " + fixed9_2(development.developed_L2 / 2.0L) + ";" +
            " AB= " + fixed9_2(development.developed_L1) + ";" + "\r";
  report += "Заготовка: площадь " + fixed9_3(blank_area / 1000000.0L) + " кв. м;" + "\r";
  report += "вес (кг): стальная - " + fixed9_3(blank_masses[0]) + ";" + " алюминиевая - " +
            fixed9_3(blank_masses[1]) + ";" + "\r";
  report += "медная - " + fixed9_3(blank_masses[2]) + "." + "\r";
  report += "Развертка: площадь " + fixed9_3(development_area / 1000000.0L) + " кв. м;" + "\r";
  report += "вес (кг): стальная - " + fixed9_3(development_masses[0]) + ";" + " алюминиевая - " +
            fixed9_3(development_masses[1]) + ";" + "\r";
  report += "медная - " + fixed9_3(development_masses[2]) + ".";
  view.SetReportText(report);
}
