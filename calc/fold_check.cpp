// Detects a development that folds over itself. For very flat pieces, or rectangles whose corners
// nearly touch the round section in plan, the circle intersection can take the mirror point, and
// the pattern then turns back on itself: it cannot be cut as one piece.
#include "fold_check.h"

#include <array>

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

bool DevelopmentFoldsOver(const TRazvDannye& razv) {
  // Arc point k is arc[k]; arc[1] is point 1 and arc[0] is the origin, point 0.
  std::array<Point, 10> arc{};
  for (std::size_t k = 1; k <= 9; ++k) arc[k] = {razv.RazvX[k - 1], razv.RazvY[k - 1]};
  const Point a{razv.XA, razv.YA};
  const Point b{razv.XB, razv.YB};
  const Point c{razv.XC, razv.YC};

  // Every triangle of the layout, each listed so that a sound development turns them all
  // counter-clockwise: the half face at A, the fan at A, the face A-B, the fan at B, the half
  // face at B.
  const std::array<std::array<Point, 3>, 11> triangles = {{
      {arc[0], a, arc[1]},
      {arc[0], arc[2], a},
      {arc[2], arc[3], a},
      {arc[3], arc[4], a},
      {arc[4], arc[5], a},
      {arc[5], b, a},
      {arc[5], arc[6], b},
      {arc[6], arc[7], b},
      {arc[7], arc[8], b},
      {arc[8], arc[9], b},
      {arc[9], c, b},
  }};
  // One triangle turned the other way from the first, or flattened to a line, is a fold.
  const bool firstTurnsLeft = SignedArea2(triangles[0][0], triangles[0][1], triangles[0][2]) > 0;
  for (const auto& t : triangles) {
    const long double area = SignedArea2(t[0], t[1], t[2]);
    if (firstTurnsLeft ? !(area > 0) : !(area < 0)) return true;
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
