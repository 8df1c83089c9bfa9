// The classic development: the figures and points of one calculation, a value its caller owns.
#pragma once

#include <array>

// A point of the development plane, in millimetres.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

// All lengths are millimetres, computed in extended precision and rounded to double when stored.
// The development plane has its origin at point 0 (middle of the lower edge), x to the right,
// y upward; the record holds the right half.
struct ClassicDevelopment {
  // The five accepted dimensions, as typed.
  double S = 0;   // material thickness
  double H = 0;   // height: distance between the planes of the two sections
  double Dv = 0;  // diameter of the round section, over the outside of the sheet
  double L1 = 0;  // smaller side of the rectangle
  double L2 = 0;  // larger side of the rectangle
  // The sides as the construction develops them on the neutral layer: A-B is developed_L1 and
  // B-C half of developed_L2.
  double developed_L1 = 0;
  double developed_L2 = 0;
  double B1 = 0;  // overall width of the development, both halves
  double B2 = 0;  // overall height of the development
  // points[k] is point k: 0 the origin, 1 the upper end of the seam line 0-1, 2..9 the arc points.
  std::array<PlanePoint, 10> points{};
  PlanePoint a;                          // corner A
  PlanePoint b;                          // corner B
  PlanePoint c;                          // point C, middle of the far side L2
  double chord = 0;                      // between neighbouring arc points (22.5 degrees apart)
  std::array<double, 5> true_lengths{};  // true lengths
};

// Development type: 1 when C lies right of B, else 2 (equality gives 2).
inline int DevelopmentType(const ClassicDevelopment& development) {
  return development.c.x > development.b.x ? 1 : 2;
}
