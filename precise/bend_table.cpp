// The bend lines of a part and the angles between the flat regions they bound.
#include "bend_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "end_curves.h"

namespace precise {
namespace {

class BendTableBuilder {
 public:
  BendTableBuilder(const Ring& ring, int from, std::span<const Point2> rect,
                   std::span<const Point2> round, std::span<const char> is_bend)
      : ring_(ring),
        from_(from),
        count_(static_cast<int>(rect.size())),
        rect_(rect),
        round_(round),
        bend_(is_bend) {}

  std::vector<BendRow> Run() const {
    std::vector<BendRow> table;
    table.reserve(static_cast<std::size_t>(std::count(bend_.begin(), bend_.end(), 1)));
    // The region after one bend is most often the region before the next: its normal is kept.
    int last_from = -1;
    int last_to = -1;
    Point3 last;
    const auto normal = [&](int j, int k) {
      if (j != last_from || k != last_to) {
        last = RegionNormal(j, k);
        last_from = j;
        last_to = k;
      }
      return last;
    };
    // The seam rulings at the two ends are cut edges, not bends.
    for (int i = 1; i + 1 < count_; ++i) {
      if (!IsBend(i)) continue;
      const Point3 bend_rect = Rect3(i);
      const Point3 bend_top = Top3(i);
      const Point3 before = normal(Before(i), i);
      const Point3 after = normal(i, After(i));
      BendRow row;
      row.number = static_cast<int>(table.size()) + 1;
      row.line = {rect_[static_cast<std::size_t>(i)], round_[static_cast<std::size_t>(i)]};
      row.length = Distance(bend_rect, bend_top);
      row.angle =
          std::atan2(Norm(Cross(before, after)), Dot(before, after)) * 180 / std::numbers::pi;
      // The region after the line lies on the side of the plane before it that its far ruling's
      // middle shows; the plane's normal points to the drawn face where the flat region turns
      // counter-clockwise as its space polygon does about that normal.
      const int far = After(i);
      const Point3 far_middle = 0.5 * (Rect3(far) + Top3(far));
      const double rise = Dot(before, far_middle - bend_rect) * FlatTurn(Before(i), i);
      row.side = rise > 0 ? BendSide::Up : BendSide::Down;
      table.push_back(row);
    }
    return table;
  }

 private:
  const Ruling& R(int i) const { return ring_.At(from_ + i); }
  Point3 Rect3(int i) const { return ring_.space[static_cast<std::size_t>(R(i).rect)]; }
  Point3 Top3(int i) const { return ring_.space[static_cast<std::size_t>(R(i).top)]; }

  bool IsBend(int i) const { return bend_[static_cast<std::size_t>(i)] != 0; }

  // The ruling that bounds the flat region before bend i: the side's face before the fan at its
  // first step, else the nearest bend before it (in its fan, or in the fan before where the two
  // fans meet on this ruling), or the part's first ruling.
  int Before(int i) const {
    if (R(i).step == 0 && !OpensOnFanEnd(i)) return i - 1;
    for (int j = i - 1; j > 0; --j) {
      if (IsBend(j)) return j;
    }
    return 0;
  }
  // After bend i: the side's face after the fan at its last step, else the nearest bend after it
  // (a fan that ends on the next fan's first ruling has no last step of its own), or the part's
  // last ruling.
  int After(int i) const {
    const Ruling& bend = R(i);
    if (bend.step == bend.steps) return i + 1;
    for (int j = i + 1; j + 1 < count_; ++j) {
      if (IsBend(j)) return j;
    }
    return count_ - 1;
  }
  // Whether the fan of ruling i opens on the ruling that ends the fan before it: the fan ruling
  // nearest before i (past the diagonals) has not reached its fan's last step.
  bool OpensOnFanEnd(int i) const {
    for (int j = i - 1; j >= 0; --j) {
      if (R(j).corner >= 0) return R(j).step < R(j).steps;
    }
    return false;
  }

  // The vector area of the region between rulings j < k, its corners taken round as
  // rect j, top j, top k, rect k: half the cross product of its diagonals.
  Point3 RegionNormal(int j, int k) const {
    const Point3 area = Cross(Top3(k) - Rect3(j), Rect3(k) - Top3(j));
    return (1 / Norm(area)) * area;
  }
  // +1 when the flat region between rulings j < k, taken round in the same order, turns
  // counter-clockwise in the drawing, else −1.
  double FlatTurn(int j, int k) const {
    const Point2 a = rect_[static_cast<std::size_t>(j)];
    const Point2 b = round_[static_cast<std::size_t>(j)];
    const Point2 c = round_[static_cast<std::size_t>(k)];
    const Point2 d = rect_[static_cast<std::size_t>(k)];
    const double twice_area = (c.x - a.x) * (d.y - b.y) - (c.y - a.y) * (d.x - b.x);
    return twice_area > 0 ? 1 : -1;
  }

  const Ring& ring_;
  int from_;
  int count_;
  std::span<const Point2> rect_;
  std::span<const Point2> round_;
  std::span<const char> bend_;  // by ruling of the part: non-zero where it is a bend
};

}  // namespace

const char* BendSideName(BendSide side) { return side == BendSide::Up ? "up" : "down"; }

std::vector<BendRow> MakeBendTable(const Ring& ring, int from, std::span<const Point2> rect,
                                   std::span<const Point2> round, std::span<const char> is_bend) {
  return BendTableBuilder(ring, from, rect, round, is_bend).Run();
}

double LargestBendAngle(const std::vector<BendRow>& table) {
  double largest = 0;
  for (const BendRow& row : table) largest = std::max(largest, row.angle);
  return largest;
}

}  // namespace precise
