// The bend table of a part: every bend line in the order a brake operator works along the part,
// with the angle the sheet turns there when it is formed by bending along its bend lines only.
#pragma once

#include <span>
#include <vector>

#include "geometry.h"
#include "seam_lines.h"

namespace precise {

// Which way the sheet turns at a bend, seen from the face the pattern is drawn on (the face that
// is marked): up, the two sides rise towards that face, which ends inside the bend; down, away.
enum class BendSide { Up, Down };

// "up" or "down", as the JSON writes it.
const char* BendSideName(BendSide side);

struct BendRow {
  int number = 0;     // 1, 2, ... along the part
  Segment2 line;      // in the part's flat frame: the rectangle end first, the round end second
  double length = 0;  // mm
  // Degrees the sheet turns at the line: the angle between the planes of the flat regions on its
  // two sides (0 for no bend).
  double angle = 0;
  BendSide side = BendSide::Down;
};

// The bend table of the rulings from position `from` of the ring on, `rect` and `round` holding
// each ruling's two ends in the flat frame; bend lines every n / bends arc steps of each fan, the
// part's two end rulings (its seams) not among them. In ring order: counter-clockwise seen from
// the round end, from the part's first seam to its last.
//
// The formed piece keeps every region between neighbouring bend lines flat, so it is the
// polyhedron whose faces are those regions with the bend lines where the surface has them. A
// region's plane holds both its bend lines: they meet at a sharp corner and at a rounded corner
// of ends in parallel planes (both fans are cones), and they are the two edges of a side's flat
// face. Where a tilted round end makes them skew, the region's plane is the one its four ends lie
// on best: the plane of the quadrilateral's vector area.
// `is_bend` says for each ruling of the stretch whether it is a bend line (non-zero), as
// IsBendStep finds with the part's bends per quarter.
std::vector<BendRow> MakeBendTable(const Ring& ring, int from, std::span<const Point2> rect,
                                   std::span<const Point2> round, std::span<const char> is_bend);

// The largest angle of a table, 0 for a table without bends.
double LargestBendAngle(const std::vector<BendRow>& table);

}  // namespace precise
