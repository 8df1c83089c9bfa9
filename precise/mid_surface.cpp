// Welding the pattern's space triangles into one oriented mesh and finding its two ends.
#include "mid_surface.h"

#include <cmath>
#include <map>
#include <utility>

namespace precise {
namespace {

// Twice the flux of the mesh's area vectors away from the point `inside`: positive when the
// triangles face away from it.
double OutwardFlux(const MidSurface& mesh, Point3 inside) {
  double flux = 0;
  for (const auto& t : mesh.triangles) {
    const Point3 a = mesh.points[static_cast<std::size_t>(t[0])];
    const Point3 b = mesh.points[static_cast<std::size_t>(t[1])];
    const Point3 c = mesh.points[static_cast<std::size_t>(t[2])];
    flux += Dot(AreaVector(a, b, c), Centroid(a, b, c) - inside);
  }
  return flux;
}

// Directed edges used by one triangle only, chained into closed loops.
std::vector<std::vector<int>> EndLoops(const MidSurface& mesh) {
  std::map<std::pair<int, int>, int> uses;
  for (const auto& t : mesh.triangles) {
    for (std::size_t j = 0; j < 3; ++j) ++uses[{t[j], t[(j + 1) % 3]}];
  }
  std::map<int, int> next;
  for (const auto& [edge, count] : uses) {
    if (uses.count({edge.second, edge.first}) == 0) next[edge.first] = edge.second;
  }
  std::vector<std::vector<int>> loops;
  while (!next.empty()) {
    std::vector<int> loop;
    int at = next.begin()->first;
    while (next.count(at) != 0) {
      loop.push_back(at);
      const int to = next[at];
      next.erase(at);
      at = to;
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace

WeldKey WeldKeyOf(Point3 p) {
  return {std::round(p.x / kWeldDistance), std::round(p.y / kWeldDistance),
          std::round(p.z / kWeldDistance)};
}

namespace {

// The triangles with their shared corners made one point.
MidSurface Welded(const std::vector<FlatTriangle>& triangles) {
  MidSurface mesh;
  std::map<WeldKey, int> index;
  const auto weld = [&](Point3 p) {
    const auto [at, added] = index.try_emplace(WeldKeyOf(p), static_cast<int>(mesh.points.size()));
    if (added) mesh.points.push_back(p);
    return at->second;
  };
  // The engine lists each triangle counter-clockwise in the development, so the order of its
  // corners turns the same way round the surface for every triangle, folded or not.
  for (const FlatTriangle& triangle : triangles) {
    const std::array<int, 3> t{weld(triangle.space[0]), weld(triangle.space[1]),
                               weld(triangle.space[2])};
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
    mesh.triangles.push_back(t);
  }
  return mesh;
}

void FaceAwayFrom(MidSurface& mesh, Point3 inside) {
  if (OutwardFlux(mesh, inside) < 0) {
    for (auto& t : mesh.triangles) std::swap(t[1], t[2]);
  }
  mesh.ends = EndLoops(mesh);
}

}  // namespace

MidSurface MidSurfaceOf(const FlatPattern& pattern) {
  MidSurface mesh = Welded(pattern.triangles());
  if (mesh.points.empty()) return mesh;
  // The piece is convex, so the mean of its points lies inside it.
  Point3 inside;
  for (const Point3& p : mesh.points) inside += p;
  FaceAwayFrom(mesh, inside / static_cast<double>(mesh.points.size()));
  return mesh;
}

MidSurface MidSurfaceOf(const std::vector<FlatTriangle>& triangles, Point3 inside) {
  MidSurface mesh = Welded(triangles);
  if (!mesh.points.empty()) FaceAwayFrom(mesh, inside);
  return mesh;
}

}  // namespace precise
