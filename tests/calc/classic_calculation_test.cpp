// The one classic calculation: each way it can end, as a value, and the decimal separator it is
// given for reading the texts and writing the figures.
#include "classic_calculation.h"

#include <gtest/gtest.h>

#include <variant>

#include "classic_run.h"
#include "credit_check.h"
#include "number_text.h"
#include "recording_view.h"

namespace {

TEST(ClassicCalculation, EndsInARejectionWithItsMessageAndField) {
  const ClassicOutcome outcome = CalculateClassic(Texts("0.5", "300", "500", "4.99", "200"), '.');
  const auto* rejection = std::get_if<InputRejection>(&outcome);
  ASSERT_NE(rejection, nullptr);
  EXPECT_EQ(rejection->message, "Необходимо увеличить меньшую сторону\rпрямоугольного сечения!");
  EXPECT_EQ(rejection->focus, EditBox::L1);
}

TEST(ClassicCalculation, CreditSumEndsInTheCreditLineOnlyWhereItIsShown) {
  const EditTexts credit = Texts("0.5", "274.5", "4000", "2000", "2000");
  EXPECT_TRUE(std::holds_alternative<ClassicCredit>(CalculateClassic(credit, '.')));
  // The comparison with the precise pattern lays the same piece out all the same.
  const ClassicOutcome layout = CalculateClassicLayout(credit, '.');
  ASSERT_TRUE(std::holds_alternative<ClassicResult>(layout));
  EXPECT_GT(std::get<ClassicResult>(layout).development.B1, 0);
}

TEST(ClassicCalculation, ConversionErrorEndsItBeforeTheConstruction) {
  const ClassicOutcome outcome = CalculateClassic(Texts("0.5", "300", "5OO", "160", "200"), '.');
  const auto* failure = std::get_if<ClassicFailure>(&outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->error, "'5OO' is not a valid floating point value");
  EXPECT_FALSE(failure->in_construction);
}

TEST(ClassicCalculation, ResultHoldsTheFiguresItShowed) {
  RecordingView view;
  const ClassicResult result = Calculated(kInitialEditTexts, view);
  EXPECT_EQ(result.type, 1);
  EXPECT_FALSE(result.folds_over);
  EXPECT_EQ(result.b1_caption, "1174.00");
  EXPECT_EQ(result.b2_caption, "535.50");
  EXPECT_EQ(result.report, view.report);
  EXPECT_EQ(result.b1_caption, Fixed9_2(result.development.B1));
}

TEST(ClassicCalculation, GivenSeparatorReadsTheTextsAndWritesTheFigures) {
  const ClassicOutcome outcome = CalculateClassic(Texts("0,5", "300", "500", "160", "200"), ',');
  ASSERT_TRUE(std::holds_alternative<ClassicResult>(outcome));
  const ClassicResult& result = std::get<ClassicResult>(outcome);
  EXPECT_EQ(result.b1_caption, "1174,00");
  EXPECT_EQ(result.report.substr(0, 9), "L1= 358,9");
  // The same piece with the full stop gives the same record to the last bit.
  EXPECT_EQ(result.development.B1, Calculated(kInitialEditTexts).development.B1);
  // A full stop is no separator then.
  const ClassicOutcome refused = CalculateClassic(kInitialEditTexts, ',');
  ASSERT_TRUE(std::holds_alternative<ClassicFailure>(refused));
  EXPECT_EQ(std::get<ClassicFailure>(refused).error, "'0.5' is not a valid floating point value");
}

}  // namespace
