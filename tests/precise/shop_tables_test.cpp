// The bend table and the marking table against truths read off the part's own triangles: the
// flat regions between bend lines found by walking the triangles, their planes from the space
// points, the dihedral angle between neighbouring regions, and every triangle side measured in
// space and in the flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <utility>

#include "marking_table.h"
#include "pattern_engine.h"
#include "pieces.h"
#include "shop_tables_text.h"

namespace {

using precise::BendRow;
using precise::FlatTriangle;
using precise::PatternPart;
using precise::PieceInput;
using precise::Point2;
using precise::Point3;

struct V {
  double x = 0, y = 0, z = 0;
};
V Of(Point3 p) { return {p.x, p.y, p.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V a) { return std::sqrt(Dot(a, a)); }
V Unit(V a) {
  const double l = Length(a);
  return {a.x / l, a.y / l, a.z / l};
}
double Degrees(V a, V b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) * 180 / std::numbers::pi;
}

// Newell's normal of a polygon in space: for a plane polygon its plane's normal times twice its
// area, for a skew one the normal of its vector area.
V NewellNormal(const std::vector<V>& polygon) {
  V n;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const V& p = polygon[i];
    const V& q = polygon[(i + 1) % polygon.size()];
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  return n;
}

PieceInput WithSeams(PieceInput p, std::vector<std::string> seams, int bends = 4) {
  p.seams = std::move(seams);
  p.bends = bends;
  return p;
}

// A round end below (diameter D, flat F, neutral), a round end of diameter Dv above, tilted
// towards +x.
PieceInput RoundBelow(double D, double F, double Dv, double tilt_x) {
  PieceInput p;
  p.S = 1;
  p.H = 300;
  p.Dv = Dv;
  p.tilt_x = tilt_x;
  p.rect_reference = p.round_reference = precise::DimensionReference::Neutral;
  p.lower = precise::EndKind::Round;
  p.lower_D = D;
  p.lower_flat = F;
  return p;
}

std::vector<NamedPiece> ShopPieces() {
  return {
      {"Initial", PieceInput{}},
      {"RectangleOutside", PieceOfSizes(1, 300, 400, 600, 300)},
      {"OffsetBothWays", PieceOfSizes(1, 300, 350, 400, 300, 60, -45)},
      {"SixBends", WithSeams(PieceOfSizes(1, 250, 400, 600, 300, 50), {"x-"}, 6)},
      {"Rounded", General(300, 400, 600, 300, 50, 0, 0, 0)},
      {"FlatOval", General(300, 200, 500, 250, 0, 300, 0, 0)},
      {"TiltedSharp", General(350, 300, 400, 300, 0, 0, -15, 25)},
      {"TiltedRounded", General(400, 350, 600, 400, 50, 0, 20, 0)},
      {"AllAtOnce", General(380, 250, 500, 350, 40, 120, 12, -18, 50, 30)},
      {"FourPartsAtSides",
       WithSeams(PieceOfSizes(1, 600, 900, 1600, 1000), {"x+", "y+", "x-", "y-"})},
      {"PartsAtFanEdges", WithSeams(PieceOfSizes(1, 300, 400, 600, 300, 30),
                                    {"x-y+/x-", "x-y-/x-", "x+y-/x+", "x+y+/x+"})},
      {"RoundedHalves", WithSeams(General(300, 400, 600, 300, 50, 0, 0, 0), {"y-", "y+"}, 3)},
      // Fans that meet on one ruling, where neither end has a straight between them.
      {"RightCone", RoundBelow(400, 0, 200, 0)},
      {"TiltedOvalBelow", RoundBelow(400, 250, 220, 15)},
      {"CornersOfHalfTheShortSide", General(300, 200, 600, 400, 200, 0, 0, 0)},
      {"RightConeInHalves", WithSeams(RoundBelow(400, 0, 200, 0), {"x+", "x-"}, 3)},
  };
}

class ShopTables : public ::testing::TestWithParam<NamedPiece> {};

bool Same(Point2 p, Point2 q) { return std::abs(p.x - q.x) < 1e-9 && std::abs(p.y - q.y) < 1e-9; }

// The key of a flat edge, its ends in either order.
using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;
EdgeKey KeyOf(Point2 p, Point2 q) {
  auto a = std::make_pair(std::round(p.x * 1e6), std::round(p.y * 1e6));
  auto b = std::make_pair(std::round(q.x * 1e6), std::round(q.y * 1e6));
  if (b < a) std::swap(a, b);
  return {a, b};
}

// The flat regions of a part between its bend lines: its triangles joined across every edge
// that is not a bend line.
struct Regions {
  std::vector<int> of_triangle;
  std::map<EdgeKey, std::vector<int>> triangles_of_edge;
  int count = 0;
};

Regions RegionsOf(const PatternPart& part) {
  std::set<EdgeKey> bends;
  for (const BendRow& row : part.bend_table) bends.insert(KeyOf(row.line.from, row.line.to));
  Regions regions;
  const auto& ts = part.triangles;
  for (std::size_t t = 0; t < ts.size(); ++t) {
    for (std::size_t j = 0; j < 3; ++j) {
      regions.triangles_of_edge[KeyOf(ts[t].flat[j], ts[t].flat[(j + 1) % 3])].push_back(
          static_cast<int>(t));
    }
  }
  regions.of_triangle.assign(ts.size(), -1);
  for (std::size_t start = 0; start < ts.size(); ++start) {
    if (regions.of_triangle[start] >= 0) continue;
    std::vector<int> stack{static_cast<int>(start)};
    regions.of_triangle[start] = regions.count;
    while (!stack.empty()) {
      const int t = stack.back();
      stack.pop_back();
      for (std::size_t j = 0; j < 3; ++j) {
        const auto& tt = ts[static_cast<std::size_t>(t)];
        const EdgeKey key = KeyOf(tt.flat[j], tt.flat[(j + 1) % 3]);
        if (bends.count(key) != 0) continue;
        for (const int u : regions.triangles_of_edge[key]) {
          if (regions.of_triangle[static_cast<std::size_t>(u)] >= 0) continue;
          regions.of_triangle[static_cast<std::size_t>(u)] = regions.count;
          stack.push_back(u);
        }
      }
    }
    ++regions.count;
  }
  return regions;
}

// A triangle's normal on the side of the face the pattern is drawn on: the flat triangle turns
// counter-clockwise seen from there when its space triangle turns so about this normal.
V DrawnFaceNormal(const FlatTriangle& t) {
  const V n = Cross(Of(t.space[1]) - Of(t.space[0]), Of(t.space[2]) - Of(t.space[0]));
  const double flat = (t.flat[1].x - t.flat[0].x) * (t.flat[2].y - t.flat[0].y) -
                      (t.flat[1].y - t.flat[0].y) * (t.flat[2].x - t.flat[0].x);
  return flat > 0 ? Unit(n) : Unit(V{-n.x, -n.y, -n.z});
}

// The space point of a flat point of the part, from a triangle that has it.
V SpaceOf(const PatternPart& part, Point2 p) {
  for (const FlatTriangle& t : part.triangles) {
    for (std::size_t j = 0; j < 3; ++j) {
      if (Same(t.flat[j], p)) return Of(t.space[j]);
    }
  }
  ADD_FAILURE() << "no triangle has the point (" << p.x << ", " << p.y << ")";
  return {};
}

// The plane of a region of the formed piece, as a unit normal on the drawn face's side. A region
// whose triangles lie in one plane keeps it. Any other is bounded by two of the lines across the
// part (bend lines or seam edges), and the formed piece holds it flat between them: its plane
// is that of the quadrilateral of their four ends (both lines lie in it where they meet).
V RegionPlane(const PatternPart& part, const Regions& regions, int region) {
  std::vector<int> members;
  for (std::size_t t = 0; t < part.triangles.size(); ++t) {
    if (regions.of_triangle[t] == region) members.push_back(static_cast<int>(t));
  }
  const V first = DrawnFaceNormal(part.triangles[static_cast<std::size_t>(members[0])]);
  bool plane = true;
  for (const int t : members) {
    if (Degrees(first, DrawnFaceNormal(part.triangles[static_cast<std::size_t>(t)])) > 1e-7) {
      plane = false;
    }
  }
  if (plane) return first;
  std::vector<precise::Segment2> lines;
  for (const BendRow& row : part.bend_table) lines.push_back(row.line);
  for (const precise::SeamEdge& seam : part.seam_edges) lines.push_back(seam.edge);
  std::vector<precise::Segment2> bounding;
  for (const precise::Segment2& line : lines) {
    const auto at = regions.triangles_of_edge.find(KeyOf(line.from, line.to));
    if (at == regions.triangles_of_edge.end()) continue;
    for (const int t : at->second) {
      if (regions.of_triangle[static_cast<std::size_t>(t)] == region) {
        bounding.push_back(line);
        break;
      }
    }
  }
  EXPECT_EQ(bounding.size(), 2u) << "region " << region;
  if (bounding.size() != 2) return first;
  const V a = SpaceOf(part, bounding[0].from);  // rectangle end
  const V b = SpaceOf(part, bounding[0].to);
  const V c = SpaceOf(part, bounding[1].to);
  const V d = SpaceOf(part, bounding[1].from);
  V n = Unit(NewellNormal({a, b, c, d}));
  if (Dot(n, first) < 0) n = V{-n.x, -n.y, -n.z};
  return n;
}

// Every table of the pattern: the whole surface's and each part's.
std::vector<const PatternPart*> PartsOf(const precise::FlatPattern& pattern) {
  std::vector<const PatternPart*> parts;
  for (const PatternPart& part : pattern.parts()) parts.push_back(&part);
  return parts;
}

TEST_P(ShopTables, BendAnglesAreTheDihedralAnglesOfTheFormedPiece) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(GetParam().piece);
  ASSERT_FALSE(pattern.folds_over());
  for (const PatternPart* part : PartsOf(pattern)) {
    ASSERT_EQ(part->bend_table.size(), part->bend_lines.size());
    const Regions regions = RegionsOf(*part);
    for (std::size_t i = 0; i < part->bend_table.size(); ++i) {
      const BendRow& row = part->bend_table[i];
      SCOPED_TRACE("bend " + std::to_string(row.number));
      EXPECT_EQ(row.number, static_cast<int>(i) + 1);
      // A bend line of the drawing, its length measured in space and in the flat.
      EXPECT_TRUE(std::any_of(part->bend_lines.begin(), part->bend_lines.end(), [&](auto line) {
        return Same(line.from, row.line.from) && Same(line.to, row.line.to);
      }));
      const V from = SpaceOf(*part, row.line.from);
      const V to = SpaceOf(*part, row.line.to);
      EXPECT_NEAR(row.length, Length(to - from), 1e-6);
      EXPECT_NEAR(row.length, precise::Distance(row.line.from, row.line.to), 1e-6);
      // The two regions either side of the line.
      const auto& sides = regions.triangles_of_edge.at(KeyOf(row.line.from, row.line.to));
      ASSERT_EQ(sides.size(), 2u);
      const int ra = regions.of_triangle[static_cast<std::size_t>(sides[0])];
      const int rb = regions.of_triangle[static_cast<std::size_t>(sides[1])];
      ASSERT_NE(ra, rb);
      const V na = RegionPlane(*part, regions, ra);
      const V nb = RegionPlane(*part, regions, rb);
      EXPECT_NEAR(row.angle, Degrees(na, nb), 0.01);
      // Up: the other region rises towards the drawn face of the first; seen from its point
      // farthest from the line, where the region's plane and the surface part least.
      V apex;
      double farthest = -1;
      for (std::size_t t = 0; t < part->triangles.size(); ++t) {
        if (regions.of_triangle[t] != rb) continue;
        for (const Point3& p : part->triangles[t].space) {
          const double off = Length(Cross(Of(p) - from, Unit(to - from)));
          if (off > farthest) {
            farthest = off;
            apex = Of(p);
          }
        }
      }
      const bool up = Dot(na, apex - from) > 0;
      EXPECT_EQ(row.side, up ? precise::BendSide::Up : precise::BendSide::Down);
    }
  }
}

TEST_P(ShopTables, BendsRunAlongThePartFromSeamToSeam) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(GetParam().piece);
  for (const PatternPart* part : PartsOf(pattern)) {
    const auto& table = part->bend_table;
    if (table.empty()) continue;
    // From the part's first seam edge (its start, the second seam edge) to its last: each bend
    // line's round end lies no nearer the first seam's along the round edge than the one before.
    // The outline runs counter-clockwise, from the start seam's round end along the round edge.
    const std::vector<Point2>& outline = part->outline;
    const Point2 start = part->seam_edges[1].edge.to;
    const auto along = [&](Point2 p) {
      std::size_t start_at = 0, at = 0;
      for (std::size_t i = 0; i < outline.size(); ++i) {
        if (Same(outline[i], start)) start_at = i;
        if (Same(outline[i], p)) at = i;
      }
      return (at + outline.size() - start_at) % outline.size();
    };
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_LE(along(table[i - 1].line.to), along(table[i].line.to)) << "bend " << i + 1;
    }
  }
}

// A fan's bends, from one side's face to the next: the angles of its bend lines add up to the
// sheet's turn between those faces across the fan. With every division a bend line the formed
// piece is the triangulated surface itself, and its turn is the sum of the angles between its
// neighbouring triangles; bend lines every fourth division of a piece with 4·n divisions stand
// where those of n divisions stand, so they must add up to the same turn of each fan.
TEST(BendTable, AnglesOfAFanAddUpToItsCornersTurn) {
  for (const PieceInput& base : {PieceInput{}, PieceOfSizes(1, 300, 400, 600, 300, 50, -30)}) {
    PieceInput coarse = base;
    coarse.divisions = 4;
    coarse.bends = 4;
    PieceInput fine = base;
    fine.divisions = 64;
    fine.bends = 4;
    const precise::FlatPattern c = precise::BuildFlatPattern(coarse);
    const precise::FlatPattern f = precise::BuildFlatPattern(fine);
    // The turn of each corner from the coarse triangles: the ring of triangles round the corner
    // (every triangle with the corner's space point) from face to face.
    const auto& t = c.triangles();
    const auto turn_of = [&](V corner) {
      std::vector<const FlatTriangle*> fan;
      for (const FlatTriangle& tri : t) {
        for (std::size_t j = 0; j < 3; ++j) {
          if (Length(Of(tri.space[j]) - corner) < 1e-9) fan.push_back(&tri);
        }
      }
      // Neighbours share an edge from the corner; walk from one end of the chain.
      double turn = 0;
      std::set<const FlatTriangle*> used;
      const auto shares = [&](const FlatTriangle* a, const FlatTriangle* b) {
        int common = 0;
        for (const auto& p : a->space) {
          for (const auto& q : b->space) common += Length(Of(p) - Of(q)) < 1e-9 ? 1 : 0;
        }
        return common == 2;
      };
      const FlatTriangle* end = nullptr;
      for (const FlatTriangle* a : fan) {
        int neighbours = 0;
        for (const FlatTriangle* b : fan) neighbours += a != b && shares(a, b) ? 1 : 0;
        if (neighbours == 1) end = a;
      }
      const FlatTriangle* last = end;
      for (const FlatTriangle* at = end; at != nullptr;) {
        used.insert(at);
        last = at;
        const FlatTriangle* next = nullptr;
        for (const FlatTriangle* b : fan) {
          if (used.count(b) == 0 && shares(at, b)) next = b;
        }
        if (next != nullptr) turn += Degrees(DrawnFaceNormal(*at), DrawnFaceNormal(*next));
        at = next;
      }
      // The chain ends in the two sides' faces.
      return std::make_pair(turn, Degrees(DrawnFaceNormal(*end), DrawnFaceNormal(*last)));
    };
    // The fine table's bends by their corner (the rectangle end), in order along the part.
    std::map<std::pair<long, long>, std::pair<V, double>> sums;
    const PatternPart& part = f.parts().front();
    for (const BendRow& row : part.bend_table) {
      const V corner = SpaceOf(part, row.line.from);
      auto& [at, sum] = sums[{std::lround(corner.x * 1000), std::lround(corner.y * 1000)}];
      at = corner;
      sum += row.angle;
    }
    ASSERT_EQ(sums.size(), 4u);
    for (const auto& [key, corner_sum] : sums) {
      const auto& [corner, sum] = corner_sum;
      const auto [turn, between_faces] = turn_of(corner);
      EXPECT_NEAR(sum, turn, 0.01) << "corner at " << corner.x << ", " << corner.y;
      // More than the angle between the two side faces: the fan's facets do not all turn about
      // one line, so their normals go round a cone, not along one great circle.
      EXPECT_GT(sum, between_faces + 1);
    }
  }
}

// Where the lower end's arcs meet with no straight between them, the fans either side share the
// ruling there: with `bends` per quarter the bend lines' lower ends are the arc points every
// quarter / bends of plan angle round each arc's centre, each once, the seams' points aside. A
// right cone's regions between them are the facets of a right pyramid frustum of 4·bends sides,
// each tilted by β from the vertical with tan β = (R − r)·cos(δ/2) / H, δ the plan angle between
// bend lines, so every bend angle is the same, cos α = cos²β·cos δ + sin²β.
TEST(BendLines, StandEveryQuarterBendOfTheLowerArcsOnceWhereFansMeet) {
  const struct {
    const char* name;
    PieceInput piece;
    double half_x;  // the lower arcs' centres (±half_x, 0)
    double radius;
    double cone_slant_to_height;  // (R − r) / H of a right cone, else 0
  } cases[] = {
      {"RightCone", RoundBelow(400, 0, 200, 0), 0, 200, 100.0 / 300},
      {"RightConeThreeBendsSeamAtXPlus", WithSeams(RoundBelow(400, 0, 200, 0), {"x+"}, 3), 0, 200,
       100.0 / 300},
      {"RightConeInHalves", WithSeams(RoundBelow(400, 0, 200, 0), {"x+", "x-"}, 4), 0, 200,
       100.0 / 300},
      {"EccentricCone",
       [] {
         PieceInput p = RoundBelow(400, 0, 200, 0);
         p.offset_x = 120;
         return p;
       }(),
       0, 200, 0},
      {"CornersOfHalfTheShortSide", General(300, 200, 600, 400, 200, 0, 0, 0), 100, 200, 0},
      {"TiltedOvalBelow", RoundBelow(400, 250, 220, 15), 125, 200, 0},
      {"CornersOfHalfTheShortSideInHalves",
       WithSeams(General(300, 200, 600, 400, 200, 0, 0, 0), {"x+", "x-"}, 2), 100, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(c.piece);
    ASSERT_FALSE(pattern.folds_over());
    const int bends = c.piece.bends;
    // The seams' points on the lower end: the x sides' middles.
    std::vector<V> seams;
    for (const std::string& seam : c.piece.seams) {
      seams.push_back({(seam == "x+" ? 1 : -1) * (c.half_x + c.radius), 0, 0});
    }
    std::vector<V> expected;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double centre_x = quarter == 0 || quarter == 3 ? c.half_x : -c.half_x;
      for (int k = 0; k <= bends; ++k) {
        const double a = (quarter + static_cast<double>(k) / bends) * std::numbers::pi / 2;
        const V p{centre_x + c.radius * std::cos(a), c.radius * std::sin(a), 0};
        const auto near = [&](const V& q) { return Length(q - p) < 1e-6; };
        if (std::none_of(expected.begin(), expected.end(), near) &&
            std::none_of(seams.begin(), seams.end(), near)) {
          expected.push_back(p);
        }
      }
    }
    std::vector<int> found(expected.size(), 0);
    std::size_t count = 0;
    for (const PatternPart* part : PartsOf(pattern)) {
      count += part->bend_table.size();
      for (const BendRow& row : part->bend_table) {
        const V lower = SpaceOf(*part, row.line.from);
        const auto at = std::find_if(expected.begin(), expected.end(),
                                     [&](const V& p) { return Length(lower - p) < 1e-6; });
        if (at == expected.end()) {
          ADD_FAILURE() << "a bend from (" << lower.x << ", " << lower.y << ")";
          continue;
        }
        ++found[static_cast<std::size_t>(at - expected.begin())];
        if (c.cone_slant_to_height > 0) {
          const double delta = std::numbers::pi / 2 / bends;
          const double beta = std::atan(c.cone_slant_to_height * std::cos(delta / 2));
          const double cos_alpha =
              std::pow(std::cos(beta), 2) * std::cos(delta) + std::pow(std::sin(beta), 2);
          EXPECT_NEAR(row.angle, std::acos(cos_alpha) * 180 / std::numbers::pi, 1e-6)
              << "bend " << row.number;
        }
      }
    }
    EXPECT_EQ(count, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(found[i], 1) << "the arc point (" << expected[i].x << ", " << expected[i].y << ")";
    }
  }
}

// The marking table of an outline and its triangles: its points the outline's, each named once,
// and every side of every triangle once, between named points, as long as in space and in the
// flat.
void ExpectMarkingTable(const precise::MarkingTable& table, const std::vector<Point2>& outline,
                        const std::vector<FlatTriangle>& triangles) {
  ASSERT_EQ(table.points.size(), outline.size());
  std::map<std::string, Point2> by_name;
  for (std::size_t i = 0; i < table.points.size(); ++i) {
    EXPECT_TRUE(Same(table.points[i].at, outline[i])) << i;
    EXPECT_FALSE(table.points[i].name.empty()) << i;
    EXPECT_TRUE(by_name.emplace(table.points[i].name, table.points[i].at).second)
        << "two points named " << table.points[i].name;
  }
  std::map<EdgeKey, double> sides;  // the space length of each flat side
  for (const FlatTriangle& t : triangles) {
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t k = (j + 1) % 3;
      sides[KeyOf(t.flat[j], t.flat[k])] = Length(Of(t.space[k]) - Of(t.space[j]));
    }
  }
  ASSERT_EQ(table.lengths.size(), sides.size());
  std::set<EdgeKey> seen;
  for (const precise::MarkingLength& l : table.lengths) {
    ASSERT_TRUE(by_name.count(l.from) && by_name.count(l.to)) << l.from << "–" << l.to;
    const Point2 p = by_name[l.from];
    const Point2 q = by_name[l.to];
    EXPECT_TRUE(seen.insert(KeyOf(p, q)).second) << l.from << "–" << l.to;
    ASSERT_EQ(sides.count(KeyOf(p, q)), 1u) << l.from << "–" << l.to;
    EXPECT_NEAR(l.length, sides[KeyOf(p, q)], 0.01);
    EXPECT_NEAR(l.length, precise::Distance(p, q), 0.01);
  }
  // The first line laid out starts at the frame's origin, the first point.
  EXPECT_EQ(table.lengths.front().from, table.points.front().name);
  EXPECT_TRUE(Same(table.points.front().at, {0, 0}));
}

TEST_P(ShopTables, MarkingTableIsTheOutlineAndEveryTriangleSide) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(GetParam().piece);
  for (const PatternPart* part : PartsOf(pattern)) {
    SCOPED_TRACE("part");
    ExpectMarkingTable(precise::MarkingTableOf(*part), part->outline, part->triangles);
  }
  const precise::MarkingTable whole = precise::MarkingTableOf(pattern);
  ExpectMarkingTable(whole, pattern.outline(), pattern.triangles());
  // The whole surface's table names the pattern's named points where the drawing labels them.
  for (const precise::NamedPoint& named : pattern.named_points()) {
    const auto at = std::find_if(whole.points.begin(), whole.points.end(),
                                 [&](const auto& p) { return p.name == named.name; });
    ASSERT_NE(at, whole.points.end()) << named.name;
    EXPECT_TRUE(Same(at->at, named.at)) << named.name;
  }
  EXPECT_EQ(pattern.bend_table().size(), pattern.bend_lines().size());
}

INSTANTIATE_TEST_SUITE_P(Pieces, ShopTables, ::testing::ValuesIn(ShopPieces()),
                         [](const auto& info) { return info.param.name; });

// Each end's points are named by its kind wherever a bend line meets them: a round end's by
// number, a rectangle's by letter (a corner's fan steps "A.3"); where both ends are of one kind
// the upper end's names are primed. Every point's name is its own within its part, and the bend
// table's heading names the ends the lines run from and to as the piece has them.
TEST(MarkingTable, NamesEachEndsPointsByItsKind) {
  const auto upside_down = [](double corner) {
    PieceInput p = RoundBelow(400, 0, 200, 0);
    p.upper = precise::EndKind::Rect;
    p.upper_L1 = 220;
    p.upper_L2 = 160;
    p.upper_corner_radius = corner;
    return p;
  };
  const auto two_rectangles = [](double corner) {
    PieceInput p = PieceOfSizes(1, 300, 400, 600, 300);
    p.upper = precise::EndKind::Rect;
    p.upper_L1 = 300;
    p.upper_L2 = 200;
    p.upper_corner_radius = corner;
    return p;
  };
  const struct {
    const char* name;
    PieceInput piece;
    const char* run;  // the heading's words on where a bend line runs
  } cases[] = {
      {"rectangle to round", PieceOfSizes(1, 300, 400, 600, 300),
       "от прямоугольной кромки (x1, y1) к круглой (x2, y2)"},
      {"cone", RoundBelow(400, 0, 200, 0), "от нижней круглой кромки (x1, y1) к верхней (x2, y2)"},
      {"cone in halves from x+", WithSeams(RoundBelow(400, 0, 200, 0), {"x+", "x-"}),
       "от нижней круглой кромки"},
      {"cone opened at y+", WithSeams(RoundBelow(400, 0, 200, 10), {"y+"}), "от нижней круглой"},
      {"upside down, sharp", upside_down(0), "от круглой кромки (x1, y1) к прямоугольной (x2, y2)"},
      {"upside down, rounded, opened at y+", WithSeams(upside_down(20), {"y+"}), "от круглой"},
      {"two rectangles", two_rectangles(0),
       "от нижней прямоугольной кромки (x1, y1) к верхней (x2, y2)"},
      {"two rounded rectangles in halves", WithSeams(two_rectangles(30), {"y-", "y+"}),
       "от нижней прямоугольной"},
  };
  const std::regex round_name(R"(\d+)");
  const std::regex rect_name(R"((1|A|B|C|D|A1|B1|C1|D1)(\.\d+)?)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(c.piece);
    EXPECT_NE(exports::BendTableText(pattern).heading.find(std::string("Линия гиба идет ") + c.run),
              std::string::npos)
        << exports::BendTableText(pattern).heading;
    const bool same_kinds = c.piece.lower == c.piece.upper;
    // The name as its end's kind spells it, with the upper end's prime where the kinds are one,
    // and, for the second copy of a point where a whole turn is opened, its own mark.
    const auto spelt = [&](const std::string& name, precise::EndKind kind, bool upper) {
      std::string bare = name;
      if (!bare.empty() && bare.back() == (same_kinds ? '*' : '\'')) bare.pop_back();
      if (upper && same_kinds) {
        if (bare.empty() || bare.back() != '\'') return false;
        bare.pop_back();
      }
      return std::regex_match(bare, kind == precise::EndKind::Round ? round_name : rect_name);
    };
    for (const PatternPart* part : PartsOf(pattern)) {
      const std::set<std::string> unique(part->outline_names.begin(), part->outline_names.end());
      EXPECT_EQ(unique.size(), part->outline_names.size());
      const auto name_at = [part](Point2 p) {
        for (std::size_t i = 0; i < part->outline.size(); ++i) {
          if (precise::Distance(part->outline[i], p) < 1e-9) return part->outline_names[i];
        }
        return std::string("(no outline point)");
      };
      ASSERT_FALSE(part->bend_table.empty());
      for (const BendRow& row : part->bend_table) {
        const std::string lower = name_at(row.line.from);
        const std::string upper = name_at(row.line.to);
        EXPECT_TRUE(spelt(lower, c.piece.lower, false)) << lower;
        EXPECT_TRUE(spelt(upper, c.piece.upper, true)) << upper;
      }
    }
  }
}

// With four divisions the round end's points carry the classic layout's numbers.
TEST(MarkingTable, NamesTheClassicLayoutsPointsWithFourDivisions) {
  PieceInput piece;
  piece.divisions = 4;
  const precise::MarkingTable table = precise::MarkingTableOf(precise::BuildFlatPattern(piece));
  std::vector<std::string> names;
  for (const auto& p : table.points) names.push_back(p.name);
  const std::vector<std::string> classic = {"0",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                            "9",  "C",  "B",  "A",  "1",  "A1", "B1", "C1",
                                            "19", "18", "17", "16", "15", "14", "13", "12"};
  EXPECT_EQ(names, classic);
}

}  // namespace

namespace {

double LargestAngle(const precise::FlatPattern& pattern) {
  double largest = precise::LargestBendAngle(pattern.bend_table());
  for (const PatternPart& part : pattern.parts()) {
    largest = std::max(largest, precise::LargestBendAngle(part.bend_table));
  }
  return largest;
}

struct AngleCase {
  std::string name;
  PieceInput piece;
  double most;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class LargestBendAngle : public ::testing::TestWithParam<AngleCase> {};

// The bends chosen keep every angle within the largest asked for, and one bend line fewer per
// quarter (of those the divisions allow) would not.
TEST_P(LargestBendAngle, ChoosesTheFewestBendsThatKeepEveryAngleWithinIt) {
  PieceInput piece = GetParam().piece;
  piece.max_bend_angle = GetParam().most;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  EXPECT_LE(LargestAngle(pattern), GetParam().most);
  EXPECT_EQ(pattern.input().max_bend_angle, GetParam().most);
  for (int fewer = pattern.bends() - 1; fewer >= 1; --fewer) {
    if (piece.divisions != 0 && piece.divisions % fewer != 0) continue;
    PieceInput trial = GetParam().piece;
    trial.bends = fewer;
    EXPECT_GT(LargestAngle(precise::BuildFlatPattern(trial)), GetParam().most)
        << fewer << " bend lines per quarter";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LargestBendAngle,
    ::testing::Values(
        AngleCase{"InitialWithin15", PieceInput{}, 15},
        AngleCase{"InitialWithin90", PieceInput{}, 90},
        AngleCase{"OutsideWithin8", PieceOfSizes(1, 300, 400, 600, 300), 8},
        AngleCase{"DivisionsGivenWithin12",
                  [] {
                    PieceInput p = PieceOfSizes(1, 300, 400, 600, 300, 40);
                    p.divisions = 36;
                    return p;
                  }(),
                  12},
        AngleCase{"RoundedTiltedWithin10", General(400, 350, 600, 400, 50, 0, 20, 0), 10},
        AngleCase{"InPartsWithin20",
                  WithSeams(PieceOfSizes(1, 600, 900, 1600, 1000), {"x+", "y+", "x-", "y-"}), 20}),
    [](const auto& info) { return info.param.name; });

struct BadAngle {
  std::string name;
  std::optional<double> most;
  int divisions;
  std::string says;
};
void PrintTo(const BadAngle& c, std::ostream* os) { *os << c.name; }

class BadLargestBendAngle : public ::testing::TestWithParam<BadAngle> {};

// Found when such a piece was said to reach 81.87° «даже при 64 линиях гиба на четверть»: its
// bend lines are its corner edges, whatever the count.
TEST(LargestBendAngle, APieceBetweenSharpRectanglesIsRefusedForItsCornersOwnAngles) {
  PieceInput piece;
  piece.upper = precise::EndKind::Rect;
  piece.upper_L1 = 100;
  piece.upper_L2 = 80;
  const double corners = precise::LargestBendAngle(precise::BuildFlatPattern(piece).bend_table());
  piece.max_bend_angle = corners - 1;
  try {
    precise::BuildFlatPattern(piece, '.');
    FAIL() << "accepted";
  } catch (const precise::PieceInputError& error) {
    EXPECT_EQ(error.field(), precise::PieceField::MaxBendAngle);
    EXPECT_NE(error.reason().find("четыре ребра углов"), std::string::npos) << error.reason();
    EXPECT_EQ(error.reason().find("64"), std::string::npos) << error.reason();
  }
  piece.max_bend_angle = corners + 1;
  EXPECT_EQ(precise::BuildFlatPattern(piece).bend_table().size(), 4u);
}

TEST_P(BadLargestBendAngle, IsRefusedNamingTheField) {
  PieceInput piece;
  piece.max_bend_angle = GetParam().most;
  piece.divisions = GetParam().divisions;
  try {
    precise::BuildFlatPattern(piece, ',');
    FAIL() << "accepted";
  } catch (const precise::PieceInputError& error) {
    EXPECT_EQ(error.field(), precise::PieceField::MaxBendAngle);
    EXPECT_EQ(std::string(error.what()).rfind("max_bend_angle: ", 0), 0u) << error.what();
    EXPECT_NE(error.reason().find(GetParam().says), std::string::npos) << error.reason();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadLargestBendAngle,
    ::testing::Values(BadAngle{"Zero", 0, 0, "больше 0° и не более 90° (0°)"},
                      BadAngle{"Negative", -5, 0, "(-5°)"},
                      BadAngle{"Beyond90", 90.5, 0, "(90,5°)"},
                      BadAngle{"MoreBendsThanTheDivisionsAllow", 2.5, 8,
                               "при 8 делениях на четверть линий гиба может быть не больше 8"},
                      BadAngle{"MoreBendsThanAnyPieceHas", 0.2, 0, "даже при 64 линиях гиба"},
                      // Found when the limit read «больше 0°».
                      BadAngle{"ATinyLimitIsSaidAsGiven", 0.0001, 0, "— больше 0,0001°"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
