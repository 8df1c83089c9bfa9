// The fault helpers and the error box's full-stop rule.
#include "float_fault.h"

#include <gtest/gtest.h>

#include <limits>

#include "error_box_text.h"
#include "expect_fault.h"

namespace {

// The fault depends on the rounded result and not on the extended value itself, so a value
// slightly above the largest double can still be stored.
TEST(FloatFault, StoreDoubleOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(StoreDouble(1e308L), 1e308);
  // Within half an ulp of the largest double the store still rounds down to it.
  const long double largest = std::numeric_limits<double>::max();
  // The factor adds about 2^964, while half an ulp at the largest double is 2^970, so the store
  // rounds down. The factor must be formed in long double: in double, 1 + 2^-60 would collapse to
  // 1 and the line would test nothing.
  EXPECT_EQ(StoreDouble(largest * (1 + 0x1p-60L)), std::numeric_limits<double>::max());
  ExpectFault([] { StoreDouble(1e400L); }, "Floating point overflow");
  ExpectFault([] { StoreDouble(-1e400L); }, "Floating point overflow");
  // Underflow raises nothing.
  EXPECT_EQ(StoreDouble(1e-400L), 0.0);
}

// A nonzero value over zero is a division by zero, while 0/0 is invalid. The logarithm follows the
// same split: its pole at 0 counts as a division by zero, a negative argument as invalid. The root
// makes no allowance for tiny negative values, so even -1e-30 faults.
TEST(FloatFault, CheckedOperations) {
  EXPECT_EQ(CheckedSqrt(0.0L), 0.0L);
  EXPECT_EQ(CheckedSqrt(6.25L), 2.5L);
  ExpectFault([] { CheckedSqrt(-1e-30L); }, "Invalid floating point operation");
  EXPECT_EQ(CheckedDiv(1, 4), 0.25L);
  ExpectFault([] { CheckedDiv(1, 0); }, "Floating point division by zero");
  ExpectFault([] { CheckedDiv(0, 0); }, "Invalid floating point operation");
  ExpectFault([] { CheckedLn(0); }, "Floating point division by zero");
  ExpectFault([] { CheckedLn(-1); }, "Invalid floating point operation");
}

// The last character is compared with the full stop by its code: "!" (0x21) and "-" (0x2D) lie
// below "." (0x2E) and get nothing, "7" (0x37) lies above. Cyrillic must count as above too, which
// a comparison of signed bytes would get wrong. An empty message stays empty.
TEST(ErrorBoxText, FullStopAppendedAfterCharactersAboveTheFullStop) {
  struct Row {
    const char* message;
    const char* shown;
  };
  const Row rows[] = {
      {"'1,5' is not a valid floating point value", "'1,5' is not a valid floating point value."},
      {"Floating point overflow", "Floating point overflow."},
      {"ends with a digit 7", "ends with a digit 7."},
      {"ends with a full stop.", "ends with a full stop."},
      {"ends with a bang!", "ends with a bang!"},
      {"ends with a hyphen-", "ends with a hyphen-"},
      {"Файл", "Файл."},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorBoxText(row.message), row.shown) << row.message;
}

}  // namespace
