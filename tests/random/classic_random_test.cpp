// The classic calculation against random pieces over wide ranges, typed as texts: each ends in a
// result, a rejection, the conversion error or a floating-point fault with its exact text, never
// in a NaN or an infinity, a crash or a hang (CTest's time limit on this binary catches a hang).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <variant>

#include "classic_calculation.h"
#include "float_fault.h"
#include "fold_check.h"
#include "number_text.h"
#include "random_source.h"
#include "result_view.h"
#include "script_file.h"

namespace {

// Collects the texts that the window would show.
class CollectedView : public ResultView {
 public:
  void SetOverallDimensions(const std::string& b1, const std::string& b2) override {
    texts += b1 + "\r" + b2 + "\r";
  }
  void SetReportText(const std::string& text) override { texts += text; }
  std::string texts;
};

// A number in one of the forms a user might type it: plain, fixed, with an exponent. Written
// without the C library's locale, which the comma-locale run sets to a comma.
std::string Typed(RandomSource& random, double value) {
  char text[400];
  std::to_chars_result written{};
  switch (random.Below(3)) {
    case 0:
      written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
      break;
    case 1:
      written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                              random.Between(0, 4));
      break;
    default:
      written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                              random.Between(0, 8));
      break;
  }
  return std::string(text, written.ptr);
}

struct Piece {
  double S, H, Dv, L1, L2;
};

// Mostly pieces that pass the input checks, at every scale from a hair to beyond the double
// range's square root, so that the construction runs; now and then a value from anywhere.
Piece RandomPiece(RandomSource& random) {
  const double scale = std::pow(10.0, random.Between(-3, 160));
  Piece p{};
  p.S = random.LogUniform(0.1, 10) * (scale < 1 ? 1 : scale);
  p.L1 = p.S * 10 * random.LogUniform(1, 1e4);
  p.L2 = p.L1 * random.LogUniform(1, 100);
  // Dv from just below the rectangle's diagonal (rejected) to far above it.
  p.Dv = std::hypot(p.L1, p.L2) * random.LogUniform(0.98, 20);
  p.H = p.S * 2 * random.LogUniform(0.9, 1e5);
  double* const fields[] = {&p.S, &p.H, &p.Dv, &p.L1, &p.L2};
  for (double* field : fields) {
    if (random.Chance(0.04)) {
      const double anything = std::pow(10.0, random.Between(-320, 308)) * random.Unit();
      *field = random.Chance(0.2) ? -anything : anything;
    }
  }
  return p;
}

// The five texts of a piece; now and then one spoiled or beyond every range.
EditTexts RandomTexts(RandomSource& random) {
  const Piece p = RandomPiece(random);
  EditTexts texts{Typed(random, p.S), Typed(random, p.H), Typed(random, p.Dv), Typed(random, p.L1),
                  Typed(random, p.L2)};
  std::string* const fields[] = {&texts.S, &texts.H, &texts.Dv, &texts.L1, &texts.L2};
  if (random.Chance(0.05)) {
    *fields[random.Below(5)] = random.Chance(0.5) ? "1e" + std::to_string(random.Between(300, 4999))
                                                  : "1x" + std::to_string(random.Below(100));
  }
  return texts;
}

bool HasNoNumberFault(const std::string& text) {
  return text.find("NAN") == std::string::npos && text.find("INF") == std::string::npos;
}

bool AllFinite(const ClassicDevelopment& r) {
  bool finite = std::isfinite(r.S) && std::isfinite(r.H) && std::isfinite(r.Dv) &&
                std::isfinite(r.L1) && std::isfinite(r.L2) && std::isfinite(r.developed_L1) &&
                std::isfinite(r.developed_L2) && std::isfinite(r.B1) && std::isfinite(r.B2) &&
                std::isfinite(r.chord);
  for (const PlanePoint& p : r.points) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
  for (const PlanePoint& p : {r.a, r.b, r.c}) {
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
  }
  for (const double v : r.true_lengths) finite = finite && std::isfinite(v);
  return finite;
}

std::string Describe(const EditTexts& t) {
  return "S=" + t.S + " H=" + t.H + " Dv=" + t.Dv + " L1=" + t.L1 + " L2=" + t.L2;
}

enum class Outcome { Result, Rejection, ConversionError, Fault };

// Runs the Calculate command on the texts and checks how it ended.
Outcome Calculate(const EditTexts& texts) {
  static const std::set<std::string> kFaultTexts = {"Invalid floating point operation",
                                                    "Floating point division by zero",
                                                    "Floating point overflow"};
  CollectedView view;
  const ClassicOutcome outcome = CalculateClassic(texts, '.', view);
  if (const auto* rejection = std::get_if<InputRejection>(&outcome)) {
    EXPECT_FALSE(rejection->message.empty());
    return Outcome::Rejection;
  }
  if (std::holds_alternative<ClassicCredit>(outcome)) return Outcome::Result;
  if (const auto* result = std::get_if<ClassicResult>(&outcome)) {
    EXPECT_TRUE(AllFinite(result->development));
    EXPECT_TRUE(HasNoNumberFault(view.texts)) << view.texts;
    // The fold flag is the fold check's verdict on the very record the result holds.
    EXPECT_EQ(result->folds_over, DevelopmentFoldsOver(result->development));
    try {
      EXPECT_TRUE(HasNoNumberFault(ScriptFileContent(result->development, "15359")));
    } catch (const FloatingPointFault& fault) {
      // The script's type-2 zoom window reaches 1.2 times the x of point 5, beyond the double
      // range for the very largest pieces.
      EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
    return Outcome::Result;
  }
  const ClassicFailure& failure = std::get<ClassicFailure>(outcome);
  if (kFaultTexts.count(failure.error) == 1) return Outcome::Fault;
  bool named = false;
  for (const std::string* text : {&texts.S, &texts.H, &texts.Dv, &texts.L1, &texts.L2}) {
    named = named || failure.error == "'" + *text + "' is not a valid floating point value";
  }
  EXPECT_TRUE(named) << failure.error;
  EXPECT_FALSE(failure.in_construction) << "a text is read before the construction begins";
  return Outcome::ConversionError;
}

TEST(ClassicCalculationRandom, EveryPieceEndsInAResultARejectionOrAFaultWithItsText) {
  const std::uint64_t seed = RandomSource::Seed();
  RandomSource random(seed);
  int results = 0;
  int others = 0;
  for (int i = 0; i < 4000; ++i) {
    const EditTexts texts = RandomTexts(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", case " << i << ": " << Describe(texts));
    (Calculate(texts) == Outcome::Result ? results : others) += 1;
    if (HasFailure()) return;
  }
  // The cases must reach the construction often, and its ends as well.
  EXPECT_GT(results, 1000);
  EXPECT_GT(others, 200);
}

}  // namespace
