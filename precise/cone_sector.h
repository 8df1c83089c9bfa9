// A right cone (coaxial round ends in parallel planes) unrolls into an annular sector about its
// apex: its radii, angle and chord by closed form, as a fabricator marks it out with a trammel.
#pragma once

#include <optional>

namespace precise {

struct NeutralPiece;

// The neutral sector: R and r the radii of the larger and the smaller end's arcs, mm; the angle
// between its straight edges, degrees; the chord across the outer arc's ends, mm.
struct ConeSector {
  double R = 0;
  double r = 0;
  double angle = 0;
  double chord = 0;
};

// The sector of a right cone: a round lower end and a round upper end without straights, the
// upper centred over the lower in a parallel plane, of another diameter. Nothing for any other
// piece (a cylinder's "sector" is a rectangle).
std::optional<ConeSector> RightConeSector(const NeutralPiece& piece);

}  // namespace precise
