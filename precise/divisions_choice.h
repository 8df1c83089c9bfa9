// Choosing the divisions per quarter that bring a pattern within the precision target.
#pragma once

#include "part_development.h"
#include "unrolling.h"

namespace precise {

// An estimate of how far the outline of c (n divisions) lies from the exact development, made by
// comparing it with finer (2n divisions of the same piece): the shift of every common point and
// the gap between each chord of c and the finer edge's point halfway along it, both scaled by
// 4/3 since the error falls with the square of the divisions.
double EstimatedOutlineError(const Construction& c, const Construction& finer);

// The divisions (a multiple of bends, at most kMaxDivisions) whose estimated error is within half
// the target and whose round edge, point to point, is within the target of π·Dn, and the
// construction made with them; NoPatternError when even the most divisions
// do not reach it (a piece so large that a double cannot hold its points that finely).
Construction UnrollToPrecision(const NeutralPiece& piece, int bends, double target);

// How far apart two developments of one piece lie once laid one on the other (their common named
// points fitted by a turn and a shift): the farthest of those points' gaps and of each outline's
// points from the other outline.
double OutlineGap(const PartShape& a, const PartShape& b);

// The whole surface opened at x- with n divisions, as the divisions are judged on it.
PartShape WholeSurface(const NeutralPiece& piece, int n);

// How far the outline with n divisions is estimated to lie from the exact development: n against
// 2n, by EstimatedOutlineError for the plain piece and by OutlineGap scaled by 4/3 otherwise.
double EstimatedError(const NeutralPiece& piece, int n);

// Even the most divisions do not bring the piece within the target.
struct TargetOutOfReach {
  int most = 0;
};

// The divisions for the target: UnrollToPrecision's for the plain piece, otherwise the same
// search with the error estimated by OutlineGap of n against 2n, scaled by 4/3, and every
// developed round edge within the target of its end's π·D + 2·F (TargetOutOfReach when it ends
// without).
int ChooseDivisions(const NeutralPiece& piece, int bends, double target);

}  // namespace precise
