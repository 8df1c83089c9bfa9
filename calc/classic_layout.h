// The shape of the classic layout, described once: its points, the order of its outline, its
// bend lines and its triangles. The script file, the fold check and the summary read it.
#pragma once

#include <array>

#include "classic_development.h"

// The points of the right half as the record holds them.
enum class LayoutPoint { P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, A, B, C };

// A point of the right half, or its mirror image in the y axis (the left half: 12..19, A1, B1,
// C1; points 0 and 1 lie on the axis).
struct LayoutRef {
  LayoutPoint point;
  bool mirrored = false;
};

// The closed outline, counter-clockwise from point 0 (not repeated): the right half of the round
// edge 0, 2 .. 9, the seam edge to C, the upper edge C, B, A, 1, A1, B1, C1, the other seam edge
// to 19, and the left half of the round edge 19 .. 12 back towards 0.
inline constexpr int kOutlineRightArcEnd = 8;   // index of point 9
inline constexpr int kOutlineLeftArcStart = 16;  // index of point 19
extern const std::array<LayoutRef, 24> kClassicOutline;

// The bend lines drawn by the script, as one polyline 9-B-5-A-0-A1-15-B1-19.
extern const std::array<LayoutRef, 9> kClassicBendPolyline;

// The triangles of the right half, each counter-clockwise in a sound development: the half face
// 0-A-1, the fan at A, the face at A-B, the fan at B and the half face at B-C.
extern const std::array<std::array<LayoutPoint, 3>, 11> kClassicRightHalfTriangles;

// The stored coordinates of a point; a mirrored point has its x negated.
double LayoutX(const ClassicDevelopment& development, LayoutRef ref);
double LayoutY(const ClassicDevelopment& development, LayoutRef ref);
