// The geometry vocabulary of the precise engine, in millimetres: points and vectors in the plane
// and in space with their arithmetic, products, lengths, distances and areas, and the rectangle's
// sides. Every other file works with these; none writes a coordinate sum of its own.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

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

// Each operation works coordinate by coordinate in the order written, so that a formula written
// with them rounds as the same formula written out coordinate by coordinate.
inline Point2 operator+(Point2 p, Point2 q) { return {p.x + q.x, p.y + q.y}; }
inline Point2 operator-(Point2 p, Point2 q) { return {p.x - q.x, p.y - q.y}; }
inline Point2 operator-(Point2 p) { return {-p.x, -p.y}; }
inline Point2 operator*(double s, Point2 p) { return {s * p.x, s * p.y}; }
inline Point2 operator/(Point2 p, double s) { return {p.x / s, p.y / s}; }
inline Point2& operator+=(Point2& p, Point2 q) { return p = p + q; }
inline bool operator==(Point2 p, Point2 q) { return p.x == q.x && p.y == q.y; }

inline Point3 operator+(Point3 p, Point3 q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline Point3 operator-(Point3 p, Point3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline Point3 operator-(Point3 p) { return {-p.x, -p.y, -p.z}; }
inline Point3 operator*(double s, Point3 p) { return {s * p.x, s * p.y, s * p.z}; }
inline Point3 operator/(Point3 p, double s) { return {p.x / s, p.y / s, p.z / s}; }
inline Point3& operator+=(Point3& p, Point3 q) { return p = p + q; }
inline bool operator==(Point3 p, Point3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; }

inline double Dot(Point2 p, Point2 q) { return p.x * q.x + p.y * q.y; }
inline double Dot(Point3 p, Point3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
// The plane's cross product: positive when q turns counter-clockwise from p.
inline double Cross(Point2 p, Point2 q) { return p.x * q.y - p.y * q.x; }
inline Point3 Cross(Point3 p, Point3 q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
// p turned a quarter counter-clockwise.
inline Point2 Perpendicular(Point2 p) { return {-p.y, p.x}; }

inline double Norm(Point2 p) { return std::sqrt(Dot(p, p)); }
inline double Norm(Point3 p) { return std::sqrt(Dot(p, p)); }
// p over its length; the zero vector stays zero.
inline Point2 Unit(Point2 p) {
  const double length = Norm(p);
  return length > 0 ? p / length : Point2{};
}
inline Point3 Unit(Point3 p) {
  const double length = Norm(p);
  return length > 0 ? p / length : Point3{};
}
// The same scaled by the reciprocal of the length, which can round apart from Unit in the last
// place (the STEP file's faces are built with it); the zero vector stays zero.
inline Point3 UnitByReciprocal(Point3 p) {
  const double length = Norm(p);
  return length > 0 ? (1 / length) * p : p;
}

inline double Distance(Point2 p, Point2 q) { return Norm(q - p); }
inline double Distance(Point3 p, Point3 q) { return Norm(q - p); }

// The direction of v, from +x counter-clockwise, in (−π, π].
inline double Angle(Point2 v) { return std::atan2(v.y, v.x); }

// The point a + t·(b − a) on the line through a and b.
inline Point2 Between(Point2 a, Point2 b, double t) { return a + t * (b - a); }
inline Point2 Midpoint(Point2 a, Point2 b) { return (a + b) / 2; }

// d turned by the angle of cosine c and sine s, placed at `at`: at + (c·d.x − s·d.y, s·d.x +
// c·d.y).
inline Point2 TurnedFrom(Point2 at, Point2 d, double c, double s) {
  return {at.x + c * d.x - s * d.y, at.y + s * d.x + c * d.y};
}

// Twice the signed area of p, q, r: positive when they turn counter-clockwise.
inline double SignedArea2(Point2 p, Point2 q, Point2 r) { return Cross(q - p, r - p); }

// The convex hull of the points, counter-clockwise from the lowest leftmost, without points on
// its edges (Andrew's monotone chain); fewer than two distinct points bound nothing.
inline std::vector<Point2> ConvexHull(std::vector<Point2> points) {
  if (points.size() < 2) return {};
  std::sort(points.begin(), points.end(),
            [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Point2> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && SignedArea2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && SignedArea2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

// Twice the signed area of a closed polygon: positive counter-clockwise.
inline double PolygonArea2(const std::vector<Point2>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2 p = polygon[i];
    const Point2 q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice;
}

// Half the cross product of the edges from a: the triangle's area along its normal, which points
// to where a, b, c turn counter-clockwise.
inline Point3 AreaVector(Point3 a, Point3 b, Point3 c) { return Cross(b - a, c - a) / 2; }

// Twice the area vector of a closed loop of points (Newell's sum), square to its best plane.
inline Point3 LoopAreaVector2(const std::vector<Point3>& loop) {
  Point3 n;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point3 p = loop[i];
    const Point3 q = loop[(i + 1) % loop.size()];
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  return n;
}

inline Point3 Centroid(Point3 a, Point3 b, Point3 c) { return (a + b + c) / 3; }
inline Point2 Centroid(const std::array<Point2, 3>& t) { return (t[0] + t[1] + t[2]) / 3; }

// Distance of p from the segment a–b: from its nearest point, an end when p lies beyond it.
inline double DistanceToSegment(Point2 p, Point2 a, Point2 b) {
  const Point2 d = b - a;
  const double length2 = Dot(d, d);
  double t = length2 > 0 ? Dot(p - a, d) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, a + t * d);
}

// The rectangle's sides, counter-clockwise seen from +z from the middle of x−, where the seams,
// the ring and the presets all start.
enum class Side { XMinus, YMinus, XPlus, YPlus };
inline constexpr std::array<Side, 4> kSides = {Side::XMinus, Side::YMinus, Side::XPlus,
                                               Side::YPlus};
// "x-", "y-", "x+", "y+": the names of the sides' middles as seam lines.
inline constexpr std::array<const char*, 4> kSideNames = {"x-", "y-", "x+", "y+"};

inline const char* SideName(Side side) { return kSideNames[static_cast<std::size_t>(side)]; }
inline std::optional<Side> SideNamed(std::string_view name) {
  for (const Side side : kSides) {
    if (name == SideName(side)) return side;
  }
  return std::nullopt;
}
// The side `steps` on counter-clockwise.
inline Side SideAfter(Side side, int steps) {
  return kSides[static_cast<std::size_t>((static_cast<int>(side) + steps % 4 + 4) % 4)];
}

}  // namespace precise
