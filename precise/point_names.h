// The names the marking table gives the points of a part's outline: the named points of the
// rectangular end by name ("1", "A", "C", ...), the round end's points by number.
#pragma once

#include <string>
#include <vector>

#include "seam_lines.h"

namespace precise {

// The round end's points are numbered as the classic layout numbers its arc points: 0 faces +x,
// the points counter-clockwise from it (seen from the round end) are 2, 3, ... up to the one
// facing x-, and those clockwise from it are numbered on after a gap of two, so that with four
// divisions per quarter they are the classic layout's 2 to 9 and 12 to 19. The point facing x-,
// where the default pattern opens, ends both runs (9 and 19). A point of a rectangular end that has
// no name (the points round a rounded corner) is named after its corner's fan and its step there,
// "A.3".
class RingPointNames {
 public:
  explicit RingPointNames(const Ring& ring);

  // The round end's point of the ruling at a position of the endless ring.
  std::string Round(int position) const;
  // The rectangular end's point of that ruling.
  std::string Rect(int position) const;

 private:
  const Ring& ring_;
  std::vector<int> top_ordinal_;  // by position within one turn: top changes since position 0
  int zero_ordinal_ = 0;
  std::vector<std::string> rect_names_;  // by index into the ring's space
};

}  // namespace precise
