// Reading and writing number text: the accepted syntax, correct rounding and the fixed formats.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "expect_fault.h"
#include "float_fault.h"

namespace {

class NumberText : public testing::Test {};

// One value with its text in each of the three formats. The first number in a format's name is the
// count of significant digits kept, the second the count of decimals.
struct FormatRow {
  const char* name;
  double value;
  const char* fixed9_2;
  const char* fixed9_3;
  const char* fixed10_4;
};

// The value is first rounded to the significant digits, halves away from zero, and then padded
// with zeros: 123456789.5 becomes 123456790.00 with nine digits but 123456789.5000 with ten. If
// the rounded integer part needs more digits than are kept, the exponent form takes over, as when
// 999999999.996 rounds up to 1E09. Its exponent is padded to as many digits as the format has
// decimals, hence E09, E009 and E0010.
TEST_F(NumberText, FormatsTheWorkedExamplesInTheThreeFormats) {
  const FormatRow rows[] = {
      {"zero", 0.0, "0.00", "0.000", "0.0000"},
      {"negative zero", -0.0, "0.00", "0.000", "0.0000"},
      {"half", 0.5, "0.50", "0.500", "0.5000"},
      {"eighth", 0.125, "0.13", "0.125", "0.1250"},
      {"negative eighth", -0.125, "-0.13", "-0.125", "-0.1250"},
      {"thirty-second", 0.03125, "0.03", "0.031", "0.0313"},
      {"sixteenth", 0.0625, "0.06", "0.063", "0.0625"},
      {"just below a half", 2.675, "2.67", "2.675", "2.6750"},
      {"tiny negative", -0.00004, "0.00", "0.000", "0.0000"},
      {"just beyond a half", -0.00005, "0.00", "0.000", "-0.0001"},
      {"carry into the units", 0.99995, "1.00", "1.000", "1.0000"},
      {"negative", -1234.56789, "-1234.57", "-1234.568", "-1234.5679"},
      {"point nine x", 587.0020933988611, "587.00", "587.002", "587.0021"},
      {"seven integer digits", 1234567.12345, "1234567.12", "1234567.120", "1234567.1230"},
      {"nine significant digits", 123456789.5, "123456790.00", "123456790.000", "123456789.5000"},
      {"rounds up to ten digits", 999999999.996, "1E09", "1E009", "1000000000.0000"},
      {"ten integer digits", 1234567890, "1.23456789E09", "1.23456789E009", "1234567890.0000"},
      {"eleven integer digits", 15000000000, "1.5E10", "1.5E010", "1.5E0010"},
      {"still fixed", 999999999.4, "999999999.00", "999999999.000", "999999999.4000"},
  };
  for (const FormatRow& row : rows) {
    EXPECT_EQ(Fixed9_2(row.value), row.fixed9_2) << row.name;
    EXPECT_EQ(Fixed9_3(row.value), row.fixed9_3) << row.name;
    EXPECT_EQ(Fixed10_4(row.value), row.fixed10_4) << row.name;
  }
}

TEST_F(NumberText, FormatsFromTheExtendedValueAndClampsItsArguments) {
  // 1/3 in extended precision carries digits that a double would not.
  EXPECT_EQ(FormatFixed(1.0L / 3, 18, 18, '.'), "0.333333333333333333");
  // Rounding to even would give 2 here, so this line pins the direction of the half.
  EXPECT_EQ(FormatFixed(2.5L, 1, 0, '.'), "3");  // precision below 2 counts as 2; half away
  EXPECT_EQ(FormatFixed(0.5L, 9, 0, '.'), "1");  // nothing kept but the carry
  EXPECT_EQ(FormatFixed(0.4L, 9, 0, '.'), "0");
  EXPECT_EQ(FormatFixed(-0.4L, 9, 0, '.'), "0");  // no sign on a value that rounds to zero
  // The integer part has 21 digits and the precision allows 18, so the exponent form is used.
  EXPECT_EQ(FormatFixed(1e20L, 18, 2, '.'), "1E20");
  EXPECT_EQ(FormatFixed(12345.0L, 2, 6, '.'), "1.2E4");  // no exponent padding beyond four decimals
  EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::infinity(), 9, 2, '.'), "INF");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::infinity(), 9, 2, '.'), "-INF");
  EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 9, 2, '.'), "NAN");
}

// The expected value is a long double so that nothing is lost in the comparison. A fraction that
// is not exact in binary needs the L suffix: 0.1 without it is the nearest double, which differs
// from the extended value read.
struct ParseRow {
  const char* name;
  std::string text;
  long double value;
};

// Digits and exponent must be combined before any range check: 300 zeros and a 1 make 1e-301,
// which e301 brings back to 1. In the last row 1e-4601 times 1e-499 is 1e-5100, below the smallest
// extended value, and gives zero without an error.
TEST_F(NumberText, ReadsValidTexts) {
  const ParseRow rows[] = {
      {"integer", "500", 500},
      {"fraction", "0.5", 0.5},
      {"separator alone", ".", 0},
      {"minus and separator", "-.", 0},
      {"trailing separator", "5.", 5},
      {"leading separator", ".5", 0.5},
      {"plus sign", "+7", 7},
      {"spaces around", "  12  ", 12},
      {"exponent", "1e3", 1000},
      {"negative exponent", "2.5E-1", 0.25},
      {"exponent without digits", "1e", 1},
      {"exponent sign without digits", "1e+", 1},
      {"nearest extended to a tenth", "0.1", 0.1L},
      {"hundreds of digits", "0." + std::string(300, '0') + "1e301", 1},
      {"zeros in the exponent", "1e0000000000000000002", 100},
      {"largest exponent taken", "1e499", 1e499L},
      {"small exponent", "1e-499", 1e-499L},
      {"underflow reads as zero", "0." + std::string(4600, '0') + "1e-499", 0},
  };
  for (const ParseRow& row : rows) EXPECT_EQ(ParseReal(row.text, '.'), row.value) << row.name;
  // Negative zero compares equal to zero, so the table could not show that the sign is kept;
  // signbit can.
  EXPECT_TRUE(std::signbit(ParseReal("-0", '.')));
}

// Extended values just above 1 are 2^-63 apart, and the long text is exactly 1 + 2^-64. The tie
// goes down to 1, whose last bit is even, and a single 1 added far behind it must tip the result
// to the next value.
TEST_F(NumberText, RoundsCorrectlyToExtendedPrecision) {
  // Halfway between 1 and the next extended value, then just above halfway: the digits after the
  // 19th decide, so the reader must not cut the digit string.
  const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
  EXPECT_EQ(ParseReal(half, '.'), 1.0L);  // ties go to even
  EXPECT_EQ(ParseReal(half + "0000000000000000000000001", '.'), 1.0L + 0x1p-63L);
  EXPECT_EQ(ParseReal("0.1", '.'), 0.1L);
  EXPECT_EQ(ParseReal("1.421", '.'), 1.421L);
}

// Spaces around a number are skipped but tabs are not, and a space inside is an error. An exponent
// needs something before it, so "e3" fails although a lone separator reads as zero.
TEST_F(NumberText, RejectsInvalidTextsWithTheConversionMessage) {
  const char* const texts[] = {"",       "   ",  "-",   "+",     "1,5",      "1.2.3",
                               "12a",    "e3",   "1 2", "\t5",   "5\t",      "1e5000",
                               "1e4999", "0x10", "--1", "1e-+2", "1e9999999"};
  for (const char* text : texts) {
    try {
      ParseReal(text, '.');
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
      // The message quotes the text as given, so the row of three spaces must come back untrimmed.
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

// A further exponent digit is taken while the value so far is below 500. After 499 another digit
// still fits, giving 4990; after 500 none does, and what is left over makes the text invalid. 503
// passes because 50 is below 500 when the 3 is read, and 0.001e503 equals 1e500.
TEST_F(NumberText, ExponentDigitsStopOnceTheExponentReachesFiveHundred) {
  // 1e4990 takes all its digits and lies beyond the extended range; 1e50000 stops after 500 and
  // leaves a digit over.
  EXPECT_THROW(ParseReal("1e4990", '.'), ConversionError);
  EXPECT_THROW(ParseReal("1e50000", '.'), ConversionError);
  EXPECT_EQ(ParseReal("1e500", '.'), 1e500L);
  EXPECT_EQ(ParseReal("0.001e503", '.'), 1e500L);
  EXPECT_EQ(ParseReal("1e-500", '.'), 1e-500L);
}

// The two texts differ in their last mantissa digit, 2 against 9. Extended values at the top of
// the range are about 6.4 units of that digit apart, so the first rounds to the largest value,
// while the second lies more than half a step above it and is refused.
TEST_F(NumberText, ExtendedRangeBoundary) {
  const long double largest = std::numeric_limits<long double>::max();
  EXPECT_EQ(ParseReal("1.18973149535723176502e4932", '.'), largest);
  EXPECT_THROW(ParseReal("1.18973149535723176509e4932", '.'), ConversionError);
  EXPECT_EQ(ParseReal("-1.18973149535723176502e4932", '.'), -largest);
}

// The reader checks against the extended range alone; the double range, which ends near 1.8e308,
// is enforced by StoreDouble. Code that keeps a parsed value as a double has to go through that
// store to get the fault.
TEST_F(NumberText, BeyondTheDoubleRangeIsReadThenOverflowsWhenStored) {
  const long double value = ParseReal("1e400", '.');
  EXPECT_EQ(value, 1e400L);
  ExpectFault([value] { StoreDouble(value); }, "Floating point overflow");
}

// The separator is an argument, and the other character is then refused instead of being taken as
// an alternative. It applies to the exponent form too, and Fixed9_2 without it writes a full stop.
TEST_F(NumberText, UsesTheGivenSeparatorNotTheLocale) {
  EXPECT_EQ(ParseReal("1,5", ','), 1.5L);
  EXPECT_THROW(ParseReal("1.5", ','), ConversionError);
  EXPECT_EQ(Fixed9_2(1.5, ','), "1,50");
  EXPECT_EQ(Fixed9_2(1234567890, ','), "1,23456789E09");
  EXPECT_EQ(ParseReal("1.5", '.'), 1.5L);
  EXPECT_THROW(ParseReal("1,5", '.'), ConversionError);
  EXPECT_EQ(Fixed9_2(1.5), "1.50");
}

}  // namespace
