// Transitions between any two kinds of end (a rectangle or a round end below, a round end or a
// rectangle above) against truths that do not come from the engine: each end's own equation, the
// triangles' edge lengths, the supporting planes of a convex hull, the ends' perimeters, a far
// finer pattern, and the closed forms of a cone's and a pyramid's frustum and of a piece stood the
// other way up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "pattern_engine.h"
#include "pieces.h"
#include "supporting_planes.h"

namespace {

using precise::EndKind;
using precise::PieceInput;
using precise::Point2;
using precise::Point3;
using precise::Unit;

constexpr double kPi = std::numbers::pi;

// A piece whose sizes are taken on the neutral layer, so that each end is its typed figures.
struct Ends {
  EndKind lower = EndKind::Rect;
  double a1 = 0, a2 = 0, ar = 0;  // lower: L1, L2, r of a rectangle; D, F of a round end
  EndKind upper = EndKind::Round;
  double b1 = 0, b2 = 0, br = 0;  // upper: D, F of a round end; L1, L2, r of a rectangle
  double H = 300, ox = 0, oy = 0, tilt_x = 0, tilt_y = 0;
};

PieceInput PieceOf(const Ends& e) {
  PieceInput p;
  p.S = 1;
  p.H = e.H;
  p.offset_x = e.ox;
  p.offset_y = e.oy;
  p.tilt_x = e.tilt_x;
  p.tilt_y = e.tilt_y;
  p.rect_reference = p.round_reference = precise::DimensionReference::Neutral;
  p.lower = e.lower;
  if (e.lower == EndKind::Rect) {
    p.L1 = e.a1;
    p.L2 = e.a2;
    p.corner_radius = e.ar;
  } else {
    p.lower_D = e.a1;
    p.lower_flat = e.a2;
  }
  p.upper = e.upper;
  if (e.upper == EndKind::Round) {
    p.Dv = e.b1;
    p.flat = e.b2;
  } else {
    p.upper_L1 = e.b1;
    p.upper_L2 = e.b2;
    p.upper_corner_radius = e.br;
  }
  return p;
}

// An end as a rectangle with rounded corners in its own plane: straights 2·hu along u and 2·hv
// along v, corner radius r, centred at c with normal n.
struct Curve {
  Point3 c, n, u, v;
  double hu = 0, hv = 0, r = 0;

  double Perimeter() const { return 4 * (hu + hv) + 2 * kPi * r; }
  // Distance from the curve within its plane, and the height off the plane.
  double Distance(Point3 q, double* off_plane) const {
    const Point3 d = q - c;
    *off_plane = Dot(d, n);
    const double qx = std::abs(Dot(d, u)) - hu, qy = std::abs(Dot(d, v)) - hv;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  }
  Point3 At(double t) const {
    const double a = (std::cos(t) >= 0 ? hu : -hu) + r * std::cos(t);
    const double b = (std::sin(t) >= 0 ? hv : -hv) + r * std::sin(t);
    return c + (a * u + b * v);
  }
};

Curve Shape(Curve f, EndKind kind, double s1, double s2, double r) {
  if (kind == EndKind::Rect) {
    f.hu = s1 / 2 - r;
    f.hv = s2 / 2 - r;
    f.r = r;
  } else {
    f.hu = s2 / 2;
    f.r = s1 / 2;
  }
  return f;
}

Curve LowerCurve(const Ends& e) {
  return Shape({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, e.lower, e.a1, e.a2, e.ar);
}

Curve UpperCurve(const Ends& e) {
  Curve f;
  f.c = {e.ox, e.oy, e.H};
  f.n = Unit({std::tan(e.tilt_x * kPi / 180), std::tan(e.tilt_y * kPi / 180), 1});
  f.u = Unit(Point3{1, 0, 0} - f.n.x * f.n);
  f.v = Cross(f.n, f.u);
  return Shape(f, e.upper, e.b1, e.b2, e.br);
}

struct Case {
  std::string name;
  Ends ends;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> TableCases() {
  using enum EndKind;
  return {
      {"Cone", {.lower = Round, .a1 = 400, .upper = Round, .b1 = 200, .H = 300}},
      {"EccentricCone",
       {.lower = Round, .a1 = 400, .upper = Round, .b1 = 200, .H = 300, .ox = 120}},
      {"ConeInclinedTop",
       {.lower = Round, .a1 = 400, .upper = Round, .b1 = 250, .H = 350, .tilt_x = 20}},
      {"RectToRectStraight",
       {.lower = Rect, .a1 = 400, .a2 = 300, .upper = Rect, .b1 = 200, .b2 = 150, .H = 250}},
      {"RectToRectOffset",
       {.lower = Rect,
        .a1 = 400,
        .a2 = 300,
        .upper = Rect,
        .b1 = 200,
        .b2 = 150,
        .H = 250,
        .ox = 60,
        .oy = -40}},
      {"RoundedRectToOval",
       {.lower = Rect, .a1 = 500, .a2 = 300, .ar = 60, .upper = Round, .b1 = 150, .b2 = 200}},
      {"OvalToCircleTilted",
       {.lower = Round, .a1 = 200, .a2 = 250, .upper = Round, .b1 = 220, .H = 300, .tilt_y = 15}},
      {"TransitionUpsideDown",
       {.lower = Round, .a1 = 500, .upper = Rect, .b1 = 160, .b2 = 200, .H = 300}},
      {"RoundToRoundedRectTilted",
       {.lower = Round,
        .a1 = 450,
        .upper = Rect,
        .b1 = 300,
        .b2 = 200,
        .br = 30,
        .H = 320,
        .ox = 30,
        .tilt_x = 10,
        .tilt_y = -8}},
      {"RectToTiltedRect",
       {.lower = Rect,
        .a1 = 500,
        .a2 = 350,
        .ar = 25,
        .upper = Rect,
        .b1 = 250,
        .b2 = 200,
        .H = 300,
        .tilt_y = 12}},
  };
}

// Pieces of every pairing, offset and tilted within what a shop makes.
std::vector<Case> RandomCases() {
  std::mt19937 random(29);
  const auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  std::vector<Case> cases;
  for (int i = 0; i < 16; ++i) {
    Ends e;
    e.lower = i % 2 == 0 ? EndKind::Rect : EndKind::Round;
    e.upper = i / 2 % 2 == 0 ? EndKind::Round : EndKind::Rect;
    const auto sizes = [&](EndKind kind, double& s1, double& s2, double& r) {
      if (kind == EndKind::Rect) {
        s1 = uniform(100, 600);
        s2 = uniform(100, 600);
        r = i % 3 == 0 ? 0 : uniform(0, std::min(s1, s2) / 2);
      } else {
        s1 = uniform(100, 600);
        s2 = i % 3 == 1 ? uniform(0, 300) : 0;
      }
    };
    sizes(e.lower, e.a1, e.a2, e.ar);
    sizes(e.upper, e.b1, e.b2, e.br);
    e.H = uniform(150, 600);
    e.ox = uniform(-100, 100);
    e.oy = uniform(-100, 100);
    e.tilt_x = i % 4 == 3 ? 0 : uniform(-15, 15);
    e.tilt_y = i % 5 == 4 ? 0 : uniform(-15, 15);
    cases.push_back({"Random" + std::to_string(i), e});
  }
  return cases;
}

class TwoSections : public testing::TestWithParam<Case> {
 protected:
  static PieceInput WithDivisions(int n) {
    PieceInput p = PieceOf(GetParam().ends);
    p.divisions = n;
    return p;
  }
};

TEST_P(TwoSections, VerticesLieOnTheEndsAndFlatTrianglesAreTheSpaceOnes) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(WithDivisions(16));
  ASSERT_FALSE(pattern.folds_over());
  const Curve lower = LowerCurve(GetParam().ends), upper = UpperCurve(GetParam().ends);
  for (const precise::FlatTriangle& t : pattern.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      double off_lower = 0, off_upper = 0;
      const double to_lower = lower.Distance(t.space[j], &off_lower);
      const double to_upper = upper.Distance(t.space[j], &off_upper);
      const bool on_lower = std::abs(to_lower) < 1e-7 && std::abs(off_lower) < 1e-7;
      const bool on_upper = std::abs(to_upper) < 1e-7 && std::abs(off_upper) < 1e-7;
      EXPECT_TRUE(on_lower || on_upper)
          << t.space[j].x << " " << t.space[j].y << " " << t.space[j].z;
      // A right cone is unrolled onto its exact sector instead (RightConeIsItsExactSector).
      if (pattern.cone_sector()) continue;
      const std::size_t k = (j + 1) % 3;
      EXPECT_NEAR(precise::Distance(t.flat[j], t.flat[k]),
                  precise::Distance(t.space[j], t.space[k]), 1e-8);
    }
  }
}

TEST_P(TwoSections, EveryTrianglesPlaneSupportsBothEnds) {
  const precise::FlatPattern pattern = precise::BuildFlatPattern(WithDivisions(32));
  const Curve ends[] = {LowerCurve(GetParam().ends), UpperCurve(GetParam().ends)};
  std::vector<Point3> samples;
  for (const Curve& end : ends) {
    for (int i = 0; i < 4000; ++i) samples.push_back(end.At(2 * kPi * i / 4000));
    for (const double a : {-1.0, 0.0, 1.0}) {
      for (const double b : {-1.0, 1.0}) {
        samples.push_back(end.c + ((a * end.hu) * end.u + (b * (end.hv + end.r)) * end.v));
        samples.push_back(end.c + ((b * (end.hu + end.r)) * end.u + (a * end.hv) * end.v));
      }
    }
  }
  // A chord of a corner arc strays from its arc by its sagitta: the largest of them.
  double sagitta = 1e-7;
  for (const precise::FlatTriangle& t : pattern.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      const Point3 p = t.space[j], q = t.space[(j + 1) % 3];
      if (std::abs(p.z - q.z) > 1e-9 && (std::abs(p.z) < 1e-9 || std::abs(q.z) < 1e-9)) continue;
      for (const Curve& end : ends) {
        const double chord = precise::Distance(p, q);
        if (end.r > 0 && chord < 2 * end.r) {
          sagitta = std::max(sagitta, end.r - std::sqrt(end.r * end.r - chord * chord / 4));
        }
      }
    }
  }
  EXPECT_EQ(UnsupportedTriangles(pattern, samples, sagitta), 0) << "sagitta " << sagitta;
}

TEST_P(TwoSections, DevelopedEdgesTendToTheEndsPerimeters) {
  const Curve lower = LowerCurve(GetParam().ends), upper = UpperCurve(GetParam().ends);
  const precise::FlatPattern fine = precise::BuildFlatPattern(WithDivisions(256));
  EXPECT_NEAR(fine.rect_edge_length(), lower.Perimeter(), 5e-3);
  EXPECT_NEAR(fine.round_edge_length(), upper.Perimeter(), 5e-3);
  EXPECT_NEAR(fine.lower_end().Perimeter(), lower.Perimeter(), 1e-9);
  EXPECT_NEAR(fine.upper_end().Perimeter(), upper.Perimeter(), 1e-9);
}

// The farthest point of either outline from the other once b is laid on a by the rigid motion
// (turned over or not) that best fits the given pairs of points.
double FittedGap(const std::vector<Point2>& a, const std::vector<Point2>& b,
                 const std::vector<std::pair<Point2, Point2>>& pairs, bool mirrored) {
  const auto flip = [mirrored](Point2 p) { return mirrored ? Point2{p.x, -p.y} : p; };
  Point2 ca, cb;
  const double count = static_cast<double>(pairs.size());
  for (const auto& [p, q0] : pairs) {
    const Point2 q = flip(q0);
    ca = {ca.x + p.x / count, ca.y + p.y / count};
    cb = {cb.x + q.x / count, cb.y + q.y / count};
  }
  double dot = 0, cross = 0;
  for (const auto& [p, q0] : pairs) {
    const Point2 q = flip(q0);
    dot += (q.x - cb.x) * (p.x - ca.x) + (q.y - cb.y) * (p.y - ca.y);
    cross += (q.x - cb.x) * (p.y - ca.y) - (q.y - cb.y) * (p.x - ca.x);
  }
  const double turn = std::atan2(cross, dot);
  std::vector<Point2> laid;
  for (const Point2& q0 : b) {
    const Point2 q = flip(q0);
    const double x = q.x - cb.x, y = q.y - cb.y;
    laid.push_back({ca.x + std::cos(turn) * x - std::sin(turn) * y,
                    ca.y + std::sin(turn) * x + std::cos(turn) * y});
  }
  const auto farthest = [](const std::vector<Point2>& points, const std::vector<Point2>& line) {
    double worst = 0;
    for (const Point2& p : points) {
      double nearest = 1e300;
      for (std::size_t i = 0; i < line.size(); ++i) {
        nearest =
            std::min(nearest, precise::DistanceToSegment(p, line[i], line[(i + 1) % line.size()]));
      }
      worst = std::max(worst, nearest);
    }
    return worst;
  };
  return std::max(farthest(a, laid), farthest(laid, a));
}

// Every developed round edge, with the divisions chosen, lies within the target of its end's length
// round, π·D + 2·F, measured on the end itself: large round ends once fell 0.06 mm short of their
// circles, their chords being shorter than the curve they span.
void ExpectRoundEdgesWithinTheTarget(const Ends& ends) {
  const precise::FlatPattern chosen = precise::BuildFlatPattern(PieceOf(ends));
  if (ends.lower == EndKind::Round) {
    EXPECT_LE(std::abs(chosen.rect_edge_length() - LowerCurve(ends).Perimeter()),
              precise::kPrecisionTarget)
        << chosen.divisions();
  }
  if (ends.upper == EndKind::Round) {
    EXPECT_LE(std::abs(chosen.round_edge_length() - UpperCurve(ends).Perimeter()),
              precise::kPrecisionTarget)
        << chosen.divisions();
  }
}

TEST_P(TwoSections, RoundEdgesAreWithinTheTargetOfTheirEnds) {
  ExpectRoundEdgesWithinTheTarget(GetParam().ends);
}

TEST(TwoSectionsLarge, RoundEdgeFellShortOfItsCircleByMoreThanTheTarget) {
  using enum EndKind;
  const Case cases[] = {
      {"eccentric cone",
       {.lower = Round, .a1 = 1432, .upper = Round, .b1 = 356, .H = 901, .ox = -38}},
      {"round to a tilted rectangle",
       {.lower = Round, .a1 = 2232, .upper = Rect, .b1 = 874, .b2 = 510, .H = 1375, .tilt_x = -9}},
      {"oval to circle",
       {.lower = Round, .a1 = 2360, .a2 = 200, .upper = Round, .b1 = 1455, .H = 1202}},
      {"rectangle to a large circle",
       {.lower = Rect, .a1 = 2400, .a2 = 1800, .upper = Round, .b1 = 2500, .H = 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRoundEdgesWithinTheTarget(c.ends);
  }
}

TEST_P(TwoSections, AutomaticPatternIsWithinTheTargetOfTheFinest) {
  const precise::FlatPattern chosen = precise::BuildFlatPattern(PieceOf(GetParam().ends));
  const precise::FlatPattern finest = precise::BuildFlatPattern(WithDivisions(4096));
  // Both are opened at the same seam: its two edges' ends pair the outlines.
  std::vector<std::pair<Point2, Point2>> pairs;
  for (std::size_t i = 0; i < 2; ++i) {
    pairs.emplace_back(finest.seam_edges()[i].from, chosen.seam_edges()[i].from);
    pairs.emplace_back(finest.seam_edges()[i].to, chosen.seam_edges()[i].to);
  }
  EXPECT_LE(FittedGap(finest.outline(), chosen.outline(), pairs, false), precise::kPrecisionTarget)
      << chosen.divisions();
}

TEST_P(TwoSections, PartsAddUpAndTheirSeamEdgesMate) {
  PieceInput piece = WithDivisions(16);
  piece.seams = {"x-", "y-", "x+", "y+"};
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  ASSERT_EQ(pattern.parts().size(), 4u);
  double sum = 0;
  for (std::size_t i = 0; i < pattern.parts().size(); ++i) {
    const precise::PatternPart& part = pattern.parts()[i];
    const precise::PatternPart& next = pattern.parts()[(i + 1) % pattern.parts().size()];
    sum += part.area;
    EXPECT_NEAR(precise::Distance(part.seam_edges[0].edge.from, part.seam_edges[0].edge.to),
                precise::Distance(next.seam_edges[1].edge.from, next.seam_edges[1].edge.to), 1e-8);
  }
  EXPECT_NEAR(sum, pattern.area(), 1e-9 * pattern.area());
}

INSTANTIATE_TEST_SUITE_P(Table, TwoSections, testing::ValuesIn(TableCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Random, TwoSections, testing::ValuesIn(RandomCases()),
                         [](const auto& info) { return info.param.name; });

// A right frustum of a cone develops into an annular sector: the lower edge on a circle of the
// lower slant height round the apex, the upper edge on one of the upper slant height, the angle
// 2π·R / slant.
TEST(TwoSectionsClosedForm, RightConeFrustumIsAnAnnularSector) {
  const double R = 200, r = 90, H = 260;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(PieceOf(
      {.lower = EndKind::Round, .a1 = 2 * R, .upper = EndKind::Round, .b1 = 2 * r, .H = H}));
  const double slant = std::hypot(H, R - r);
  const double outer = slant * R / (R - r), inner = slant * r / (R - r);
  // The apex: where the two seam edges meet when extended.
  const precise::Segment2 s0 = pattern.seam_edges()[0], s1 = pattern.seam_edges()[1];
  const double d0x = s0.to.x - s0.from.x, d0y = s0.to.y - s0.from.y;
  const double d1x = s1.to.x - s1.from.x, d1y = s1.to.y - s1.from.y;
  const double t =
      ((s1.from.x - s0.from.x) * d1y - (s1.from.y - s0.from.y) * d1x) / (d0x * d1y - d0y * d1x);
  const Point2 apex{s0.from.x + t * d0x, s0.from.y + t * d0y};
  for (const Point2& p : pattern.rect_edge()) EXPECT_NEAR(precise::Distance(p, apex), outer, 1e-6);
  for (const Point2& p : pattern.round_edge()) EXPECT_NEAR(precise::Distance(p, apex), inner, 1e-6);
  // The sector's angle, between the seam edges, through the side away from the pattern's inside.
  const double a0 = std::atan2(s0.from.y - apex.y, s0.from.x - apex.x);
  const double a1 = std::atan2(s1.from.y - apex.y, s1.from.x - apex.x);
  double angle = std::abs(a0 - a1);
  angle = std::min(angle, 2 * kPi - angle);
  const double sector = 2 * kPi * R / outer;
  const double shortfall =
      std::abs((sector > kPi ? 2 * kPi - angle : angle) - std::min(sector, 2 * kPi - sector));
  EXPECT_LE(shortfall * outer, 1e-9) << pattern.divisions();
  EXPECT_NEAR(pattern.area(), kPi * (R + r) * slant, 1e-3 * pattern.area());
}

// A right cone's points lie where the exact development puts them, whatever its proportions, parts
// and allowances: a point of an end at that end's slant distance from the apex (slant·D/(D_lower −
// D_upper), the apex below the lower end when the cone widens upwards), turned about it by its
// plan angle times the ratio of the ends' radius to that distance; every triangle side as long as
// the straight between its ends on the unrolled cone; the sector's figures and both developed
// edges by closed form, the edges π·D long; a piece that is no right cone has no sector.
TEST(TwoSectionsClosedForm, RightConeIsItsExactSector) {
  const struct {
    const char* name;
    double lower_D, upper_D, H;
    std::vector<std::string> seams;
    double round_allowance;
  } cones[] = {
      {"narrowing", 400, 200, 300, {"x-"}, 0},
      {"widening", 200, 400, 300, {"x-"}, 0},
      {"low and wide", 1200, 1000, 40, {"x-"}, 0},
      {"tall and slim", 150, 100, 900, {"x-"}, 0},
      {"four parts with a collar", 400, 250, 300, {"x-", "y-", "x+", "y+"}, 10},
      {"two parts from x+", 500, 300, 200, {"x+", "x-"}, 0},
  };
  for (const auto& c : cones) {
    SCOPED_TRACE(c.name);
    PieceInput piece = PieceOf({.lower = EndKind::Round,
                                .a1 = c.lower_D,
                                .upper = EndKind::Round,
                                .b1 = c.upper_D,
                                .H = c.H});
    piece.seams = c.seams;
    piece.round_allowance = c.round_allowance;
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    const double spread = c.lower_D - c.upper_D;
    const double slant = std::hypot(c.H, spread / 2);
    const double lower = slant * c.lower_D / std::abs(spread);
    const double upper = slant * c.upper_D / std::abs(spread);
    const double R = std::max(lower, upper), r = std::min(lower, upper);
    const double angle = kPi * c.lower_D / lower;  // each end's arc as long as its circle
    ASSERT_TRUE(pattern.cone_sector().has_value());
    EXPECT_NEAR(pattern.cone_sector()->R, R, 1e-9 * R);
    EXPECT_NEAR(pattern.cone_sector()->r, r, 1e-9 * R);
    EXPECT_NEAR(pattern.cone_sector()->angle, angle * 180 / kPi, 1e-9);
    EXPECT_NEAR(pattern.cone_sector()->chord, 2 * R * std::sin(angle / 2), 1e-9 * R);
    EXPECT_NEAR(pattern.rect_edge_length(), kPi * c.lower_D, 1e-9 * R);
    EXPECT_NEAR(pattern.round_edge_length(), kPi * c.upper_D, 1e-9 * R);
    // Distance from the apex and plan angle of a point of the cone, the apex on the axis.
    const double apex_z = c.H * c.lower_D / spread;
    const auto unrolled_distance = [&](Point3 p, Point3 q) {
      const double dp = std::hypot(std::hypot(p.x, p.y), p.z - apex_z);
      const double dq = std::hypot(std::hypot(q.x, q.y), q.z - apex_z);
      const double turn = std::atan2(p.x * q.y - p.y * q.x, p.x * q.x + p.y * q.y);
      const double flat_turn = turn * (c.lower_D / 2) / lower;
      return std::sqrt(dp * dp + dq * dq - 2 * dp * dq * std::cos(flat_turn));
    };
    double sum = 0;
    for (const precise::PatternPart& part : pattern.parts()) {
      ASSERT_TRUE(part.cone_apex.has_value());
      for (const Point2& p : part.outline) {
        const double d = precise::Distance(p, *part.cone_apex);
        EXPECT_TRUE(std::abs(d - lower) < 1e-7 || std::abs(d - upper) < 1e-7) << d;
      }
      for (const precise::FlatTriangle& t : part.triangles) {
        for (std::size_t j = 0; j < 3; ++j) {
          const std::size_t k = (j + 1) % 3;
          EXPECT_NEAR(precise::Distance(t.flat[j], t.flat[k]),
                      unrolled_distance(t.space[j], t.space[k]), 1e-7);
        }
      }
      sum += part.area;
    }
    EXPECT_NEAR(sum, pattern.area(), 1e-9 * pattern.area());
  }
  for (const Ends& other :
       {Ends{.lower = EndKind::Round, .a1 = 400, .upper = EndKind::Round, .b1 = 200, .ox = 30},
        Ends{.lower = EndKind::Round, .a1 = 400, .upper = EndKind::Round, .b1 = 200, .tilt_x = 5},
        Ends{.lower = EndKind::Round, .a1 = 400, .upper = EndKind::Round, .b1 = 400},
        Ends{.lower = EndKind::Round, .a1 = 400, .a2 = 50, .upper = EndKind::Round, .b1 = 200}}) {
    const precise::FlatPattern pattern = precise::BuildFlatPattern(PieceOf(other));
    EXPECT_FALSE(pattern.cone_sector().has_value());
    EXPECT_FALSE(pattern.cone_apex().has_value());
  }
}

// A frustum of a pyramid is four trapezoids: each face's lower and upper sides parallel in the
// flat, as long as in space, the slant height of that face apart.
TEST(TwoSectionsClosedForm, PyramidFrustumIsFourTrapezoids) {
  const double A1 = 420, A2 = 300, B1 = 180, B2 = 140, H = 230;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(PieceOf({.lower = EndKind::Rect,
                                                                          .a1 = A1,
                                                                          .a2 = A2,
                                                                          .upper = EndKind::Rect,
                                                                          .b1 = B1,
                                                                          .b2 = B2,
                                                                          .H = H}));
  // The flat image of a space point, from any triangle that has it.
  const auto image = [&](Point3 q) {
    for (const precise::FlatTriangle& t : pattern.triangles()) {
      for (std::size_t j = 0; j < 3; ++j) {
        if (precise::Distance(t.space[j], q) < 1e-9) return t.flat[j];
      }
    }
    ADD_FAILURE() << "no image of " << q.x << " " << q.y << " " << q.z;
    return Point2{};
  };
  const struct {
    Point3 l0, l1, u0, u1;
    double slant;
  } faces[] = {
      {{A1 / 2, -A2 / 2, 0},
       {A1 / 2, A2 / 2, 0},
       {B1 / 2, -B2 / 2, H},
       {B1 / 2, B2 / 2, H},
       std::hypot(H, (A1 - B1) / 2)},
      {{A1 / 2, A2 / 2, 0},
       {-A1 / 2, A2 / 2, 0},
       {B1 / 2, B2 / 2, H},
       {-B1 / 2, B2 / 2, H},
       std::hypot(H, (A2 - B2) / 2)},
  };
  for (const auto& face : faces) {
    const Point2 l0 = image(face.l0), l1 = image(face.l1), u0 = image(face.u0), u1 = image(face.u1);
    const double lx = l1.x - l0.x, ly = l1.y - l0.y, ux = u1.x - u0.x, uy = u1.y - u0.y;
    EXPECT_NEAR(std::hypot(lx, ly), precise::Distance(face.l0, face.l1), 1e-9);
    EXPECT_NEAR(std::hypot(ux, uy), precise::Distance(face.u0, face.u1), 1e-9);
    EXPECT_NEAR(lx * uy - ly * ux, 0, 1e-6 * std::hypot(lx, ly) * std::hypot(ux, uy));
    EXPECT_NEAR(std::abs((u0.x - l0.x) * ly - (u0.y - l0.y) * lx) / std::hypot(lx, ly), face.slant,
                1e-9);
  }
  const double area =
      (A2 + B2) * std::hypot(H, (A1 - B1) / 2) + (A1 + B1) * std::hypot(H, (A2 - B2) / 2);
  EXPECT_NEAR(pattern.area(), area, 1e-9 * area);
  EXPECT_NEAR(pattern.rect_edge_length(), 2 * (A1 + A2), 1e-9);
  EXPECT_NEAR(pattern.round_edge_length(), 2 * (B1 + B2), 1e-9);
}

// Turned over about the x axis, a piece is the piece with its ends swapped and its offset's x
// turned: the two develop into the same shape, turned over or not.
TEST(TwoSectionsClosedForm, TransitionStoodUpsideDownIsTheSameShape) {
  const struct {
    Ends up, down;
  } pairs[] = {
      {{.lower = EndKind::Rect,
        .a1 = 160,
        .a2 = 200,
        .upper = EndKind::Round,
        .b1 = 500,
        .H = 300,
        .ox = 40,
        .oy = 25},
       {.lower = EndKind::Round,
        .a1 = 500,
        .upper = EndKind::Rect,
        .b1 = 160,
        .b2 = 200,
        .H = 300,
        .ox = -40,
        .oy = 25}},
      {{.lower = EndKind::Rect,
        .a1 = 500,
        .a2 = 300,
        .ar = 40,
        .upper = EndKind::Round,
        .b1 = 200,
        .b2 = 150,
        .H = 250},
       {.lower = EndKind::Round,
        .a1 = 200,
        .a2 = 150,
        .upper = EndKind::Rect,
        .b1 = 500,
        .b2 = 300,
        .br = 40,
        .H = 250}},
  };
  for (const auto& [up, down] : pairs) {
    PieceInput a = PieceOf(up), b = PieceOf(down);
    a.divisions = b.divisions = 512;
    const precise::FlatPattern pa = precise::BuildFlatPattern(a), pb = precise::BuildFlatPattern(b);
    EXPECT_NEAR(pa.area(), pb.area(), 1e-4 * pa.area());
    EXPECT_NEAR(pa.rect_edge_length(), pb.round_edge_length(), 1e-6 * pa.rect_edge_length());
    EXPECT_NEAR(pa.round_edge_length(), pb.rect_edge_length(), 1e-6 * pa.round_edge_length());
    // Both are opened at x-, the same line of the same surface: its ends pair the outlines, one
    // piece's lower end being the other's upper, either seam edge with either.
    double best = 1e300;
    for (const bool swap : {false, true}) {
      std::vector<std::pair<Point2, Point2>> fit;
      for (std::size_t i = 0; i < 2; ++i) {
        const precise::Segment2 e = pb.seam_edges()[swap ? 1 - i : i];
        fit.emplace_back(pa.seam_edges()[i].from, e.to);
        fit.emplace_back(pa.seam_edges()[i].to, e.from);
      }
      for (const bool mirrored : {false, true}) {
        best = std::min(best, FittedGap(pa.outline(), pb.outline(), fit, mirrored));
      }
    }
    EXPECT_LE(best, precise::kPrecisionTarget);
  }
}

}  // namespace
