// The ring of rulings round the surface: its points, and the order the surface's triangles follow
// round it from the x- seam.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"
#include "piece.h"

namespace precise {

// One straight line of the surface from a point of the rectangle to a point of the round end, or
// the diagonal that splits a strip between two rulings into two triangles.
struct Ruling {
  int rect = 0;  // index into Ring::space
  int top = 0;   // the round end's point, index into Ring::space
  // A ruling of a corner's fan (0..3 for the corners A, B, A1, B1), its step among the corner's
  // `steps` (0 at the side before it) and the place of its bend line in the drawing's order;
  // corner −1 for any other line. Where two fans meet with no straight between them, their
  // common ruling is the later fan's step 0, and the earlier fan has no ruling at its last step.
  int corner = -1;
  int step = 0;
  int steps = 0;
  int order = 0;
};

// The points of the surface for n divisions per quarter: the arc points (index k + 2n for
// k = −2n..2n, as in Construction) and after them the rectangle's points in RectPoint's order.
enum class RectPoint { P1, A, D, B, C, B1, D1, A1 };
inline constexpr int kRectPointCount = 8;
extern const char* const kRectPointText[kRectPointCount];  // "1", "A", "D", ...

// How a right cone's surface unrolls about its apex: a point of the lower end lies `lower` from
// the apex, one of the upper end `upper` (both negative when the apex lies below the lower end),
// and a turn of plan angle a about the axis unrolls into a turn of −k·a about the apex.
struct ConeUnrolling {
  double lower = 0;
  double upper = 0;
  double k = 0;
};

struct Ring {
  int n = 0;
  // The general ring (general_ring.h), whose strips may be thin triangles.
  bool general = false;
  // A right cone's: its points are unrolled by closed form, onto the exact sector.
  std::optional<ConeUnrolling> cone;
  std::vector<Point3> space;
  // The named points of the rectangular end ("1", "A", "D", ...) by index into space, "" for the
  // rest; and the round end's point 0 (plan angle 0).
  // A rectangular upper end's corners and middles are named the same way by index into space.
  std::vector<std::string> names;
  int zero_top = 0;
  // The kinds of the ends the rulings run from (`rect`, the lower) and to (`top`, the upper).
  EndKind lower = EndKind::Rect;
  EndKind upper = EndKind::Round;
  // One full turn counter-clockwise from the x- seam (C, arc −2n) back to it (C, arc 2n): each
  // neighbouring pair shares its rectangle point (a fan triangle) or its arc point (a face).
  std::vector<Ruling> rulings;
  // The position in `rulings` of each seam name that lies on this ring (the y faces are split at
  // their middles only when a y seam is asked for, so that a piece without one keeps its
  // triangles).
  std::vector<std::pair<std::string, int>> seam_positions;

  int RectIndex(RectPoint p) const { return 4 * n + 1 + static_cast<int>(p); }
  int ArcIndex(int k) const { return k + 2 * n; }
  int Turn() const { return static_cast<int>(rulings.size()) - 1; }
  // The ruling at a position of the endless ring: positions beyond a turn repeat it.
  const Ruling& At(int position) const {
    if (position >= 0 && position <= Turn()) return rulings[static_cast<std::size_t>(position)];
    return Beyond(position);
  }
  int PositionOf(const std::string& seam) const;

 private:
  // At, for a position outside the first turn.
  const Ruling& Beyond(int position) const;
};

}  // namespace precise
