// An oval whose straights are a few micrometres long is a circle for every practical purpose: its
// pattern must not be taken for one that folds over (the thin triangles between such a straight and
// a far corner once collapsed into lines and read as folds).
#include <gtest/gtest.h>

#include <numbers>

#include "pattern_engine.h"
#include "pieces.h"

namespace {

TEST(TinyStraights, AnOvalOfMicrometreStraightsDevelopsLikeItsCircle) {
  for (const double flat : {0.0001, 0.001, 0.002, 0.01}) {
    SCOPED_TRACE(flat);
    precise::PieceInput piece = PieceOfSizes(1, 300, 350, 600, 400);
    piece.flat = flat;
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    EXPECT_FALSE(pattern.folds_over());
    // The developed round edge is the oval's perimeter π·Dn + 2·F, to the chords' shortfall.
    const double perimeter = std::numbers::pi * pattern.neutral_diameter() + 2 * flat;
    EXPECT_NEAR(pattern.round_edge_length(), perimeter, 0.1);
    // And the pattern is the circle's within the precision promised.
    const precise::FlatPattern circle = precise::BuildFlatPattern(PieceOfSizes(1, 300, 350, 600, 400));
    EXPECT_NEAR(pattern.width(), circle.width(), 0.1);
    EXPECT_NEAR(pattern.area(), circle.area(), 1e-4 * circle.area());
  }
}

}  // namespace
