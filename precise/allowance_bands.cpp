// Offsetting a part's edges into bands and joining them into the cutting outline.
#include "allowance_bands.h"

#include <algorithm>
#include <cmath>

#include "outline_crossings.h"

namespace precise {
namespace {

// A mitre longer than this many band widths is cut square instead.
constexpr double kMitreLimit = 4;
// Below this sine of the turn two edges count as one straight line.
constexpr double kStraight = 1e-7;

Point2 Direction(Point2 p, Point2 q) { return (q - p) / Distance(p, q); }

// Where the line through p along u meets the line through q along v (not parallel).
Point2 LinesMeet(Point2 p, Point2 u, Point2 q, Point2 v) {
  return p + (Cross(q - p, v) / Cross(u, v)) * u;
}

}  // namespace

Bands AddBands(const std::vector<Point2>& outline, const std::vector<double>& widths) {
  // Without a band the cutting outline is the part's own, point for point.
  if (std::all_of(widths.begin(), widths.end(), [](double w) { return w == 0; })) {
    Bands none;
    none.cut = outline;
    return none;
  }
  const std::size_t m = outline.size();
  std::vector<Point2> dir(m), normal(m);
  for (std::size_t i = 0; i < m; ++i) {
    dir[i] = Direction(outline[i], outline[(i + 1) % m]);
    normal[i] = -Perpendicular(dir[i]);  // outward: right of a counter-clockwise edge
  }
  // The outer ends of each band: where it starts (at outline[i]) and ends (at the next point).
  std::vector<Point2> start(m), end(m);
  Bands bands;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t before = (i + m - 1) % m;
    const Point2 v = outline[i];
    const double w1 = widths[before];
    const double w2 = widths[i];
    const Point2 d1 = dir[before], d2 = dir[i], n1 = normal[before], n2 = normal[i];
    const double turn = Cross(d1, d2);
    const bool straight = std::abs(turn) < kStraight && Dot(d1, d2) > 0;
    const Point2 o1 = v + w1 * n1;
    const Point2 o2 = v + w2 * n2;
    std::vector<Point2>& cut = bands.cut;
    if (w1 == 0 && w2 == 0) {
      cut.push_back(v);
    } else if (w1 > 0 && w2 > 0) {
      if (straight && w1 == w2) {
        // One point, so that the same shape met from either side has the same points.
        end[before] = start[i] = Midpoint(o1, o2);
        cut.push_back(end[before]);
      } else if (straight) {
        end[before] = o1;
        start[i] = o2;
        cut.insert(cut.end(), {o1, o2});
      } else {
        const Point2 mitre = LinesMeet(o1, d1, o2, d2);
        if (turn > 0 && Distance(mitre, v) > kMitreLimit * std::max(w1, w2)) {
          end[before] = o1;
          start[i] = o2;
          cut.insert(cut.end(), {o1, v, o2});
        } else {
          end[before] = start[i] = mitre;
          cut.push_back(mitre);
        }
      }
    } else if (w1 > 0) {
      // A band before an edge without one.
      end[before] = turn >= 0 || straight ? o1 : LinesMeet(o1, d1, v, d2);
      cut.push_back(end[before]);
      if (turn >= 0 || straight) cut.push_back(v);
    } else {
      start[i] = turn >= 0 || straight ? o2 : LinesMeet(o2, d2, v, d1);
      if (turn >= 0 || straight) cut.push_back(v);
      cut.push_back(start[i]);
    }
  }
  for (std::size_t i = 0; i < m; ++i) {
    if (widths[i] == 0) continue;
    const Point2 p = outline[i], q = outline[(i + 1) % m];
    bands.fold_lines.push_back({p, q});
    bands.strips.push_back({p, q, end[i], start[i]});
    // A band must run forward along its edge: an edge shorter than its neighbours' mitres take
    // turns the band inside out.
    if (!(Dot(end[i] - start[i], dir[i]) > 0)) bands.clear = false;
  }
  if (bands.clear && !bands.fold_lines.empty()) {
    bands.clear = PolygonArea2(bands.cut) > 0 && OutlineCrossings(bands.cut).empty();
  }
  return bands;
}

}  // namespace precise
