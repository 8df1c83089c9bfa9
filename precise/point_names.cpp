// Numbering the round end's points round the ring and naming the rectangular end's.
#include "point_names.h"

namespace precise {
namespace {

const char* const kCornerNames[4] = {"A", "B", "A1", "B1"};  // as Ruling::corner counts them

}  // namespace

RingPointNames::RingPointNames(const Ring& ring) : ring_(ring) {
  const int turn = ring.Turn();
  top_ordinal_.resize(static_cast<std::size_t>(turn) + 1);
  bool zero_found = false;
  for (int p = 0; p <= turn; ++p) {
    const Ruling& r = ring.rulings[static_cast<std::size_t>(p)];
    if (p > 0) {
      const bool moved = r.top != ring.rulings[static_cast<std::size_t>(p) - 1].top;
      top_ordinal_[static_cast<std::size_t>(p)] =
          top_ordinal_[static_cast<std::size_t>(p) - 1] + (moved ? 1 : 0);
    }
    if (!zero_found && r.top == ring.zero_top) {
      zero_ordinal_ = top_ordinal_[static_cast<std::size_t>(p)];
      zero_found = true;
    }
  }
  rect_names_ = ring.names;
  rect_names_.resize(ring.space.size());
  for (const Ruling& r : ring.rulings) {
    std::string& name = rect_names_[static_cast<std::size_t>(r.rect)];
    if (name.empty() && r.corner >= 0) {
      name = std::string(kCornerNames[r.corner]) + "." + std::to_string(r.step);
    }
  }
}

std::string RingPointNames::Round(int position) const {
  const int turn = ring_.Turn();
  int within = ((position % turn) + turn) % turn;
  // The end of a turn is the point facing x- counted from point 0 counter-clockwise.
  if (within == 0 && position > 0) within = turn;
  const int ordinal = top_ordinal_[static_cast<std::size_t>(within)];
  if (ordinal == zero_ordinal_) return "0";
  const int counter_clockwise = top_ordinal_.back() - zero_ordinal_;
  if (ordinal > zero_ordinal_) return std::to_string(ordinal - zero_ordinal_ + 1);
  return std::to_string(zero_ordinal_ - ordinal + counter_clockwise + 3);
}

std::string RingPointNames::Rect(int position) const {
  return rect_names_[static_cast<std::size_t>(ring_.At(position).rect)];
}

}  // namespace precise
