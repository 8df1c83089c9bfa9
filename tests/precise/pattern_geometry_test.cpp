// Geometric truths every pattern must keep, whatever the piece: each flat triangle is congruent
// to its triangle in space, space vertices lie on the rectangle or the circle, the triangles tile
// the outline, and the figures agree with the outline they describe.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "neutral_layer.h"
#include "pattern_engine.h"
#include "pieces.h"

namespace {

using precise::FlatPattern;
using precise::Point2;
using precise::Point3;

double Length(Point2 p, Point2 q) { return std::hypot(p.x - q.x, p.y - q.y); }
double Length(Point3 p, Point3 q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                   (p.z - q.z) * (p.z - q.z));
}

// Shoelace area, positive for a counter-clockwise polygon.
double SignedArea(const std::vector<Point2>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2 p = polygon[i];
    // The remainder joins the last vertex to the first, so the polygon comes without a repeated
    // closing point. The unit square (0, 0), (1, 0), (1, 1), (0, 1) adds 0 + 1 + 1 + 0 = 2, halved
    // to 1; walked the other way it gives -1.
    const Point2 q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

struct GeometryCase {
  NamedPiece piece;
  int divisions;  // 0: automatic
};

// The case by its name in the test log, not as a dump of its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.piece.name << " " << c.divisions; }

class PatternGeometry : public testing::TestWithParam<GeometryCase> {
 protected:
  static precise::PieceInput Piece() {
    precise::PieceInput piece = GetParam().piece.piece;
    piece.divisions = GetParam().divisions;
    return piece;
  }
};

TEST_P(PatternGeometry, FlatTrianglesAreCongruentToTheirSpaceTriangles) {
  const FlatPattern pattern = precise::BuildFlatPattern(Piece());
  // The count is read back from the pattern because the piece may have asked for 0. Four divisions
  // make 22 triangles and 16 make 70; a wrong count stops the test before any side is compared.
  ASSERT_EQ(pattern.triangles().size(), static_cast<std::size_t>(4 * pattern.divisions() + 6));
  for (const auto& t : pattern.triangles()) {
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t k = (j + 1) % 3;
      const double space = Length(t.space[j], t.space[k]);
      // Three equal sides make two triangles congruent, but a mirrored one would pass as well; the
      // tiling test checks which way each turns. The tolerance is relative above length 1 and a
      // flat 1e-9 below it, so a side of 300 may differ by 3e-7.
      EXPECT_NEAR(Length(t.flat[j], t.flat[k]), space, 1e-9 * std::max(1.0, space));
    }
  }
}

TEST_P(PatternGeometry, SpaceVerticesLieOnTheRectangleOrTheCircle) {
  const precise::PieceInput piece = Piece();
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  const double half1 = DevelopedSideLength(piece.L1, piece.S) / 2;
  const double half2 = DevelopedSideLength(piece.L2, piece.S) / 2;
  const double radius = NeutralDiameter(piece.S, piece.Dv) / 2;
  for (const auto& t : pattern.triangles()) {
    for (const Point3& v : t.space) {
      // Rectangle vertices are told apart by an exact zero: one whose z is a rounding error away
      // from 0 goes to the other branch and fails the comparison with H.
      if (v.z == 0) {
        // A vertex must lie within the side's length, not merely on its line extended. With halves
        // 80 and 100, (80, -30) passes and (80, 130) does not; a corner may satisfy both
        // conditions.
        const bool onSideAlongY = std::abs(std::abs(v.x) - half1) < 1e-9 && std::abs(v.y) <= half2;
        const bool onSideAlongX = std::abs(std::abs(v.y) - half2) < 1e-9 && std::abs(v.x) <= half1;
        EXPECT_TRUE(onSideAlongY || onSideAlongX) << v.x << ", " << v.y;
      } else {
        EXPECT_EQ(v.z, piece.H);
        EXPECT_NEAR(std::hypot(v.x - piece.offset_x, v.y - piece.offset_y), radius, 1e-9 * radius);
      }
    }
  }
}

TEST_P(PatternGeometry, TrianglesTileTheCounterClockwiseOutline) {
  const FlatPattern pattern = precise::BuildFlatPattern(Piece());
  ASSERT_FALSE(pattern.folds_over());
  double sum = 0;
  for (const auto& t : pattern.triangles()) {
    const double twice = (t.flat[1].x - t.flat[0].x) * (t.flat[2].y - t.flat[0].y) -
                         (t.flat[1].y - t.flat[0].y) * (t.flat[2].x - t.flat[0].x);
    EXPECT_GT(twice, 0) << "every triangle shows the same face of the sheet";
    sum += twice / 2;
  }
  // The shoelace walks only the boundary and the sum only the triangles, so a triangle lost or
  // counted twice makes them differ.
  EXPECT_NEAR(SignedArea(pattern.outline()), sum, 1e-9 * sum);
  EXPECT_NEAR(pattern.area(), sum, 1e-9 * sum);
}

TEST_P(PatternGeometry, FiguresDescribeTheOutline) {
  const precise::PieceInput piece = Piece();
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const Point2& p : pattern.outline()) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_DOUBLE_EQ(pattern.width(), maxX - minX);
  EXPECT_DOUBLE_EQ(pattern.height(), maxY - minY);
  // Point 0 at the origin, point 1 straight above it.
  EXPECT_EQ(pattern.outline()[0].x, 0);
  EXPECT_EQ(pattern.outline()[0].y, 0);
  EXPECT_EQ(pattern.named_point("1")->x, 0);
  // Steel: 7.85 g/cm³; the pattern's mass from its area and thickness.
  EXPECT_NEAR(pattern.masses().steel, pattern.area() * piece.S * 7.85e-6, 1e-12);
  // The blank is the rectangle round the outline, not the pattern itself. A density in g/cm³ times
  // 1e-6 is in kg/mm³, so a copper blank of 1000 by 1000 by 1 mm comes to 8.8 kg.
  EXPECT_NEAR(pattern.blank_masses().copper, (maxX - minX) * (maxY - minY) * piece.S * 8.8e-6,
              1e-9);
}

TEST_P(PatternGeometry, BendLinesRunFromCornersToEveryKthArcPoint) {
  const FlatPattern pattern = precise::BuildFlatPattern(Piece());
  const int perCorner = pattern.bends() + 1;  // both ends of the quarter
  ASSERT_EQ(pattern.bend_lines().size(), static_cast<std::size_t>(4 * perCorner));
  const auto& edge = pattern.round_edge();
  const int n = pattern.divisions();
  // The A fan's lines end at arc points 0, n/bends, ..., n (round_edge index 2n + k).
  const int every = n / pattern.bends();
  // The step is whole only when the bends divide the divisions. With n = 16 and 4 bends it is 4,
  // and the five lines end at edge points 32, 36, 40, 44 and 48. Only the first fan is followed
  // here; the total above covers the others by number.
  for (int j = 0; j < perCorner; ++j) {
    const Point2 end = pattern.bend_lines()[static_cast<std::size_t>(j)].to;
    const Point2 arc = edge[static_cast<std::size_t>(2 * n + j * every)];
    EXPECT_EQ(end.x, arc.x);
    EXPECT_EQ(end.y, arc.y);
  }
}

std::vector<GeometryCase> GeometryCases() {
  std::vector<GeometryCase> cases;
  for (const NamedPiece& piece : TablePieces()) {
    cases.push_back({piece, 16});
    cases.push_back({piece, 0});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pieces, PatternGeometry, testing::ValuesIn(GeometryCases()),
                         [](const auto& info) {
                           return info.param.piece.name + "_" +
                                  (info.param.divisions == 0
                                       ? std::string("automatic")
                                       : std::to_string(info.param.divisions));
                         });

TEST(PatternGeometry, RoundEdgeTendsToTheNeutralCircumference) {
  for (const NamedPiece& named : TablePieces()) {
    precise::PieceInput piece = named.piece;
    double previousGap = 1e300;
    for (int n : {4, 16, 64, 256}) {
      piece.divisions = n;
      const FlatPattern pattern = precise::BuildFlatPattern(piece);
      const double gap = pattern.neutral_circumference() - pattern.round_edge_length();
      EXPECT_GT(gap, 0) << named.name << " n=" << n;
      // A chord's shortfall goes with the square of its angle, so four times the divisions cut the
      // gap about sixteenfold; asking for tenfold leaves a margin. The huge starting value lets n
      // = 4 through.
      EXPECT_LT(gap, previousGap / 10) << named.name << " n=" << n;
      previousGap = gap;
    }
    // At n = 256 the edge has 1024 chords, short by about (π/1024)²/6 = 1.6e-6 of the
    // circumference.
    EXPECT_LT(previousGap / (std::numbers::pi * named.piece.Dv), 1e-5) << named.name;
  }
}

TEST(PatternGeometry, HalvesAreMirrorImagesWithoutOffsetAcrossL1) {
  precise::PieceInput piece = TablePieces()[4].piece;  // offset both ways
  // The offset of 60 along x stays, since it keeps the piece symmetric about the x axis; one along
  // y would not.
  piece.offset_y = 0;
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  for (const auto& [right, left] : {std::pair{"A", "A1"}, {"B", "B1"}, {"C", "C1"}}) {
    EXPECT_NEAR(pattern.named_point(right)->x, -pattern.named_point(left)->x, 1e-9);
    EXPECT_NEAR(pattern.named_point(right)->y, pattern.named_point(left)->y, 1e-9);
  }
  piece.offset_y = 40;
  const FlatPattern shifted = precise::BuildFlatPattern(piece);
  // With the centre off the axis the halves must differ, which shows that the mirror check above
  // is not one every pattern passes.
  EXPECT_GT(std::abs(shifted.named_point("B")->y - shifted.named_point("B1")->y), 1);
}

}  // namespace
