// Self-crossings of a closed outline by a sweep along x: only edges whose x ranges overlap are
// compared, so a long round edge of short chords costs little more than linear time.
#include "outline_crossings.h"

#include <algorithm>
#include <numeric>

namespace precise {
namespace {

struct Edge {
  std::size_t index;
  Point2 p;
  Point2 q;
  double min_x;
  double max_x;
};

bool Neighbours(std::size_t i, std::size_t j, std::size_t count) {
  const std::size_t d = i > j ? i - j : j - i;
  return d <= 1 || d == count - 1;
}

// Proper or touching intersection of p1-q1 and p2-q2; the meeting point in `at`.
bool EdgesMeet(const Edge& e, const Edge& f, Point2& at) {
  const double d1 = SignedArea2(f.p, f.q, e.p);
  const double d2 = SignedArea2(f.p, f.q, e.q);
  const double d3 = SignedArea2(e.p, e.q, f.p);
  const double d4 = SignedArea2(e.p, e.q, f.q);
  if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0) || (d3 > 0 && d4 > 0) || (d3 < 0 && d4 < 0)) {
    return false;
  }
  if (d1 == d2) {
    // Collinear: they meet only where their ranges overlap.
    const bool overlap = std::min(e.p.y, e.q.y) <= std::max(f.p.y, f.q.y) &&
                         std::min(f.p.y, f.q.y) <= std::max(e.p.y, e.q.y) && e.min_x <= f.max_x &&
                         f.min_x <= e.max_x;
    at = e.p;
    return overlap && d1 == 0;
  }
  const double t = d1 / (d1 - d2);
  at = Between(e.p, e.q, t);
  return true;
}

}  // namespace

std::vector<Point2> OutlineCrossings(const std::vector<Point2>& outline) {
  const std::size_t count = outline.size();
  std::vector<Edge> edges;
  edges.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Point2 p = outline[i];
    const Point2 q = outline[(i + 1) % count];
    edges.push_back({i, p, q, std::min(p.x, q.x), std::max(p.x, q.x)});
  }
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.min_x < b.min_x; });

  std::vector<Point2> crossings;
  for (std::size_t a = 0; a < edges.size(); ++a) {
    const Edge& e = edges[a];
    const double e_min_y = std::min(e.p.y, e.q.y);
    const double e_max_y = std::max(e.p.y, e.q.y);
    for (std::size_t b = a + 1; b < edges.size() && edges[b].min_x <= e.max_x; ++b) {
      const Edge& f = edges[b];
      if (Neighbours(e.index, f.index, count)) continue;
      if (std::max(f.p.y, f.q.y) < e_min_y || std::min(f.p.y, f.q.y) > e_max_y) continue;
      Point2 at;
      if (EdgesMeet(e, f, at)) crossings.push_back(at);
    }
  }
  return crossings;
}

}  // namespace precise
