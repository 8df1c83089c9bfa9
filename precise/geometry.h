// Points and segments of the precise engine, in millimetres.
#pragma once

#include <algorithm>
#include <cmath>

namespace precise {

struct Point2 {
  double x = 0;
  double y = 0;
};

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Segment2 {
  Point2 from;
  Point2 to;
};

inline double Distance(Point2 p, Point2 q) {
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}
inline double Distance(Point3 p, Point3 q) {
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) +
                   (q.z - p.z) * (q.z - p.z));
}

// Twice the signed area of p, q, r: positive when they turn counter-clockwise.
inline double SignedArea2(Point2 p, Point2 q, Point2 r) {
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Distance of p from the segment a–b: from its nearest point, an end when p lies beyond it.
inline double DistanceToSegment(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, {a.x + t * dx, a.y + t * dy});
}

}  // namespace precise
