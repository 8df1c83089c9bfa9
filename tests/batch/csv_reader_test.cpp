// The batch file's CSV reader against the cases spreadsheets and hand-edited files produce.
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "csv_writer.h"

namespace {

using batch::CsvSyntaxError;
using batch::CsvTable;
using batch::ReadCsv;
using Records = std::vector<std::vector<std::string>>;

// The header is the first row of header_and_records, followed by the records. The decimal mark has
// no field here because the test derives it from separator.
struct ReadCase {
  const char* name;
  std::string text;
  char separator;
  Records header_and_records;
};

// The case by its name in the test log, not as a dump of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CsvReading : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvReading, ReadsFieldsExactly) {
  const ReadCase& c = GetParam();
  const CsvTable table = ReadCsv(c.text);
  EXPECT_EQ(table.style.separator, c.separator);
  // The two style marks go in pairs: a ';' file reads decimals with a comma, a ',' file with a
  // full stop.
  EXPECT_EQ(table.style.decimal_mark, c.separator == ';' ? ',' : '.');
  // Putting the header in front lets one comparison cover the header, the number of records and
  // the length of each. A short record must therefore stay short: "1" under "a,b,c" is expected as
  // {"1"}, not padded to three fields.
  Records all = {table.header};
  all.insert(all.end(), table.records.begin(), table.records.end());
  EXPECT_EQ(all, c.header_and_records);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    testing::Values(
        ReadCase{"Plain", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        ReadCase{"CrLfAndNoFinalLineEnd",
                 "a,b\r\n1,2\r\n3,4",
                 ',',
                 {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        ReadCase{"QuotedSeparatorQuoteAndLineBreak",
                 "a,b\n\"x,\"\"y\"\"\r\nz\",2\n",
                 ',',
                 {{"a", "b"}, {"x,\"y\"\r\nz", "2"}}},
        ReadCase{"SpacesKept", "a,b\n x , y\n", ',', {{"a", "b"}, {" x ", " y"}}},
        ReadCase{"EmptyFieldsAndShortRecord",
                 "a,b,c\n,,\n1\n",
                 ',',
                 {{"a", "b", "c"}, {"", "", ""}, {"1"}}},
        ReadCase{"QuotedEmptyField", "a\n\"\"\n", ',', {{"a"}, {""}}},
        ReadCase{"BlankLinesHoldNoRecord", "a,b\n\n1,2\n\n\n", ',', {{"a", "b"}, {"1", "2"}}},
        // Found by fuzzing: the separator was taken from the blank first line.
        ReadCase{"BlankLinesBeforeASemicolonHeader",
                 "\r\n\nname;S\np;0,5\n",
                 ';',
                 {{"name", "S"}, {"p", "0,5"}}},
        ReadCase{
            "SemicolonsWithDecimalCommas", "a;b\n0,5;\"1;2\"\n", ';', {{"a", "b"}, {"0,5", "1;2"}}},
        ReadCase{"ByteOrderMarkSkipped",
                 "\xEF\xBB\xBFname;S\np;0,5\n",
                 ';',
                 {{"name", "S"}, {"p", "0,5"}}},
        ReadCase{"SeparatorInsideQuotedHeaderIgnored",
                 "\"a;b\",c,d\n1,2,3\n",
                 ',',
                 {{"a;b", "c", "d"}, {"1", "2", "3"}}},
        ReadCase{"Utf8Kept", "name\nПереход №1\n", ',', {{"name"}, {"Переход №1"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CsvReading, StyleFollowsTheFile) {
  EXPECT_EQ(ReadCsv("a,b\r\n").style.line_end, "\r\n");
  EXPECT_EQ(ReadCsv("a,b\n").style.line_end, "\n");
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: joined up, "\xBFa" would be read as one escape too large for a char.
  EXPECT_TRUE(ReadCsv("\xEF\xBB\xBF"
                      "a,b\n")
                  .style.byte_order_mark);
  EXPECT_FALSE(ReadCsv("a,b\n").style.byte_order_mark);
}

// message is only a part of the expected error text, so the rest of the wording may change freely.
struct BrokenCase {
  const char* name;
  std::string text;
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenCsv : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCsv, IsRefusedSayingWhereOrWhy) {
  try {
    ReadCsv(GetParam().text);
    // Reached only when ReadCsv returns normally. An exception of another type passes the catch
    // below, and GoogleTest reports it as a failure.
    ADD_FAILURE() << "read without complaint";
  } catch (const CsvSyntaxError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCsv,
    testing::Values(BrokenCase{"QuoteInsideUnquotedField", "a,b\n1,2\nx\"y,3\n", "строка 3"},
                    BrokenCase{"TextAfterClosingQuote", "a,b\n\"x\"y,2\n", "строка 2"},
                    BrokenCase{"QuoteLeftOpen", "a,b\n\"x,2\n3,4\n", "поля в кавычках"},
                    BrokenCase{"Utf16", std::string("\xFF\xFEn\0a\0m\0e\0", 10), "UTF-16"},
                    BrokenCase{"Empty", "", "файл пуст"},
                    BrokenCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "файл пуст"},
                    BrokenCase{"BlankLinesOnly", "\r\n\n\r\n", "файл пуст"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// What the writer quotes, the reader gives back unchanged, in either style.
TEST(CsvWriting, RoundTripsThroughTheReader) {
  // Seven fields to match the seven header names. "a,b" holds the separator in the first pass of
  // the loop and "a;b" in the second.
  const std::vector<std::string> fields = {"plain",      "a,b", "a;b",     "say \"hi\"",
                                           "two\nlines", "",    " spaced "};
  for (const char separator : {',', ';'}) {
    batch::CsvStyle style;
    style.separator = separator;
    // The two records are simply joined, so this relies on CsvRecord ending each one with its own
    // line end.
    const CsvTable table =
        ReadCsv(batch::CsvRecord({"h1", "h2", "h3", "h4", "h5", "h6", "h7"}, style) +
                batch::CsvRecord(fields, style));
    // Stops the test here if the count is wrong, since the next check indexes the first record.
    ASSERT_EQ(table.records.size(), 1u) << separator;
    EXPECT_EQ(table.records[0], fields) << separator;

    // Found by fuzzing: a header whose fields hold more of the other separator than there are
    // separators read back in the other style.
    const std::vector<std::string> header = {"x;y;z,w", "v"};
    // With ',' the written line has two semicolons inside the first field but only one comma that
    // separates fields, so counting characters without regard to quotes would pick ';'.
    const CsvTable headed = ReadCsv(batch::CsvRecord(header, style));
    EXPECT_EQ(headed.style.separator, separator);
    EXPECT_EQ(headed.header, header) << separator;
  }
}

}  // namespace
