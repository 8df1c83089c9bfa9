// The formed piece's solid files: the STL read back by a small reader of its own here (not the
// writer's structures), closed, facing out and holding the sheet's volume; both solid files
// refused for a folding pattern and failing with the file's name and the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "../precise/pieces.h"
#include "fold_message.h"
#include "pattern_engine.h"
#include "sample_pattern.h"
#include "step_export.h"
#include "stl_export.h"
#include "temp_folder.h"

namespace {

using Vertex = std::array<float, 3>;

struct StlFacet {
  Vertex normal;
  std::array<Vertex, 3> corners;
};

// Binary STL: 80 bytes of header, a 32-bit count, 50 bytes a facet. Empty when the size does not
// match the count.
std::vector<StlFacet> ReadStl(const std::string& bytes) {
  std::vector<StlFacet> facets;
  if (bytes.size() < 84) return facets;
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, 4);
  if (bytes.size() != 84 + 50 * static_cast<std::size_t>(count)) return facets;
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* at = bytes.data() + 84 + 50 * static_cast<std::size_t>(i);
    std::array<float, 12> numbers{};
    std::memcpy(numbers.data(), at, sizeof numbers);
    StlFacet facet{};
    facet.normal = {numbers[0], numbers[1], numbers[2]};
    for (std::size_t j = 0; j < 3; ++j) {
      facet.corners[j] = {numbers[3 + 3 * j], numbers[4 + 3 * j], numbers[5 + 3 * j]};
    }
    facets.push_back(facet);
  }
  return facets;
}

// How often each directed edge is used, corners matched exactly as stored.
std::map<std::pair<Vertex, Vertex>, int> DirectedEdges(const std::vector<StlFacet>& facets) {
  std::map<std::pair<Vertex, Vertex>, int> edges;
  for (const StlFacet& f : facets) {
    for (std::size_t j = 0; j < 3; ++j) ++edges[{f.corners[j], f.corners[(j + 1) % 3]}];
  }
  return edges;
}

std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

std::array<double, 3> Minus(const Vertex& p, const Vertex& q) {
  return {double{p[0]} - q[0], double{p[1]} - q[1], double{p[2]} - q[2]};
}

// The divergence theorem over the facets: the sum of the signed tetrahedra from the origin.
double Volume(const std::vector<StlFacet>& facets) {
  double six = 0;
  for (const StlFacet& f : facets) {
    const std::array<double, 3> a{f.corners[0][0], f.corners[0][1], f.corners[0][2]};
    const std::array<double, 3> bc = Cross({f.corners[1][0], f.corners[1][1], f.corners[1][2]},
                                           {f.corners[2][0], f.corners[2][1], f.corners[2][2]});
    six += a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
  }
  return six / 6;
}

class SolidFiles : public TempFolderTest {};

TEST_F(SolidFiles, StlIsAClosedOutwardSolidOfTheSheetsVolume) {
  for (const NamedPiece& named : TablePieces()) {
    SCOPED_TRACE(named.name);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(named.piece);
    ASSERT_FALSE(pattern.folds_over());
    ASSERT_EQ(exports::SaveStl(pattern, "piece.stl"), std::nullopt);
    const std::vector<StlFacet> facets = ReadStl(ReadBytes("piece.stl"));
    ASSERT_FALSE(facets.empty());

    // Closed and oriented: each edge in exactly two facets, once each way.
    const auto edges = DirectedEdges(facets);
    int bad_edges = 0;
    for (const auto& [edge, uses] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (uses != 1 || back == edges.end() || back->second != 1) ++bad_edges;
    }
    EXPECT_EQ(bad_edges, 0);

    // The stored normal agrees with the corners' turn, and faces out: the volume is positive.
    int disagreeing = 0;
    for (const StlFacet& f : facets) {
      const auto n = Cross(Minus(f.corners[1], f.corners[0]), Minus(f.corners[2], f.corners[0]));
      if (n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2] < 0) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
    const double sheet = pattern.area() * named.piece.S;
    EXPECT_NEAR(Volume(facets), sheet, 0.005 * sheet);

    // Within S of the neutral surface's box. Where the sheet rises steeply from both ends (more
    // than 30° everywhere, so more than about 31° for every triangle) the ends are cut in their
    // planes and z stays in [0, H].
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};
    for (const StlFacet& f : facets) {
      for (const Vertex& v : f.corners) {
        for (std::size_t k = 0; k < 3; ++k) {
          low[k] = std::min(low[k], v[k]);
          high[k] = std::max(high[k], v[k]);
        }
      }
    }
    double mid_low[3] = {1e30, 1e30, 1e30};
    double mid_high[3] = {-1e30, -1e30, -1e30};
    bool steep = true;
    for (const precise::FlatTriangle& t : pattern.triangles()) {
      const auto n = Cross(
          {t.space[1].x - t.space[0].x, t.space[1].y - t.space[0].y, t.space[1].z - t.space[0].z},
          {t.space[2].x - t.space[0].x, t.space[2].y - t.space[0].y, t.space[2].z - t.space[0].z});
      if (std::abs(n[2]) > 0.85 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])) {
        steep = false;
      }
      for (const precise::Point3& p : t.space) {
        const double xyz[3] = {p.x, p.y, p.z};
        for (std::size_t k = 0; k < 3; ++k) {
          mid_low[k] = std::min(mid_low[k], xyz[k]);
          mid_high[k] = std::max(mid_high[k], xyz[k]);
        }
      }
    }
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_LE(low[k], mid_low[k] + 1e-3) << k;
      EXPECT_GE(low[k], mid_low[k] - named.piece.S) << k;
      EXPECT_GE(high[k], mid_high[k] - 1e-3) << k;
      EXPECT_LE(high[k], mid_high[k] + named.piece.S) << k;
    }
    if (steep) {
      EXPECT_NEAR(low[2], 0, 1e-4);
      EXPECT_NEAR(high[2], named.piece.H, 1e-4);
    }
  }
}

using Save =
    std::function<std::optional<std::string>(const precise::FlatPattern&, const std::string&)>;

const std::pair<const char*, Save> kSolidExports[] = {
    {"piece.stl", exports::SaveStl},
    {"piece.step", exports::SaveStep},
};

TEST_F(SolidFiles, AFoldedPatternIsRefusedAndTheOldFileKept) {
  const precise::FlatPattern folded = SamplePattern(true);
  for (const auto& [file, save] : kSolidExports) {
    WriteBytes(file, "old");
    const std::optional<std::string> message = save(folded, file);
    ASSERT_TRUE(message.has_value()) << file;
    EXPECT_NE(message->find(std::string("\"") + file + "\""), std::string::npos) << *message;
    EXPECT_NE(message->find(precise::kFoldFault), std::string::npos) << *message;
    EXPECT_EQ(ReadBytes(file), "old");
  }
}

TEST_F(SolidFiles, ADirectoryInTheTargetsPlaceIsReportedWithTheSystemsReason) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(TablePieces()[0].piece);
  for (const auto& [file, save] : kSolidExports) {
    ASSERT_EQ(mkdir(file, 0755), 0);
    EXPECT_EQ(save(pattern, file),
              "Не удалось записать файл \"" + std::string(file) + "\": на этом месте папка");
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"piece.step", "piece.stl"}));
}

}  // namespace
