// Detects a development that folds over itself. For very flat pieces, or rectangles whose corners
// nearly touch the round section in plan, the circle intersection can take the mirror point, and
// the pattern then turns back on itself: it cannot be cut as one piece.
#include "fold_check.h"

#include "classic_layout.h"

namespace {

struct Point {
  double x;
  double y;
};

// Twice the signed area: positive when p, q, r turn counter-clockwise.
long double SignedArea2(Point p, Point q, Point r) {
  const long double qx = static_cast<long double>(q.x) - p.x;
  const long double qy = static_cast<long double>(q.y) - p.y;
  const long double rx = static_cast<long double>(r.x) - p.x;
  const long double ry = static_cast<long double>(r.y) - p.y;
  return qx * ry - qy * rx;
}

}  // namespace

bool DevelopmentFoldsOver(const ClassicDevelopment& development) {
  auto at = [&development](LayoutPoint point) {
    const LayoutRef ref{point};
    return Point{LayoutX(development, ref), LayoutY(development, ref)};
  };
  // A sound development turns every triangle of the layout counter-clockwise. One triangle turned
  // the other way from the first, or flattened to a line, is a fold.
  bool first_turns_left = false;
  for (std::size_t i = 0; i < kClassicRightHalfTriangles.size(); ++i) {
    const auto& t = kClassicRightHalfTriangles[i];
    const long double area = SignedArea2(at(t[0]), at(t[1]), at(t[2]));
    if (i == 0) first_turns_left = area > 0;
    if (first_turns_left ? !(area > 0) : !(area < 0)) return true;
  }
  return false;
}

const char* const kFoldOverWarning =
    "При этих размерах развертка\r"
    "накладывается сама на себя\r"
    "и для раскроя непригодна!\r"
    "Если переход слишком плоский -\r"
    "увеличьте высоту перехода;\r"
    "если углы прямоугольного сечения\r"
    "слишком близки к круглому -\r"
    "увеличьте диаметр круглого сечения\r"
    "или уменьшите стороны прямоугольного.";
