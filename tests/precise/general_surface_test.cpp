// The general surface (rounded corners, a flat oval, a tilted round end, offsets) against truths
// that do not come from the engine: the ends' own equations, the triangles' edge lengths, the
// supporting planes of a convex hull, the ends' perimeters and a far finer pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <utility>

#include "mid_surface.h"
#include "outline_distance.h"
#include "pattern_engine.h"
#include "piece_reading.h"
#include "pieces.h"
#include "supporting_planes.h"

namespace {

using precise::DimensionReference;
using precise::PieceInput;
using precise::Point2;
using precise::Point3;
using precise::Unit;

constexpr double kPi = std::numbers::pi;

// Some pieces sit at a limit: 300 × 300 with radius 150 leaves 300/2 − 150 = 0 of straight side,
// so the rectangle is a circle, and radius 0 leaves no corner arc. The longer oval spans 400 + 200
// = 600 over a 300 rectangle.
std::vector<NamedPiece> GeneralPieces() {
  return {
      {"RoundedCorners", General(300, 400, 600, 300, 50, 0, 0, 0)},
      {"RoundedToACircle", General(250, 200, 300, 300, 150, 0, 0, 0)},
      {"FlatOvalParallelStraights", General(300, 200, 500, 250, 0, 300, 0, 0)},
      {"FlatOvalLongerThanTheRectangle", General(300, 200, 300, 300, 0, 400, 0, 0)},
      {"TiltedTowardsX", General(400, 350, 600, 400, 50, 0, 20, 0)},
      {"TiltedBothWays", General(350, 300, 400, 300, 0, 0, -15, 25)},
      {"TiltedOvalStraightsAcross", General(350, 200, 400, 300, 0, 150, 25, 0)},
      {"OffsetOvalRoundedCorners", General(300, 150, 400, 300, 20, 100, 0, 0, 80, -40)},
      {"AllAtOnce", General(380, 250, 500, 350, 40, 120, 12, -18, 50, 30)},
  };
}

// The round end's frame: normal ∝ (tan tilt_x, tan tilt_y, 1), u the projection of +x on its
// plane, v = normal × u.
struct Frame {
  // c is the oval's centre; n, u and v are unit vectors at right angles. u runs along the oval's
  // straights and v across them.
  Point3 c, n, u, v;
};

Frame RoundFrame(const PieceInput& p) {
  Frame f;
  f.c = {p.offset_x, p.offset_y, p.H};
  f.n = Unit({std::tan(p.tilt_x * kPi / 180), std::tan(p.tilt_y * kPi / 180), 1});
  f.u = Unit(Point3{1, 0, 0} - f.n.x * f.n);
  f.v = Cross(f.n, f.u);
  return f;
}

// Signed distance in z = 0 from the rounded rectangle's line (negative inside).
double RectDistance(const PieceInput& p, double x, double y) {
  // Distances are taken from the rectangle of the corner centres, and the radius is subtracted at
  // the end. For 600 × 300 with radius 50, the point (300, 0) gives qx = 50 and qy = −100, so 50 +
  // 0 − 50 = 0: on the line. The point (300, 150) gives 70.71 − 50 = 20.71 outside.
  const double qx = std::abs(x) - (p.L1 / 2 - p.corner_radius);
  const double qy = std::abs(y) - (p.L2 / 2 - p.corner_radius);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
         p.corner_radius;
}

// Distance in the round end's plane from the oval's line, and the height off that plane.
double OvalDistance(const PieceInput& p, const Frame& f, Point3 q, double* off_plane) {
  const Point3 d = q - f.c;
  *off_plane = Dot(d, f.n);
  const double a = std::clamp(Dot(d, f.u), -p.flat / 2, p.flat / 2);
  return std::hypot(Dot(d, f.u) - a, Dot(d, f.v)) - p.Dv / 2;
}

// Dense points of both ends, made from their definitions.
std::vector<Point3> EndSamples(const PieceInput& p) {
  std::vector<Point3> points;
  const Frame f = RoundFrame(p);
  // Steps of 0.09° stray from a circle of radius 200 by about 0.00006 mm, far less than the chords
  // of a pattern with 16 divisions a quarter.
  const int count = 4000;
  for (int i = 0; i < count; ++i) {
    const double t = 2 * kPi * i / count;
    // The sign of the cosine and sine picks the corner centre whose quarter arc this angle belongs
    // to. With radius 0 the samples fall on the four corners, which is enough: a plane with all
    // corners on one side has the sides there too.
    const double cx = std::cos(t) >= 0 ? p.L1 / 2 - p.corner_radius : -(p.L1 / 2 - p.corner_radius);
    const double cy = std::sin(t) >= 0 ? p.L2 / 2 - p.corner_radius : -(p.L2 / 2 - p.corner_radius);
    points.push_back({cx + p.corner_radius * std::cos(t), cy + p.corner_radius * std::sin(t), 0});
    const double a = (std::cos(t) >= 0 ? p.flat / 2 : -p.flat / 2) + p.Dv / 2 * std::cos(t);
    const double b = p.Dv / 2 * std::sin(t);
    points.push_back({f.c.x + a * f.u.x + b * f.v.x, f.c.y + a * f.u.y + b * f.v.y,
                      f.c.z + a * f.u.z + b * f.v.z});
  }
  // The straights' and sides' middles and ends, which the arcs' samples may miss.
  for (const double s : {-1.0, 1.0}) {
    // With flat 0 the three positions coincide. Repeated points do no harm, since only the largest
    // and smallest distances are read from the samples.
    for (const double a : {-p.flat / 2, 0.0, p.flat / 2}) {
      const double b = s * p.Dv / 2;
      points.push_back({f.c.x + a * f.u.x + b * f.v.x, f.c.y + a * f.u.y + b * f.v.y,
                        f.c.z + a * f.u.z + b * f.v.z});
    }
    points.push_back({s * p.L1 / 2, 0, 0});
    points.push_back({0, s * p.L2 / 2, 0});
  }
  return points;
}

class GeneralSurface : public testing::TestWithParam<NamedPiece> {
 protected:
  // Fixes the divisions for tests that need a known fineness; a test that takes the piece straight
  // from the table leaves the choice to the engine.
  static PieceInput WithDivisions(int n) {
    PieceInput p = GetParam().piece;
    p.divisions = n;
    return p;
  }
};

TEST_P(GeneralSurface, VerticesLieOnTheEndsAndFlatTrianglesAreTheSpaceOnes) {
  const PieceInput piece = WithDivisions(16);
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  EXPECT_FALSE(pattern.folds_over());
  const Frame f = RoundFrame(piece);
  int on_rect = 0, on_round = 0;
  for (const precise::FlatTriangle& t : pattern.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      const Point3 q = t.space[j];
      double off = 0;
      const double oval = OvalDistance(piece, f, q, &off);
      // The rectangle lies in z = 0, so height alone tells the ends apart. This needs a tilted end
      // that stays clear of that plane: Ø350 at 20° and H 400 comes down to 400 − 175·sin 20° ≈
      // 340.
      if (std::abs(q.z) < 1e-9) {
        EXPECT_NEAR(RectDistance(piece, q.x, q.y), 0, 1e-9);
        ++on_rect;
      } else {
        // OvalDistance leaves the height off the plane out of its result, so both values have to
        // be zero for a point on the oval.
        EXPECT_NEAR(off, 0, 1e-9);
        EXPECT_NEAR(oval, 0, 1e-9);
        ++on_round;
      }
      // The corner after j, wrapping round, so the three edges are compared. Equal edges make the
      // flat triangle congruent to the one in space: nothing is stretched.
      const std::size_t k = (j + 1) % 3;
      EXPECT_NEAR(precise::Distance(t.flat[j], t.flat[k]),
                  precise::Distance(t.space[j], t.space[k]), 1e-8);
    }
    // Each triangle joins the two ends: no triangle lies in one end's plane.
    EXPECT_GT(std::max({t.space[0].z, t.space[1].z, t.space[2].z}), 0);
  }
  // The checks above run per vertex, so these counts make sure that both branches were reached.
  EXPECT_GT(on_rect, 0);
  EXPECT_GT(on_round, 0);
}

TEST_P(GeneralSurface, EveryTrianglesPlaneSupportsBothEnds) {
  const PieceInput piece = WithDivisions(16);
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  const std::vector<Point3> ends = EndSamples(piece);
  // A chord of the ends' arcs strays from its arc by its sagitta: the largest of them.
  const Frame f = RoundFrame(piece);
  const double hx = piece.L1 / 2 - piece.corner_radius, hy = piece.L2 / 2 - piece.corner_radius;
  // The arc a point of either end lies on: a corner (1..4), a half circle (−1, −2), or none (0).
  const auto arc_of = [&](Point3 q) {
    if (std::abs(q.z) < 1e-9) {
      if (piece.corner_radius == 0 || std::abs(q.x) < hx - 1e-9 || std::abs(q.y) < hy - 1e-9) {
        return 0;
      }
      return (q.x > 0 ? 1 : 2) + (q.y > 0 ? 0 : 2);
    }
    const double a = Dot(q - f.c, f.u);
    return std::abs(a) < piece.flat / 2 - 1e-9 ? 0 : a > 0 ? -1 : -2;
  };
  double sagitta = 1e-9;
  for (const precise::FlatTriangle& t : pattern.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      const Point3 p = t.space[j], q = t.space[(j + 1) % 3];
      const int arc = arc_of(p);
      if (arc == 0 || arc != arc_of(q)) continue;
      const double radius = arc > 0 ? piece.corner_radius : piece.Dv / 2;
      const double chord = precise::Distance(p, q);
      sagitta = std::max(sagitta, radius - std::sqrt(radius * radius - chord * chord / 4));
    }
  }
  // A strip between two rulings on a rounded corner, both of whose ends move, is two triangles
  // over a twisted quadrilateral: each triangle's plane may leave the hull by as far as the
  // fourth corner lies off it.
  double twist = 0;
  const auto& triangles = pattern.triangles();
  for (std::size_t i = 1; i < triangles.size(); ++i) {
    std::vector<Point3> rect, round;
    for (const auto* t : {&triangles[i - 1].space, &triangles[i].space}) {
      for (const Point3& q : *t) {
        auto& end = std::abs(q.z) < 1e-9 ? rect : round;
        if (std::none_of(end.begin(), end.end(),
                         [&](Point3 e) { return Dot(e - q, e - q) == 0; })) {
          end.push_back(q);
        }
      }
    }
    if (rect.size() != 2 || round.size() != 2) continue;
    if (arc_of(rect[0]) == 0 || arc_of(rect[0]) != arc_of(rect[1])) continue;
    if (arc_of(round[0]) == 0 || arc_of(round[0]) != arc_of(round[1])) continue;
    const Point3 normal = Cross(rect[1] - rect[0], round[0] - rect[0]);
    twist = std::max(twist, std::abs(Dot(Unit(normal), round[1] - rect[0])));
  }
  const double slack = sagitta + twist;
  EXPECT_EQ(UnsupportedTriangles(pattern, ends, slack), 0)
      << "sagitta " << sagitta << ", twist " << twist;
}

TEST_P(GeneralSurface, DevelopedEdgesTendToTheEndsPerimeters) {
  const PieceInput& p = GetParam().piece;
  const double round = kPi * p.Dv + 2 * p.flat;
  // A rounded corner replaces 2r of sides by an arc of π·r/2, so four of them take off (8 − 2π)·r.
  // 600 × 300 with radius 50 gives 1800 − 85.84 = 1714.16.
  const double rect = 2 * (p.L1 + p.L2) - (8 - 2 * kPi) * p.corner_radius;
  // From 32 to 256 the steps are 8 times finer, so the shortfall should drop about 64 times; the
  // last check asks for more than 30.
  const precise::FlatPattern coarse = precise::BuildFlatPattern(WithDivisions(32));
  const precise::FlatPattern fine = precise::BuildFlatPattern(WithDivisions(256));
  EXPECT_NEAR(fine.round_edge_length(), round, 5e-3);
  EXPECT_NEAR(fine.rect_edge_length(), rect, 5e-3);
  // These two figures have to be the lengths of the true curves and not of the chords, hence the
  // far tighter tolerance.
  EXPECT_NEAR(fine.neutral_circumference(), round, 1e-9);
  EXPECT_NEAR(fine.rect_perimeter(), rect, 1e-9);
  // Chords fall short of an arc by the square of their angle.
  EXPECT_GT(round - coarse.round_edge_length(), 30 * (round - fine.round_edge_length()));
}

TEST_P(GeneralSurface, AutomaticPatternIsWithinTheTargetOfTheFinest) {
  const precise::FlatPattern chosen = precise::BuildFlatPattern(GetParam().piece);
  const precise::FlatPattern finest = precise::BuildFlatPattern(WithDivisions(4096));
  // Both opened at x- in one frame; sampled every millimetre, so that a chord's middle counts too.
  EXPECT_LE(SampledOutlineGap(finest.outline(), chosen.outline(), 1), precise::kPrecisionTarget)
      << chosen.divisions();
}

TEST_P(GeneralSurface, PartsAddUpAndTheirSeamEdgesMate) {
  PieceInput piece = WithDivisions(16);
  // The surface closes on itself, so five seams give five parts and not six.
  piece.seams = {"x-", "y-", "x+", "y+", "x+y+/y+"};
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  ASSERT_EQ(pattern.parts().size(), 5u);
  double sum = 0;
  for (std::size_t i = 0; i < pattern.parts().size(); ++i) {
    const precise::PatternPart& part = pattern.parts()[i];
    // Wraps round, so the last part is held against the first across the seam that closes the
    // piece.
    const precise::PatternPart& next = pattern.parts()[(i + 1) % pattern.parts().size()];
    sum += part.area;
    // This part's last seam edge is the next part's first.
    EXPECT_NEAR(precise::Distance(part.seam_edges[0].edge.from, part.seam_edges[0].edge.to),
                precise::Distance(next.seam_edges[1].edge.from, next.seam_edges[1].edge.to), 1e-8);
  }
  // Relative to the area, since rounding grows with the size of the sum. No seam allowance is set,
  // so nothing is added to the parts.
  EXPECT_NEAR(sum, pattern.area(), 1e-9 * pattern.area());
}

TEST_P(GeneralSurface, OpenedAtXMinusPointZeroIsTheOriginAndPointOneAboveIt) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(WithDivisions(16));
  const auto zero = pattern.named_point("0");
  const auto one = pattern.named_point("1");
  // Has to stop the test on failure, as both points are dereferenced next.
  ASSERT_TRUE(zero && one);
  // Exact zeros: the pattern is placed with this point at the origin, not merely near it.
  EXPECT_EQ(zero->x, 0);
  EXPECT_EQ(zero->y, 0);
  EXPECT_EQ(one->x, 0);
  EXPECT_GT(one->y, 0);
}

TEST_P(GeneralSurface, MidSurfaceIsOneClosedTube) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(WithDivisions(16));
  const precise::MidSurface mesh = precise::MidSurfaceOf(pattern);
  // Each pair is stored smaller index first, so an edge shared by two triangles counts once.
  std::set<std::pair<int, int>> edges;
  for (const auto& t : mesh.triangles) {
    for (std::size_t j = 0; j < 3; ++j) edges.insert(std::minmax(t[j], t[(j + 1) % 3]));
  }
  // Points − edges + triangles is 0 for a tube open at both ends. A band of n quads has 2n − 4n +
  // 2n = 0; a tube left uncut along a seam's length would give 1, and closed ends 2. The casts
  // keep the unsigned sizes from wrapping.
  EXPECT_EQ(static_cast<long>(mesh.points.size()) - static_cast<long>(edges.size()) +
                static_cast<long>(mesh.triangles.size()),
            0);
  ASSERT_EQ(mesh.ends.size(), 2u);
  // The two rings together hold as many points as the mesh, so no vertex lies between the ends.
  EXPECT_EQ(mesh.ends[0].size() + mesh.ends[1].size(), mesh.points.size());
}

INSTANTIATE_TEST_SUITE_P(Table, GeneralSurface, testing::ValuesIn(GeneralPieces()),
                         [](const auto& info) { return info.param.name; });

// Every vertex on its end, every flat triangle its space triangle, and the automatic pattern
// within the target of one with four times its divisions.
void ExpectDevelopedWithinTheTarget(const PieceInput& piece, int most_divisions) {
  const precise::FlatPattern chosen = precise::BuildFlatPattern(piece);
  EXPECT_LE(chosen.divisions(), most_divisions);
  const Frame f = RoundFrame(piece);
  for (const precise::FlatTriangle& t : chosen.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      const Point3 q = t.space[j];
      double off = 0;
      if (std::abs(q.z) < 1e-9) {
        ASSERT_NEAR(RectDistance(piece, q.x, q.y), 0, 1e-9);
      } else {
        ASSERT_NEAR(OvalDistance(piece, f, q, &off), 0, 1e-9);
        ASSERT_NEAR(off, 0, 1e-9);
      }
      const std::size_t k = (j + 1) % 3;
      ASSERT_NEAR(precise::Distance(t.flat[j], t.flat[k]),
                  precise::Distance(t.space[j], t.space[k]), 1e-8);
    }
  }
  PieceInput finer = piece;
  finer.divisions = 4 * chosen.divisions();
  const precise::FlatPattern fine = precise::BuildFlatPattern(finer);
  EXPECT_LE(OutlineDistance(chosen.outline(), fine.outline()), precise::kPrecisionTarget)
      << "divisions " << chosen.divisions();
  // Chords fall short of the ends' arcs, never by more than the target's order.
  const double round = kPi * piece.Dv + 2 * piece.flat;
  const double rect = 2 * (piece.L1 + piece.L2) - (8 - 2 * kPi) * piece.corner_radius;
  EXPECT_NEAR(chosen.round_edge_length(), round, 2 * precise::kPrecisionTarget);
  EXPECT_NEAR(chosen.rect_edge_length(), rect, 2 * precise::kPrecisionTarget);
}

// 600 × 400 into Ø350 at steep tilts: each within the target with a modest number of divisions.
TEST(SteepTilts, AreDevelopedWithinTheTarget) {
  const struct {
    double H, tilt_x, tilt_y;
  } cases[] = {{300, 20, 0}, {300, 40, 0}, {300, 43, 0}, {300, 44, 0}, {300, 30, 30}, {800, 55, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "H " << c.H << ", tilts " << c.tilt_x << "/" << c.tilt_y);
    ExpectDevelopedWithinTheTarget(General(c.H, 350, 600, 400, 0, 0, c.tilt_x, c.tilt_y), 128);
  }
}

// Rounded, oval, offset and tilted pieces up to the tilt limit, drawn at random (the same draw on
// every run): each developed within the target, or refused by the tilt it cannot be developed at.
TEST(RandomGeneralPieces, AreDevelopedWithinTheTargetOrRefusedByTheirTilt) {
  std::mt19937 random(28);
  std::uniform_real_distribution<double> unit(0, 1);
  int developed = 0, refused_by_tilt = 0;
  for (int i = 0; i < 40; ++i) {
    const double L1 = 200 + 800 * unit(random), L2 = 200 + 800 * unit(random);
    const double r = unit(random) < 0.5 ? unit(random) * std::min(L1, L2) / 2 : 0;
    const double F = unit(random) < 0.3 ? 400 * unit(random) : 0;
    const double tilt_x = (2 * unit(random) - 1) * (precise::kMaxTilt - 0.1);
    const double tilt_y =
        unit(random) < 0.5 ? (2 * unit(random) - 1) * (precise::kMaxTilt - 0.1) : 0;
    const bool offset = unit(random) < 0.3;
    const double ox = offset ? 200 * unit(random) - 100 : 0,
                 oy = offset ? 200 * unit(random) - 100 : 0;
    const double Dv = 100 + 800 * unit(random), H = 100 + 900 * unit(random);
    const PieceInput piece = General(H, Dv, L1, L2, r, F, tilt_x, tilt_y, ox, oy);
    SCOPED_TRACE(testing::Message()
                 << "L " << L1 << "×" << L2 << " r " << r << ", Dv " << Dv << " F " << F << ", H "
                 << H << ", tilts " << tilt_x << "/" << tilt_y << ", offset " << ox << "/" << oy);
    try {
      precise::ValidatePiece(piece, '.');
    } catch (const precise::PieceInputError&) {
      continue;  // the input rules refuse it: no piece to develop
    }
    try {
      ExpectDevelopedWithinTheTarget(piece, precise::kMaxDivisions);
      ++developed;
    } catch (const precise::PieceInputError& error) {
      EXPECT_TRUE(error.field() == precise::PieceField::TiltX ||
                  error.field() == precise::PieceField::TiltY)
          << error.what();
      ++refused_by_tilt;
    }
  }
  EXPECT_GT(developed, 20);
  EXPECT_LE(refused_by_tilt, 2);
}

}  // namespace
