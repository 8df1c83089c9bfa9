// The ring's names of the rectangle's points, and its positions.
#include "ring.h"

#include <cassert>

namespace precise {

const char* const kRectPointText[kRectPointCount] = {"1", "A", "D", "B", "C", "B1", "D1", "A1"};

const Ruling& Ring::Beyond(int position) const {
  const int turn = Turn();
  const int within = ((position % turn) + turn) % turn;
  // The end of a turn is (C, arc 2n), not its start (C, arc −2n): the same line, and the plain
  // pattern's points there are computed from arc 2n.
  return rulings[static_cast<std::size_t>(within == 0 && position > 0 ? turn : within)];
}

int Ring::PositionOf(const std::string& seam) const {
  for (const auto& [name, position] : seam_positions) {
    if (name == seam) return position;
  }
  assert(false && "a seam of a checked list lies on its ring");
  return 0;
}

}  // namespace precise
