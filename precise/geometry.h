// Points and segments of the precise engine, in millimetres.
#pragma once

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

}  // namespace precise
