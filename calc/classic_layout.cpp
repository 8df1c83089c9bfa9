// The classic layout's shape as tables over the record's points.
#include "classic_layout.h"

namespace {

using enum LayoutPoint;

constexpr LayoutRef Right(LayoutPoint point) { return {point, false}; }
constexpr LayoutRef Left(LayoutPoint point) { return {point, true}; }

// Enumerators P0 to P9 have the values 0 to 9 and so index the ten stored points directly. A, B
// and C would be 10 to 12, past the end of that array, and need their own cases.
PlanePoint StoredPoint(const ClassicDevelopment& development, LayoutPoint point) {
  switch (point) {
    case A:
      return development.a;
    case B:
      return development.b;
    case C:
      return development.c;
    default:
      // Points 0 to 9 are numbered as they are stored.
      return development.points[static_cast<std::size_t>(point)];
  }
}

}  // namespace

// Entries k and 24 - k are mirror images, so P9 stands at index 8 and its mirror at 16, as the two
// arc constants require. P0 and P1 lie on the axis and appear once.
const std::array<LayoutRef, 24> kClassicOutline = {{
    Right(P0), Right(P2), Right(P3), Right(P4), Right(P5), Right(P6), Right(P7), Right(P8),
    Right(P9), Right(C),  Right(B),  Right(A),  Right(P1), Left(A),   Left(B),   Left(C),
    Left(P9),  Left(P8),  Left(P7),  Left(P6),  Left(P5),  Left(P4),  Left(P3),  Left(P2),
}};

const std::array<LayoutRef, 9> kClassicBendPolyline = {{
    Right(P9), Right(B), Right(P5), Right(A), Right(P0), Left(A), Left(P5), Left(B), Left(P9),
}};

// Consecutive triangles share an edge. Mirroring x reverses the turning sense, so a left-half copy
// of a triangle runs clockwise in this corner order.
const std::array<std::array<LayoutPoint, 3>, 11> kClassicRightHalfTriangles = {{
    {P0, A, P1},
    {P0, P2, A},
    {P2, P3, A},
    {P3, P4, A},
    {P4, P5, A},
    {P5, B, A},
    {P5, P6, B},
    {P6, P7, B},
    {P7, P8, B},
    {P8, P9, B},
    {P9, C, B},
}};

double LayoutX(const ClassicDevelopment& development, LayoutRef ref) {
  const double x = StoredPoint(development, ref.point).x;
  return ref.mirrored ? -x : x;
}

double LayoutY(const ClassicDevelopment& development, LayoutRef ref) {
  return StoredPoint(development, ref.point).y;
}
