// The neutral surface welded from the pattern's triangles: one tube of the pattern's area whose two
// ends are the rectangle at z = 0 and the round edge at z = H, every triangle facing out; and the
// 3D view's scene, whose triangles each know their part.
#include "mid_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pattern_engine.h"
#include "piece_scene.h"
#include "pieces.h"

namespace {

using precise::Point3;

double Length(Point3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(MidSurface, IsOneOutwardTubeBetweenTheTwoEnds) {
  for (const NamedPiece& named : TablePieces()) {
    SCOPED_TRACE(named.name);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(named.piece);
    const precise::MidSurface mesh = precise::MidSurfaceOf(pattern);
    const auto point = [&mesh](int i) { return mesh.points[static_cast<std::size_t>(i)]; };

    double area = 0;
    std::set<std::pair<int, int>> edges;
    // The segment between the ends' centres lies inside the convex piece, so every face turned out
    // has its middle on the far side from that segment's middle.
    const Point3 inside{named.piece.offset_x / 2, named.piece.offset_y / 2, named.piece.H / 2};
    int facing_in = 0;
    for (const auto& t : mesh.triangles) {
      const Point3 n = precise::AreaVector(point(t[0]), point(t[1]), point(t[2]));
      area += Length(n);
      const Point3 centre{(point(t[0]).x + point(t[1]).x + point(t[2]).x) / 3,
                          (point(t[0]).y + point(t[1]).y + point(t[2]).y) / 3,
                          (point(t[0]).z + point(t[1]).z + point(t[2]).z) / 3};
      const double out =
          n.x * (centre.x - inside.x) + n.y * (centre.y - inside.y) + n.z * (centre.z - inside.z);
      if (out < -1e-9 * Length(n) * named.piece.Dv) ++facing_in;
      for (std::size_t j = 0; j < 3; ++j) edges.insert(std::minmax(t[j], t[(j + 1) % 3]));
    }
    EXPECT_EQ(facing_in, 0);
    EXPECT_NEAR(area, pattern.area(), 1e-9 * pattern.area());
    // A tube: V − E + F = 0, and every point on one of its two ends.
    EXPECT_EQ(static_cast<long>(mesh.points.size()) - static_cast<long>(edges.size()) +
                  static_cast<long>(mesh.triangles.size()),
              0);
    ASSERT_EQ(mesh.ends.size(), 2u);
    EXPECT_EQ(mesh.ends[0].size() + mesh.ends[1].size(), mesh.points.size());

    // One end lies in z = 0 and runs round the developed rectangle, the other in z = H and is as
    // long as the pattern's round edge (the same chords).
    std::map<double, double> length_at_height;
    for (const std::vector<int>& end : mesh.ends) {
      double length = 0;
      const double z = point(end.front()).z;
      for (std::size_t k = 0; k < end.size(); ++k) {
        const Point3 p = point(end[k]);
        const Point3 q = point(end[(k + 1) % end.size()]);
        EXPECT_EQ(p.z, z);
        length += Length({q.x - p.x, q.y - p.y, q.z - p.z});
      }
      length_at_height[z] = length;
    }
    EXPECT_NEAR(length_at_height[0], 2 * (pattern.developed_L1() + pattern.developed_L2()), 1e-6);
    EXPECT_NEAR(length_at_height[named.piece.H], pattern.round_edge_length(), 1e-6);
  }
}

// A development keeps every triangle's area, so the space triangles the scene gives a part add up
// to that part's flat area, and every part gets some; a piece in one part is all part 0.
TEST(PieceScene, EachTriangleBelongsToThePartWhoseAreaItAddsTo) {
  const std::vector<std::vector<std::string>> seam_lists = {
      {"x-"}, {"y+"}, {"x+", "x-"}, {"x+", "y+", "x-", "y-"}, {"y-", "x+y+/x+", "x-"}};
  for (const NamedPiece& named : TablePieces()) {
    for (const std::vector<std::string>& seams : seam_lists) {
      SCOPED_TRACE(named.name + " " + seams.front() + " of " + std::to_string(seams.size()));
      precise::PieceInput piece = named.piece;
      piece.seams = seams;
      const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
      // A triangle that came out flat as a line has lost its flat area.
      if (pattern.folds_over()) continue;
      const precise::PieceScene scene = precise::SceneOf(pattern);
      const precise::MidSurface& mesh = scene.surface;
      ASSERT_EQ(scene.triangle_parts.size(), mesh.triangles.size());

      std::vector<double> areas(pattern.parts().size(), 0.0);
      for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const auto& t = mesh.triangles[i];
        const int part = scene.triangle_parts[i];
        ASSERT_GE(part, 0);
        ASSERT_LT(static_cast<std::size_t>(part), areas.size());
        areas[static_cast<std::size_t>(part)] +=
            Length(precise::AreaVector(mesh.points[static_cast<std::size_t>(t[0])],
                                       mesh.points[static_cast<std::size_t>(t[1])],
                                       mesh.points[static_cast<std::size_t>(t[2])]));
      }
      for (std::size_t part = 0; part < areas.size(); ++part) {
        EXPECT_NEAR(areas[part], pattern.parts()[part].area, 1e-9 * pattern.area()) << part;
      }

      // Each seam is drawn once, on the edge of the surface where two parts meet (a piece in one
      // part has it on both sides of its opening).
      std::map<precise::WeldKey, int> index;
      for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        index[precise::WeldKeyOf(mesh.points[i])] = static_cast<int>(i);
      }
      std::map<std::pair<int, int>, std::set<int>> parts_at_edge;
      for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const auto& t = mesh.triangles[i];
        for (std::size_t j = 0; j < 3; ++j) {
          parts_at_edge[std::minmax(t[j], t[(j + 1) % 3])].insert(scene.triangle_parts[i]);
        }
      }
      const std::size_t seam_count = pattern.parts().size() < 2 ? 2 : seams.size();
      ASSERT_EQ(scene.seams.size(), seam_count);
      std::set<std::pair<int, int>> seam_edges;
      for (const precise::SceneLine& seam : scene.seams) {
        ASSERT_TRUE(index.count(precise::WeldKeyOf(seam.from)) &&
                    index.count(precise::WeldKeyOf(seam.to)));
        const auto edge =
            std::minmax(index[precise::WeldKeyOf(seam.from)], index[precise::WeldKeyOf(seam.to)]);
        seam_edges.insert(edge);
        EXPECT_EQ(parts_at_edge[edge].size(), std::min<std::size_t>(2, seams.size()));
      }
      EXPECT_EQ(seam_edges.size(), seams.size());
    }
  }
}

}  // namespace
