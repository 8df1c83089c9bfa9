// The convex hull of points in the plane, which the window's sketch shades as the sheet.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry.h"

namespace {

using precise::Point2;

struct HullCase {
  const char* name;
  std::vector<Point2> points;
  std::vector<Point2> hull;  // counter-clockwise from the lowest leftmost point
};

TEST(ConvexHull, KnownShapes) {
  const HullCase cases[] = {
      {"square with inner and edge points",
       {{1, 1}, {0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {0, 1}, {1.5, 0.5}},
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"repeated corners", {{0, 0}, {3, 0}, {0, 0}, {0, 4}, {3, 0}}, {{0, 0}, {3, 0}, {0, 4}}},
      {"points on one line", {{2, 2}, {0, 0}, {1, 1}, {3, 3}}, {{0, 0}, {3, 3}}},
      {"one point, which bounds nothing", {{5, -1}}, {}},
      {"none", {}, {}},
  };
  for (const HullCase& c : cases) {
    const std::vector<Point2> hull = precise::ConvexHull(c.points);
    ASSERT_EQ(hull.size(), c.hull.size()) << c.name;
    for (std::size_t i = 0; i < hull.size(); ++i) {
      EXPECT_EQ(hull[i].x, c.hull[i].x) << c.name << " vertex " << i;
      EXPECT_EQ(hull[i].y, c.hull[i].y) << c.name << " vertex " << i;
    }
  }
}

// Random clouds: every point lies inside or on the hull, which turns left at every vertex, and
// every vertex is one of the points.
TEST(ConvexHull, RandomCloudsLieInsideAConvexHullOfTheirOwnPoints) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-500, 500);
  for (int cloud = 0; cloud < 200; ++cloud) {
    std::vector<Point2> points(3 + cloud % 60);
    for (Point2& p : points) p = {coordinate(random), coordinate(random)};
    const std::vector<Point2> hull = precise::ConvexHull(points);
    ASSERT_GE(hull.size(), 3u);
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const Point2 a = hull[i];
      const Point2 b = hull[(i + 1) % hull.size()];
      const Point2 c = hull[(i + 2) % hull.size()];
      EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << cloud;
      for (const Point2& p : points) {
        EXPECT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-9) << cloud;
      }
      bool given = false;
      for (const Point2& p : points) given = given || (p.x == a.x && p.y == a.y);
      EXPECT_TRUE(given) << cloud;
    }
  }
}

}  // namespace
