// The ring of rulings of any piece: rounded corners, a flat oval, a tilted round end. The sheet is
// the developable surface that closes the convex hull of the two ends; its planes are found by
// turning a plane about each tangent line of the rectangular end until it touches the round end.
#pragma once

#include "ring.h"
#include "unrolling.h"

namespace precise {

// The ring with about n divisions per quarter turn of either end. A straight side of the rectangle
// is a flat face (a triangle, or a quadrilateral in two halves against a parallel straight of the
// oval), split at the side's middle; a straight of the oval meets one point of the rectangle; in
// between, a sharp corner fans out to an arc of the round end, and a rounded corner faces it in
// strips of two triangles. The arcs of both ends are divided by arc length, neither step long.
Ring MakeGeneralRing(const NeutralPiece& piece, int n);

}  // namespace precise
