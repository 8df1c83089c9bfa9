// Carrying the pattern's flat lines onto the formed surface for the 3D picture.
#include "piece_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

namespace precise {
namespace {

// How far p lies outside the triangle, in its barycentric weights (0 inside), and the weights.
double Outside(const FlatTriangle& t, Point2 p, std::array<double, 3>& weights) {
  const double whole = SignedArea2(t.flat[0], t.flat[1], t.flat[2]);
  if (whole == 0) return std::numeric_limits<double>::infinity();
  weights = {SignedArea2(p, t.flat[1], t.flat[2]) / whole,
             SignedArea2(t.flat[0], p, t.flat[2]) / whole,
             SignedArea2(t.flat[0], t.flat[1], p) / whole};
  return -std::min({weights[0], weights[1], weights[2], 0.0});
}

// The triangle's unit normal, turned to point along `away` rather than against it.
Point3 NormalAlong(const FlatTriangle& t, const Point3& away) {
  const Point3 n = Unit(AreaVector(t.space[0], t.space[1], t.space[2]));
  return Dot(n, away) < 0 ? -n : n;
}

Point3 PointOf(const MidSurface& surface, int i) {
  return surface.points[static_cast<std::size_t>(i)];
}

// The part of each surface triangle: the parts' triangles hold the same space corners as the
// whole pattern's, so a triangle is known by its corners made one point as the surface makes them.
std::vector<int> TriangleParts(const FlatPattern& pattern, const MidSurface& surface) {
  std::vector<int> parts(surface.triangles.size(), 0);
  if (pattern.parts().size() < 2) return parts;
  std::map<WeldKey, int> point_index;
  for (std::size_t i = 0; i < surface.points.size(); ++i) {
    point_index.emplace(WeldKeyOf(surface.points[i]), static_cast<int>(i));
  }
  using Corners = std::array<int, 3>;
  const auto sorted = [](Corners corners) {
    std::sort(corners.begin(), corners.end());
    return corners;
  };
  std::map<Corners, int> part_of;
  for (std::size_t part = 0; part < pattern.parts().size(); ++part) {
    for (const FlatTriangle& t : pattern.parts()[part].triangles) {
      Corners corners{};
      bool known = true;
      for (std::size_t j = 0; j < 3 && known; ++j) {
        const auto found = point_index.find(WeldKeyOf(t.space[j]));
        known = found != point_index.end();
        if (known) corners[j] = found->second;
      }
      if (known) part_of.emplace(sorted(corners), static_cast<int>(part));
    }
  }
  for (std::size_t i = 0; i < surface.triangles.size(); ++i) {
    const auto found = part_of.find(sorted(surface.triangles[i]));
    if (found != part_of.end()) parts[i] = found->second;
  }
  return parts;
}

// SpacePointOf through the given triangles: the whole pattern's, or one part's in its own frame.
ScenePoint SpacePointIn(const std::vector<FlatTriangle>& triangles, Point3 inside, Point2 p) {
  const FlatTriangle* best = nullptr;
  std::array<double, 3> best_weights{};
  double best_outside = std::numeric_limits<double>::infinity();
  for (const FlatTriangle& t : triangles) {
    std::array<double, 3> weights{};
    const double outside = Outside(t, p, weights);
    if (outside < best_outside) {
      best_outside = outside;
      best = &t;
      best_weights = weights;
    }
    if (outside == 0) break;
  }
  if (best == nullptr) return {};
  ScenePoint point;
  for (std::size_t j = 0; j < 3; ++j) point.at += best_weights[j] * best->space[j];
  // The piece is convex: out is away from any point inside it.
  point.normal = NormalAlong(*best, point.at - inside);
  return point;
}

SceneLine LineIn(const std::vector<FlatTriangle>& triangles, Point3 inside, const Segment2& s) {
  const ScenePoint middle = SpacePointIn(triangles, inside, Midpoint(s.from, s.to));
  return SceneLine{SpacePointIn(triangles, inside, s.from).at,
                   SpacePointIn(triangles, inside, s.to).at, middle.normal};
}

}  // namespace

ScenePoint SpacePointOf(const FlatPattern& pattern, Point3 inside, Point2 p) {
  return SpacePointIn(pattern.triangles(), inside, p);
}

PieceScene SceneOf(const FlatPattern& pattern) {
  PieceScene scene;
  scene.surface = MidSurfaceOf(pattern);
  const MidSurface& surface = scene.surface;
  scene.triangle_parts = TriangleParts(pattern, surface);

  std::map<std::pair<int, int>, Point3> edge_normals;
  for (const auto& t : surface.triangles) {
    const Point3 n =
        Unit(AreaVector(PointOf(surface, t[0]), PointOf(surface, t[1]), PointOf(surface, t[2])));
    for (std::size_t j = 0; j < 3; ++j) edge_normals[{t[j], t[(j + 1) % 3]}] = n;
  }
  for (const std::vector<int>& end : surface.ends) {
    for (std::size_t k = 0; k < end.size(); ++k) {
      const int a = end[k];
      const int b = end[(k + 1) % end.size()];
      scene.end_edges.push_back({PointOf(surface, a), PointOf(surface, b), edge_normals[{a, b}]});
    }
  }

  // The mean of the points lies inside the convex piece.
  Point3 inside;
  for (const Point3& q : surface.points) inside += q / static_cast<double>(surface.points.size());
  for (const Segment2& s : pattern.bend_lines()) {
    scene.bend_lines.push_back(LineIn(pattern.triangles(), inside, s));
  }
  if (pattern.parts().size() < 2) {
    for (const Segment2& s : pattern.seam_edges()) {
      scene.seams.push_back(LineIn(pattern.triangles(), inside, s));
    }
  } else {
    // Every seam starts one part: its first seam edge, carried up through that part's triangles.
    for (const PatternPart& part : pattern.parts()) {
      scene.seams.push_back(LineIn(part.triangles, inside, part.seam_edges.back().edge));
    }
  }
  for (const Point2& p : pattern.fold_marks()) {
    scene.fold_marks.push_back(SpacePointOf(pattern, inside, p));
  }
  return scene;
}

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

Point3 SceneView::Turned(Point3 p) const {
  const double a = Radians(azimuth);
  const double e = Radians(elevation);
  const Point3 d = p - centre;
  // About z by the azimuth, then tipped towards the viewer by the elevation.
  const double across = std::cos(a) * d.x - std::sin(a) * d.y;
  const double away = std::sin(a) * d.x + std::cos(a) * d.y;
  return {across, std::cos(e) * d.z + std::sin(e) * away, std::sin(e) * d.z - std::cos(e) * away};
}

Point3 SceneView::Towards() const {
  // The third row of the turn in Turned.
  const double a = Radians(azimuth);
  const double e = Radians(elevation);
  return {-std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e)};
}

SceneBounds BoundsOf(const MidSurface& surface) {
  SceneBounds bounds;
  if (surface.points.empty()) return bounds;
  Point3 low = surface.points.front();
  Point3 high = surface.points.front();
  for (const Point3& p : surface.points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  bounds.centre = (low + high) / 2;
  bounds.radius = 0;
  for (const Point3& p : surface.points) {
    bounds.radius = std::max(bounds.radius, Distance(bounds.centre, p));
  }
  bounds.radius = std::max(bounds.radius, 1e-9);
  return bounds;
}

std::vector<SceneLine> SceneLines(const PieceScene& scene) {
  std::vector<SceneLine> lines = scene.end_edges;
  lines.insert(lines.end(), scene.bend_lines.begin(), scene.bend_lines.end());
  lines.insert(lines.end(), scene.seams.begin(), scene.seams.end());
  return lines;
}

ScenePaint PaintOf(const PieceScene& scene, const SceneView& view) {
  const MidSurface& surface = scene.surface;
  const Point3 towards = view.Towards();
  ScenePaint paint;
  paint.facing.reserve(surface.triangles.size());
  for (const auto& t : surface.triangles) {
    const Point3 p0 = PointOf(surface, t[0]);
    const Point3 p1 = PointOf(surface, t[1]);
    const Point3 p2 = PointOf(surface, t[2]);
    const double facing = Dot(Unit(AreaVector(p0, p1, p2)), towards);
    const double depth = (view.Turned(p0).z + view.Turned(p1).z + view.Turned(p2).z) / 3;
    paint.order.push_back({facing > 0, PaintStep::Triangle, depth, paint.facing.size()});
    paint.facing.push_back(facing);
  }
  const std::vector<SceneLine> lines = SceneLines(scene);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double depth = (view.Turned(lines[i].from).z + view.Turned(lines[i].to).z) / 2;
    paint.order.push_back({Dot(lines[i].normal, towards) > 0, PaintStep::Line, depth, i});
  }
  std::sort(paint.order.begin(), paint.order.end(), [](const PaintStep& p, const PaintStep& q) {
    return std::tie(p.front, p.kind, p.depth) < std::tie(q.front, q.kind, q.depth);
  });
  return paint;
}

}  // namespace precise
