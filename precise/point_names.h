// The names the marking table and the drawing give the points of a part's outline, by the kinds
// of the ends: a rectangular end's named points by name ("1", "A", "C", ...), a round end's points
// by number. Where both ends are of one kind, the upper end's names are primed ("A'", "12'").
#pragma once

#include <string>
#include <vector>

#include "seam_lines.h"

namespace precise {

// A round end's points are numbered as the classic layout numbers its arc points: 0 faces +x,
// the points counter-clockwise from it (seen from the upper end) are 2, 3, ... up to the one
// facing x-, and those clockwise from it are numbered on after a gap of two, so that with four
// divisions per quarter they are the classic layout's 2 to 9 and 12 to 19. The point facing x-,
// where the default pattern opens, ends both runs (9 and 19). A point of a rectangular end that has
// no name (the points round a rounded corner) is named after its corner's fan and its step there,
// "A.3".
class RingPointNames {
 public:
  explicit RingPointNames(const Ring& ring);

  // The lower end's point of the ruling at a position of the endless ring (the ruling's `rect`).
  std::string Lower(int position) const;
  // The upper end's point of that ruling (its `top`).
  std::string Upper(int position) const;
  // The name of the second copy of a point where a whole turn is opened: "C1" for a rectangle's
  // C, else primed (marked with an asterisk where primes name the upper end).
  std::string SecondCopy(const std::string& name) const;
  // The lower end's point 0 (facing +x) when that end is round, else -1; index into Ring::space.
  int LowerZero() const { return lower_.zero_point; }
  // The mark the upper end's names carry ("'" where both ends are of one kind).
  const char* UpperMark() const { return ring_.lower == ring_.upper ? "'" : ""; }

 private:
  // A round end's numbers by position within one turn.
  struct Numbering {
    std::vector<int> ordinal;  // the end's point changes since position 0
    int zero_ordinal = 0;
    int zero_point = -1;
  };
  Numbering Number(int Ruling::*end, int zero_point) const;
  std::string Numbered(const Numbering& numbering, int position) const;

  // A point's name, for rectangular ends: the ring's, or the fan's step round a rounded corner.
  const std::string& Name(std::size_t point) const;

  const Ring& ring_;
  Numbering lower_;
  Numbering upper_;
  // By index into the ring's space: the ring's names with the rounded corners' points named,
  // empty while every point the rulings reach is named by the ring.
  std::vector<std::string> names_;
};

}  // namespace precise
