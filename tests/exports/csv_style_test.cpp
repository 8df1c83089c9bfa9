// The CSV rule every table shares: the separator and the decimal mark go together, data cells
// keep a decimal comma unquoted, the locale's decimal mark picks the default.
#include "csv_style.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

using exports::CsvLine;
using exports::CsvRecord;
using exports::CsvStyle;
using exports::CsvStyleByName;
using exports::NumberCell;

TEST(CsvStyle, NamesGiveTheSeparatorWithItsDecimalMark) {
  const struct {
    const char* name;
    char separator;
    char mark;
  } cases[] = {{"comma", ',', '.'}, {"semicolon", ';', ','}, {"SemiColon", ';', ','}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto style = CsvStyleByName(c.name);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->separator, c.separator);
    EXPECT_EQ(style->decimal_mark, c.mark);
    // Leads the style's own name back through the lookup: "SemiColon" must still end at ';' after
    // the round trip.
    EXPECT_EQ(CsvStyleByName(exports::CsvStyleName(*style))->separator, c.separator);
  }
  // Only a whole name counts: a trailing space, the separator character itself or empty text gives
  // no style, not a default one.
  for (const char* name : {"", "tab", "comma ", ";"}) EXPECT_FALSE(CsvStyleByName(name)) << name;
}

TEST(CsvStyle, NumberCellsTakeTheDecimalMarkAndNamesKeepTheirs) {
  const CsvStyle semicolon = *CsvStyleByName("semicolon");
  const struct {
    const char* text;
    const char* in_semicolon;
  } cases[] = {{"-696.6", "-696,6"}, {"11.46", "11,46"}, {"3", "3"},        {"A.3", "A.3"},
               {"B1", "B1"},         {"1.2.3", "1.2.3"}, {".5", ".5"},      {"5.", "5."},
               {"-", "-"},           {"", ""},           {"вверх", "вверх"}};
  // Digits must stand on both sides of a single point for it to change: "-696.6" becomes "-696,6",
  // while ".5", "5." and "1.2.3" come back as they were.
  for (const auto& c : cases) {
    EXPECT_EQ(NumberCell(c.text, semicolon), c.in_semicolon) << c.text;
    EXPECT_EQ(NumberCell(c.text, *CsvStyleByName("comma")), c.text) << c.text;
  }
}

TEST(CsvStyle, DataLeavesADecimalCommaUnquotedAndTheHeaderQuotesBothSeparators) {
  const CsvStyle semicolon = *CsvStyleByName("semicolon");
  // The comma in 12,5 is no separator here, so the cell stays bare; a;b holds the separator and is
  // quoted, and an inner quote is doubled.
  EXPECT_EQ(CsvRecord({"12,5", "a;b", "x\"y"}, semicolon, CsvLine::Data),
            "12,5;\"a;b\";\"x\"\"y\"\r\n");
  // With no line kind given, the header rule applies, and the same 12,5 is now quoted.
  EXPECT_EQ(CsvRecord({"12,5", "a;b"}, semicolon), "\"12,5\";\"a;b\"\r\n");
  EXPECT_EQ(CsvRecord({"a,b", "1;2"}, *CsvStyleByName("comma"), CsvLine::Data), "\"a,b\",1;2\r\n");
}

TEST(CsvStyle, TheLocalesDecimalMarkPicksTheDefault) {
  // The C library's own word on the environment's locale, which the test's main adopted.
  const bool comma = std::string(std::localeconv()->decimal_point) == ",";
  EXPECT_EQ(exports::LocaleCsvStyle().separator, comma ? ';' : ',');
  // Setting the variable, even to an empty value, makes the run fail unless the adopted locale
  // really has a decimal comma; otherwise a point locale would pass unnoticed.
  if (std::getenv("KVEL_EXPECT_COMMA_LOCALE") != nullptr) {
    EXPECT_EQ(exports::CsvStyleName(exports::LocaleCsvStyle()), "semicolon");
  }
}

}  // namespace
