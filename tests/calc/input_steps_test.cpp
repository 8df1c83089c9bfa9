// The input steps: the limits with equality accepted, the extended constants, the order of the
// steps, and what the record holds after a rejection or a conversion error.
#include "input_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "credit_check.h"
#include "expect_fault.h"
#include "float_fault.h"
#include "number_text.h"

namespace {

// The messages stand in the order in which the steps check their values: S, L1, L2, Dv, H. The \r
// is part of the expected text, since messages are compared exactly.
const char* const kThicknessMessage = "Толщина материала\rдолжна быть не менее 0.1 мм!";
const char* const kSmallerSideMessage =
    "Необходимо увеличить меньшую сторону\rпрямоугольного сечения!";
const char* const kLargerSideMessage =
    "Необходимо увеличить большую сторону\rпрямоугольного сечения!";
const char* const kDiameterMessage = "Необходимо увеличить диаметр\rкруглого сечения!";
const char* const kHeightMessage = "Необходимо увеличить\rвысоту перехода!";

// A record that already holds a previous calculation's values.
class InputSteps : public testing::Test {
 protected:
  // The 7 marks a field as untouched: the texts used below never convert to 7, so a field that
  // still reads 7 was not stored by the steps.
  void SetUp() override {
    development.S = 7;
    development.H = 7;
    development.Dv = 7;
    development.L1 = 7;
    development.L2 = 7;
  }
  ClassicDevelopment development;
};

// The columns follow the order of the steps, not the order of EditTexts, which is S, H, Dv, L1,
// L2. In accepted rows the focus is a filler that no expectation reads.
struct LimitRow {
  const char* name;
  const char* s;
  const char* l1;
  const char* l2;
  const char* dv;
  const char* h;
  const char* message;  // nullptr: all five accepted
  EditBox focus;
};

// The limits are S >= 0.1, L1 >= 10 S, L2 >= L1, Dv >= the diagonal of L1 and L2, and H >= 2 S.
// With S 0.3 and sides 3 and 4 the diagonal is 5, so Dv 5 passes and 4.99 does not. The double
// nearest 0.3 lies below 0.3, so side 3 meets 10 S, unlike side 1 with thickness 0.1.
TEST_F(InputSteps, LimitsAcceptEqualityAndRejectBeyond) {
  const LimitRow rows[] = {
      {"initial texts", "0.5", "160", "200", "500", "300", nullptr, EditBox::S},
      // The double nearest one tenth lies above the extended constant 0.1.
      {"thickness 0.1", "0.1", "2", "2", "3", "0.2", nullptr, EditBox::S},
      {"thickness 0.09", "0.09", "160", "200", "500", "300", kThicknessMessage, EditBox::S},
      {"full stop alone reads as zero", ".", "160", "200", "500", "300", kThicknessMessage,
       EditBox::S},
      {"smaller side 10 S", "0.5", "5", "200", "500", "300", nullptr, EditBox::S},
      {"smaller side below 10 S", "0.5", "4.99", "200", "500", "300", kSmallerSideMessage,
       EditBox::L1},
      // 10 × the stored 0.1, formed exactly, lies just above 1.
      {"thickness 0.1 with side 1", "0.1", "1", "1", "2", "0.2", kSmallerSideMessage, EditBox::L1},
      {"equal sides", "0.5", "160", "160", "500", "300", nullptr, EditBox::S},
      {"larger side an ulp short", "0.5", "160", "159.99999999999997", "500", "300",
       kLargerSideMessage, EditBox::L2},
      {"diagonal equals diameter", "0.3", "3", "4", "5", "0.6", nullptr, EditBox::S},
      {"diameter below diagonal", "0.3", "3", "4", "4.99", "0.6", kDiameterMessage, EditBox::Dv},
      {"height 2 S", "0.5", "160", "200", "500", "1", nullptr, EditBox::S},
      {"height below 2 S", "0.5", "160", "200", "500", "0.99", kHeightMessage, EditBox::H},
  };
  for (const LimitRow& row : rows) {
    SCOPED_TRACE(row.name);
    const EditTexts texts{row.s, row.h, row.dv, row.l1, row.l2};
    // The record is not reset between rows, because SetUp runs once per test. The rows therefore
    // check the rejection alone; what stays stored is left to the tests below.
    const auto rejection = ReadInputs(development, texts, '.');
    if (row.message == nullptr) {
      EXPECT_FALSE(rejection.has_value());
    } else {
      // Reading an empty optional is undefined, so this must be an ASSERT. A failure here ends the
      // whole test and skips the remaining rows.
      ASSERT_TRUE(rejection.has_value());
      EXPECT_EQ(rejection->message, row.message);
      EXPECT_EQ(rejection->focus, row.focus);
    }
  }
}

TEST_F(InputSteps, AcceptedTextsAreStoredAsDoubles) {
  ASSERT_FALSE(ReadInputs(development, kInitialEditTexts, '.').has_value());
  EXPECT_EQ(development.S, 0.5);
  EXPECT_EQ(development.L1, 160);
  EXPECT_EQ(development.L2, 200);
  EXPECT_EQ(development.Dv, 500);
  EXPECT_EQ(development.H, 300);
}

// A value is stored before its limit is checked, so the rejected 0.05 replaces the 7 in S. The
// steps stop there, and the other four fields keep their old values.
TEST_F(InputSteps, RejectedValueStaysStoredAndLaterFieldsKeepTheirs) {
  EditTexts texts = kInitialEditTexts;
  texts.S = "0.05";
  ASSERT_TRUE(ReadInputs(development, texts, '.').has_value());
  EXPECT_EQ(development.S, 0.05);
  EXPECT_EQ(development.L1, 7);
  EXPECT_EQ(development.L2, 7);
  EXPECT_EQ(development.Dv, 7);
  EXPECT_EQ(development.H, 7);
}

// L1 = 4 falls short of 10 × 0.5 = 5 and is rejected. The three later texts cannot be converted,
// so reading any of them ahead of the check would throw a ConversionError in place of the
// rejection.
TEST_F(InputSteps, RejectionLeavesLaterTextsUnread) {
  EditTexts texts = kInitialEditTexts;
  texts.L1 = "4";
  texts.L2 = "";
  texts.Dv = "1.2.3";
  texts.H = "12a";
  const auto rejection = ReadInputs(development, texts, '.');
  ASSERT_TRUE(rejection.has_value());
  EXPECT_EQ(rejection->focus, EditBox::L1);
  EXPECT_EQ(development.L1, 4);
  EXPECT_EQ(development.L2, 7);
}

// The conversion comes before the store, so L2 keeps its 7, unlike a value rejected by its limit.
// S and L1 come earlier in the order and are already stored.
TEST_F(InputSteps, ConversionErrorStoresNothing) {
  EditTexts texts = kInitialEditTexts;
  texts.L2 = "";
  try {
    ReadInputs(development, texts, '.');
    // Reached when nothing was thrown. It records a failure without leaving the test, so the
    // checks of the record still run.
    ADD_FAILURE() << "expected the conversion error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid floating point value");
  }
  EXPECT_EQ(development.S, 0.5);
  EXPECT_EQ(development.L1, 160);
  EXPECT_EQ(development.L2, 7);
  EXPECT_EQ(development.Dv, 7);
  EXPECT_EQ(development.H, 7);
}

// 1e400 fits the extended range, so reading succeeds and the fault arises on narrowing to double,
// before S is assigned.
TEST_F(InputSteps, ValueBeyondTheDoubleRangeOverflowsAtTheStore) {
  ExpectFault([this] { ReadThickness(development, "1e400", '.'); }, "Floating point overflow");
  EXPECT_EQ(development.S, 7);
}

// The columns run s, dv, l1, l2, h, which is neither the order of EditTexts nor that of LimitRow.
struct CreditRow {
  const char* name;
  double s, dv, l1, l2, h;
  bool matches;
};

// The first row adds up to 0.5 + 7000 + 500 + 574.5 + 200 = 8275 exactly. Near 8275 doubles are
// 2^-39 apart and extended values 2^-50, so one ulp of H at 200, 2^-45, survives in the extended
// sum but would vanish in a double one.
TEST(CreditCheck, SumIsExactInExtendedPrecision) {
  const CreditRow rows[] = {
      {"sum 8275", 0.5, 7000, 500, 574.5, 200, true},
      {"sum an ulp of H above", 0.5, 7000, 500, 574.5, 200.00000000000003, false},
      // Summed in doubles these would round to 8275.
      {"double sum rounds to 8275", 0.1, 7000, 500, 574.9, 200, false},
      {"initial inputs", 0.5, 500, 160, 200, 300, false},
  };
  for (const CreditRow& row : rows) {
    SCOPED_TRACE(row.name);
    ClassicDevelopment development;
    development.S = row.s;
    development.Dv = row.dv;
    development.L1 = row.l1;
    development.L2 = row.l2;
    development.H = row.h;
    EXPECT_EQ(CreditSumMatches(development), row.matches);
  }
}

}  // namespace
