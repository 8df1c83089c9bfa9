// Numbering a round end's points round the ring and naming a rectangular end's.
#include "point_names.h"

namespace precise {
namespace {

const char* const kCornerNames[4] = {"A", "B", "A1", "B1"};  // as Ruling::corner counts them

}  // namespace

RingPointNames::Numbering RingPointNames::Number(int Ruling::*end, int zero_point) const {
  Numbering numbering;
  numbering.zero_point = zero_point;
  const int turn = ring_.Turn();
  numbering.ordinal.resize(static_cast<std::size_t>(turn) + 1);
  bool zero_found = false;
  for (int p = 0; p <= turn; ++p) {
    const Ruling& r = ring_.rulings[static_cast<std::size_t>(p)];
    if (p > 0) {
      const bool moved = r.*end != ring_.rulings[static_cast<std::size_t>(p) - 1].*end;
      numbering.ordinal[static_cast<std::size_t>(p)] =
          numbering.ordinal[static_cast<std::size_t>(p) - 1] + (moved ? 1 : 0);
    }
    if (!zero_found && r.*end == zero_point) {
      numbering.zero_ordinal = numbering.ordinal[static_cast<std::size_t>(p)];
      zero_found = true;
    }
  }
  return numbering;
}

RingPointNames::RingPointNames(const Ring& ring) : ring_(ring) {
  upper_ = Number(&Ruling::top, ring.zero_top);
  if (ring.lower == EndKind::Round) {
    // The round lower end's point facing +x is the one its x+ side of no length is named by.
    int zero = -1;
    for (const Ruling& r : ring.rulings) {
      if (ring.names[static_cast<std::size_t>(r.rect)] == "1") {
        zero = r.rect;
        break;
      }
    }
    lower_ = Number(&Ruling::rect, zero);
  }
  if (ring.lower == EndKind::Rect) {
    for (const Ruling& r : ring.rulings) {
      const auto at = static_cast<std::size_t>(r.rect);
      if (r.corner < 0 || !Name(at).empty()) continue;
      // The ring's own names, copied once a point of a rounded corner needs one of its own.
      if (names_.empty()) {
        names_ = ring.names;
        names_.resize(ring.space.size());
      }
      names_[at] = std::string(kCornerNames[r.corner]) + "." + std::to_string(r.step);
    }
  }
}

const std::string& RingPointNames::Name(std::size_t point) const {
  static const std::string kNone;
  const std::vector<std::string>& names = names_.empty() ? ring_.names : names_;
  return point < names.size() ? names[point] : kNone;
}

std::string RingPointNames::Numbered(const Numbering& numbering, int position) const {
  const int turn = ring_.Turn();
  // The end of a turn is the point facing x- counted from point 0 counter-clockwise.
  int within = position;
  if (position < 0 || position > turn) {
    within = ((position % turn) + turn) % turn;
    if (within == 0 && position > 0) within = turn;
  }
  const int ordinal = numbering.ordinal[static_cast<std::size_t>(within)];
  const int zero = numbering.zero_ordinal;
  if (ordinal == zero) return "0";
  const int counter_clockwise = numbering.ordinal.back() - zero;
  if (ordinal > zero) return std::to_string(ordinal - zero + 1);
  return std::to_string(zero - ordinal + counter_clockwise + 3);
}

std::string RingPointNames::Lower(int position) const {
  if (ring_.lower == EndKind::Round) return Numbered(lower_, position);
  return Name(static_cast<std::size_t>(ring_.At(position).rect));
}

std::string RingPointNames::Upper(int position) const {
  std::string name = ring_.upper == EndKind::Round
                         ? Numbered(upper_, position)
                         : Name(static_cast<std::size_t>(ring_.At(position).top));
  if (ring_.lower == ring_.upper) name += UpperMark();
  return name;
}

std::string RingPointNames::SecondCopy(const std::string& name) const {
  const std::string mark = UpperMark();
  if (name == "C" + mark) return "C1" + mark;
  return name + (mark.empty() ? "'" : "*");
}

}  // namespace precise
