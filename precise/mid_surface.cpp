// Welding the pattern's space triangles into one oriented mesh and finding its two ends.
#include "mid_surface.h"

#include <cmath>
#include <map>
#include <utility>

namespace precise {
namespace {

Point3 Minus(Point3 p, Point3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

// Twice the flux of the mesh's area vectors away from the point `inside`: positive when the
// triangles face away from it.
double OutwardFlux(const MidSurface& mesh, Point3 inside) {
  double flux = 0;
  for (const auto& t : mesh.triangles) {
    const Point3 a = mesh.points[static_cast<std::size_t>(t[0])];
    const Point3 b = mesh.points[static_cast<std::size_t>(t[1])];
    const Point3 c = mesh.points[static_cast<std::size_t>(t[2])];
    const Point3 n = AreaVector(a, b, c);
    const Point3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    const Point3 out = Minus(centre, inside);
    flux += n.x * out.x + n.y * out.y + n.z * out.z;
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

Point3 AreaVector(Point3 a, Point3 b, Point3 c) {
  const Point3 u = Minus(b, a);
  const Point3 v = Minus(c, a);
  return {(u.y * v.z - u.z * v.y) / 2, (u.z * v.x - u.x * v.z) / 2, (u.x * v.y - u.y * v.x) / 2};
}

MidSurface MidSurfaceOf(const FlatPattern& pattern) {
  MidSurface mesh;
  std::map<WeldKey, int> index;
  const auto weld = [&](Point3 p) {
    const auto [at, added] = index.try_emplace(WeldKeyOf(p), static_cast<int>(mesh.points.size()));
    if (added) mesh.points.push_back(p);
    return at->second;
  };
  // The engine lists each triangle counter-clockwise in the development, so the order of its
  // corners turns the same way round the surface for every triangle, folded or not.
  for (const FlatTriangle& triangle : pattern.triangles()) {
    const std::array<int, 3> t{weld(triangle.space[0]), weld(triangle.space[1]),
                               weld(triangle.space[2])};
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
    mesh.triangles.push_back(t);
  }
  if (mesh.points.empty()) return mesh;

  // The piece is convex, so the mean of its points lies inside it.
  Point3 inside;
  for (const Point3& p : mesh.points) {
    inside.x += p.x;
    inside.y += p.y;
    inside.z += p.z;
  }
  const double count = static_cast<double>(mesh.points.size());
  inside = {inside.x / count, inside.y / count, inside.z / count};
  if (OutwardFlux(mesh, inside) < 0) {
    for (auto& t : mesh.triangles) std::swap(t[1], t[2]);
  }
  mesh.ends = EndLoops(mesh);
  return mesh;
}

}  // namespace precise
