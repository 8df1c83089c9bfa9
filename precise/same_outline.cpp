// Matching two outlines point by point under every start and both faces.
#include "same_outline.h"

#include <cmath>

namespace precise {
namespace {

// The rigid motion that takes a0 to b0 and the direction a0→a1 to b0→b1, applied to every point
// of a; true when each lands within tolerance of its match in b.
bool MatchesFrom(const std::vector<Point2>& a, const std::vector<Point2>& b, std::size_t shift,
                 double tolerance) {
  const std::size_t m = a.size();
  const Point2 a0 = a[shift], a1 = a[(shift + 1) % m], b0 = b[0], b1 = b[1];
  if (std::abs(Distance(a0, a1) - Distance(b0, b1)) > tolerance) return false;
  const double turn = Angle(b1 - b0) - Angle(a1 - a0);
  const double c = std::cos(turn), s = std::sin(turn);
  for (std::size_t i = 0; i < m; ++i) {
    const Point2 p = a[(shift + i) % m];
    if (Distance(TurnedFrom(b0, p - a0, c, s), b[i]) > tolerance) return false;
  }
  return true;
}

}  // namespace

bool SameOutline(const std::vector<Point2>& p, const std::vector<Point2>& q, double tolerance) {
  if (p.size() != q.size() || p.size() < 2) return false;
  // Turned over: mirrored in the y axis and walked the other way, so it turns counter-clockwise.
  std::vector<Point2> mirrored;
  for (std::size_t i = q.size(); i-- > 0;) mirrored.push_back({-q[i].x, q[i].y});
  const std::vector<Point2>* faces[] = {&q, &mirrored};
  for (const std::vector<Point2>* a : faces) {
    for (std::size_t shift = 0; shift < p.size(); ++shift) {
      if (MatchesFrom(*a, p, shift, tolerance)) return true;
    }
  }
  return false;
}

}  // namespace precise
