// The precise engine against random pieces over wide ranges: each ends in a FlatPattern whose every
// figure is finite, a PieceInputError or a NoPatternError, never in a NaN, another exception, a
// crash or a hang (CTest's time limit on this binary catches a hang).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <typeinfo>

#include "divisions_choice.h"
#include "pattern_engine.h"
#include "random_source.h"
#include "unrolling.h"

namespace {

using precise::FlatPattern;
using precise::PieceInput;
using precise::Point2;

// A piece that mostly passes the input rules: any kinds of end, any sizes, any offset, from a few
// millimetres to kilometres; now and then a value or a count from anywhere.
PieceInput RandomPiece(RandomSource& random) {
  const double scale = random.LogUniform(1e-2, 1e2);
  PieceInput p;
  p.S = random.LogUniform(0.1, 10) * (scale < 1 ? 1 : scale);
  p.L1 = p.S * 10 * random.LogUniform(1, 1e4);
  p.L2 = p.S * 10 * random.LogUniform(1, 1e4);
  p.Dv = p.S * 2.2 * random.LogUniform(1, 1e4);
  p.H = p.S * 2 * random.LogUniform(0.9, 1e4);
  const double reach = std::max({p.L1, p.L2, p.Dv});
  p.offset_x = random.Chance(0.5) ? 0 : (random.Unit() - 0.5) * 2 * reach;
  p.offset_y = random.Chance(0.5) ? 0 : (random.Unit() - 0.5) * 2 * reach;
  // Either kind of end at either place.
  if (random.Chance(0.3)) {
    p.lower = precise::EndKind::Round;
    p.lower_D = p.S * 2.2 * random.LogUniform(1, 1e4);
    p.lower_flat = random.Chance(0.5) ? 0 : p.S * random.LogUniform(1, 1e4);
  }
  if (random.Chance(0.3)) {
    p.upper = precise::EndKind::Rect;
    p.upper_L1 = p.S * 10 * random.LogUniform(1, 1e4);
    p.upper_L2 = p.S * 10 * random.LogUniform(1, 1e4);
    p.upper_corner_radius =
        random.Chance(0.5) ? 0 : random.Unit() * std::min(p.upper_L1, p.upper_L2) / 2;
  }
  if (random.Chance(0.2)) {
    p.tilt_x = (random.Unit() - 0.5) * 40;
    p.tilt_y = (random.Unit() - 0.5) * 40;
  }
  p.bends = random.Between(1, 8);
  p.divisions = random.Chance(0.25) ? 0 : p.bends * random.Between(1, 12);

  double* const lengths[] = {&p.S, &p.H, &p.Dv, &p.L1, &p.L2, &p.offset_x, &p.offset_y};
  for (double* length : lengths) {
    if (random.Chance(0.03)) {
      const double anything = std::pow(10.0, random.Between(-320, 308)) * random.Unit();
      *length = random.Chance(0.3) ? -anything : anything;
    }
  }
  if (random.Chance(0.03)) p.bends = random.Between(-2, 70);
  if (random.Chance(0.03)) p.divisions = random.Between(-5, 5000);
  return p;
}

bool Finite(Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Every figure of the pattern is a finite number.
testing::AssertionResult AllFinite(const FlatPattern& pattern) {
  for (const Point2& p : pattern.outline()) {
    if (!Finite(p)) return testing::AssertionFailure() << "outline point " << p.x << "," << p.y;
  }
  for (const auto& segment : pattern.bend_lines()) {
    if (!Finite(segment.from) || !Finite(segment.to)) {
      return testing::AssertionFailure() << "bend line";
    }
  }
  for (const auto& triangle : pattern.triangles()) {
    for (const Point2& p : triangle.flat) {
      if (!Finite(p)) return testing::AssertionFailure() << "triangle";
    }
  }
  const double figures[] = {pattern.width(),
                            pattern.height(),
                            pattern.area(),
                            pattern.blank_area(),
                            pattern.round_edge_length(),
                            pattern.masses().steel,
                            pattern.blank_masses().copper,
                            pattern.neutral_diameter()};
  for (const double figure : figures) {
    if (!std::isfinite(figure)) return testing::AssertionFailure() << "figure " << figure;
  }
  return testing::AssertionSuccess();
}

std::string Describe(const PieceInput& p) {
  std::ostringstream text;
  text.precision(17);
  text << "S=" << p.S << " H=" << p.H << " Dv=" << p.Dv << " L1=" << p.L1 << " L2=" << p.L2
       << " offset=" << p.offset_x << "," << p.offset_y << " divisions=" << p.divisions
       << " bends=" << p.bends;
  return text.str();
}

TEST(PreciseEngineRandom, EveryPieceEndsInAPatternOrAClearError) {
  const std::uint64_t seed = RandomSource::Seed();
  RandomSource random(seed);
  int patterns = 0;
  int errors = 0;
  for (int i = 0; i < 2000; ++i) {
    const PieceInput piece = RandomPiece(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", case " << i << ": " << Describe(piece));
    try {
      const FlatPattern pattern = precise::BuildFlatPattern(piece);
      ASSERT_TRUE(AllFinite(pattern));
      ASSERT_GE(pattern.divisions(), 1);
      ASSERT_LE(pattern.divisions(), precise::kMaxDivisions);
      ++patterns;
    } catch (const precise::PieceInputError& error) {
      ASSERT_NE(std::string(error.what()), "");
      ++errors;
    } catch (const precise::NoPatternError& error) {
      ASSERT_NE(std::string(error.what()), "");
      ++errors;
    } catch (const std::exception& error) {
      FAIL() << typeid(error).name() << ": " << error.what();
    }
  }
  // The cases must reach the unrolling often, and the errors as well.
  EXPECT_GT(patterns, 500);
  EXPECT_GT(errors, 50);
}

// Found by the random pieces (seed 5): when the automatic choice reaches the limit with a number
// of bend lines that does not divide 4096, it may step once past the limit (4102 here, with 7
// bend lines), a number of divisions that the input rules refuse when typed back in. It now stops
// at the largest multiple within the limit, or reports that the precision is out of reach.
TEST(PreciseEngineRandom, AutomaticDivisionsStayWithinTheLimit) {
  PieceInput piece;
  piece.S = 327.30235569947621;
  piece.H = 6314269.6015056409;
  piece.Dv = 2284143.8659323822;
  piece.L1 = 25628.344461355999;
  piece.L2 = 6364151.7679377999;
  piece.offset_x = -3640231.2950032703;
  piece.offset_y = -591056.73697042605;
  piece.bends = 7;
  // Far past the input limits (kilometres), so the chooser is called on its own.
  try {
    const precise::Construction chosen = precise::UnrollToPrecision(
        precise::NeutralPieceOf(piece), piece.bends, precise::kPrecisionTarget);
    EXPECT_LE(chosen.n, precise::kMaxDivisions);
  } catch (const precise::NoPatternError& error) {
    EXPECT_NE(std::string(error.what()).find("4095"), std::string::npos) << error.what();
  }
}

}  // namespace
