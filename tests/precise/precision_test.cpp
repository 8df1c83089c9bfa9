// Automatic divisions: every point of the outline, the chords of the round edge included, lies
// within 0.05 mm of the exact development, here stood in for by a pattern of many more divisions.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "no_pattern.h"
#include "pattern_engine.h"
#include "pieces.h"
#include "unrolling.h"

namespace {

using precise::Point2;

double SegmentDistance(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The greatest distance between the automatic outline and the fine one: corresponding points,
// and every fine point of the round edge from the automatic chord it falls under.
// Fine point i lies at the plan angle of coarse position i·nc/nf, which need not be whole: the
// fine divisions need not be a multiple of the coarse ones.
double Deviation(const precise::FlatPattern& coarse, const precise::FlatPattern& fine) {
  const auto nc = static_cast<std::size_t>(coarse.divisions());
  const auto nf = static_cast<std::size_t>(fine.divisions());
  const auto& c = coarse.round_edge();
  const auto& f = fine.round_edge();
  double worst = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const std::size_t under = i * nc / nf;  // the coarse point at or before fine point i
    const std::size_t chord = std::min(under, c.size() - 2);
    worst = std::max(worst, SegmentDistance(f[i], c[chord], c[chord + 1]));
    if (i * nc % nf == 0) {
      worst = std::max(worst, std::hypot(f[i].x - c[under].x, f[i].y - c[under].y));
    }
  }
  for (const auto& named : coarse.named_points()) {
    const Point2 exact = *fine.named_point(named.name);
    worst = std::max(worst, std::hypot(named.at.x - exact.x, named.at.y - exact.y));
  }
  return worst;
}

class Precision : public testing::TestWithParam<NamedPiece> {};

TEST_P(Precision, AutomaticDivisionsStayWithinTheTarget) {
  const precise::FlatPattern coarse = precise::BuildFlatPattern(GetParam().piece);
  precise::PieceInput piece = GetParam().piece;
  piece.divisions = coarse.divisions() * std::max(2, 4096 / coarse.divisions());
  const precise::FlatPattern fine = precise::BuildFlatPattern(piece);
  EXPECT_LE(Deviation(coarse, fine), precise::kPrecisionTarget) << "n = " << coarse.divisions();
  // Half as many divisions would not do: the choice is not wasteful.
  piece.divisions = coarse.divisions() / 2 / coarse.bends() * coarse.bends();
  if (piece.divisions > 0) {
    EXPECT_GT(Deviation(precise::BuildFlatPattern(piece), fine), precise::kPrecisionTarget / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, Precision, testing::ValuesIn(TablePieces()),
                         [](const auto& info) { return info.param.name; });

TEST(Precision, ClassicFourDivisionsMissPointNineByMillimetres) {
  // The window's initial piece: four divisions put point 9 about 5.4 mm from the exact one.
  precise::PieceInput piece;
  piece.divisions = 4;
  const Point2 classic = precise::BuildFlatPattern(piece).round_edge().back();
  piece.divisions = 4096;
  const Point2 exact = precise::BuildFlatPattern(piece).round_edge().back();
  EXPECT_NEAR(std::hypot(classic.x - exact.x, classic.y - exact.y), 5.4, 0.1);
  EXPECT_NEAR(exact.x, 586.42, 0.01);
  EXPECT_NEAR(exact.y, 441.00, 0.01);
}

}  // namespace

// The two constructions the gap estimate compares are worked side by side; each must be, point
// for point and to the last bit, the construction worked alone, so that a pattern and its
// estimated gap are those of the divisions asked.
TEST(Precision, ConstructionsWorkedTogetherAreTheOnesWorkedAlone) {
  for (const NamedPiece& named : TablePieces()) {
    const precise::NeutralPiece piece = precise::NeutralPieceOf(named.piece);
    if (!piece.Plain()) continue;
    for (const int n : {1, 4, 12, 64}) {
      SCOPED_TRACE(named.name + " n=" + std::to_string(n));
      const auto [coarse, finer] = precise::UnrollWithFiner(piece, n);
      for (const auto& [together, alone] : {std::pair{&coarse, precise::Unroll(piece, n)},
                                            std::pair{&finer, precise::Unroll(piece, 2 * n)}}) {
        EXPECT_EQ(together->n, alone.n);
        EXPECT_EQ(together->triangles, alone.triangles);
        EXPECT_EQ(together->degenerate, alone.degenerate);
        ASSERT_EQ(together->flat.size(), alone.flat.size());
        for (std::size_t i = 0; i < alone.flat.size(); ++i) {
          EXPECT_TRUE(together->flat[i] == alone.flat[i]) << "flat point " << i;
          EXPECT_TRUE(together->space[i] == alone.space[i]) << "space point " << i;
        }
      }
    }
  }
}

// Worked together, a construction that fails says what the first of the two worked alone says.
TEST(Precision, ConstructionsWorkedTogetherFailAsTheFirstAlone) {
  precise::NeutralPiece collapsed;  // every point at the origin: two centres coincide
  collapsed.Dn = 0;
  precise::NeutralPiece huge;  // points past what a double holds
  huge.H = 1e300;
  huge.Dn = 1e308;
  huge.L1 = 1e-300;
  huge.L2 = 1e308;
  for (const precise::NeutralPiece& piece : {collapsed, huge}) {
    std::string alone;
    try {
      precise::Unroll(piece, 8);
      precise::Unroll(piece, 16);
    } catch (const precise::NoPatternError& error) {
      alone = error.what();
    }
    ASSERT_FALSE(alone.empty());
    try {
      precise::UnrollWithFiner(piece, 8);
      ADD_FAILURE() << "no error worked together";
    } catch (const precise::NoPatternError& error) {
      EXPECT_EQ(error.what(), alone);
    }
  }
}
