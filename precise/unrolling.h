// The triangulation of the piece and the unrolling of its triangles into the plane: the points of
// a pattern for one number of divisions, before any figure is derived from them.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "geometry.h"
#include "piece.h"
#include "ring.h"

namespace precise {

// The piece on the neutral layer, in the space frame: the lower end in z = 0 centred at the origin,
// the upper end in the plane through (offset_x, offset_y, H) tilted as the piece says.
struct NeutralPiece {
  double S = 0;
  double H = 0;
  double Dn = 0;  // neutral diameter
  double L1 = 0;  // developed sides
  double L2 = 0;
  double offset_x = 0;
  double offset_y = 0;
  double r = 0;       // neutral corner radius
  double F = 0;       // the flat oval's straight length
  double tilt_x = 0;  // degrees
  double tilt_y = 0;
  // The ends' kinds; a round lower end has the neutral diameter lower_D and straights lower_F, a
  // rectangular upper end the developed sides upper_L1, upper_L2 and corner radius upper_r.
  EndKind lower = EndKind::Rect;
  EndKind upper = EndKind::Round;
  double lower_D = 0;
  double lower_F = 0;
  double upper_L1 = 0;
  double upper_L2 = 0;
  double upper_r = 0;

  // The surface of the four faces and four fans: a sharp-cornered rectangle below, a circle above,
  // parallel planes.
  bool Plain() const {
    return lower == EndKind::Rect && upper == EndKind::Round && r == 0 && F == 0 && tilt_x == 0 &&
           tilt_y == 0;
  }
};

NeutralPiece NeutralPieceOf(const PieceInput& piece);

// A right cone's unrolling about its apex (ring.h): round ends without straights, coaxial, in
// parallel planes, of different diameters; nothing for any other piece.
std::optional<ConeUnrolling> ConeUnrollingOf(const NeutralPiece& piece);

// The round end's points at plan angles k·90°/n for k = −2n..2n, in that order, into `points`
// (4n + 1 of them). Each angle's cosine and sine are worked once: those of −a are those of a,
// the sine's sign turned, exactly.
void FillArcPoints(const NeutralPiece& piece, int n, Point3* points);

// The named points beside the arc points, in this order after them.
enum class Named { P1, A, B, C, A1, B1, C1 };
inline constexpr int kNamedCount = 7;
extern const char* const kNamedText[kNamedCount];  // "1", "A", ...

// A triangle by point indices, counter-clockwise in the development.
using TriangleIndices = std::array<int, 3>;

// Every point of the triangulation with n divisions per quarter: arc point k (plan angle
// k·90°/n, k from −2n to 2n) has index k + 2n; the named points follow.
struct Construction {
  int n = 0;
  std::vector<Point3> space;
  std::vector<Point2> flat;
  std::vector<TriangleIndices> triangles;  // in the order they were unrolled
  bool degenerate = false;                 // some triangle came out flat as a line

  int Arc(int k) const { return k + 2 * n; }
  int Index(Named name) const { return 4 * n + 1 + static_cast<int>(name); }
};

// Unrolls the piece with n divisions per quarter. Throws NoPatternError where two circles of the
// construction do not meet.
Construction Unroll(const NeutralPiece& piece, int n);

// Unroll with n and with 2n divisions, point for point the same, worked side by side.
std::pair<Construction, Construction> UnrollWithFiner(const NeutralPiece& piece, int n);

}  // namespace precise
