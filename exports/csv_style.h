// The one rule every CSV file of the program is written by: the results sheet, the nesting's
// tables and the shop tables. A spreadsheet of a comma-decimal locale (Russian among them) splits
// fields at ';' and reads a number only with a decimal comma; one of a full-stop locale splits at
// ',' and reads a decimal point. The separator and the decimal mark therefore go together.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exports {

// How a CSV file is written.
struct CsvStyle {
  char separator = ',';
  char decimal_mark = '.';  // ',' with the separator ';'
  bool byte_order_mark = false;
  std::string line_end = "\r\n";
};

// The style of the separator: ';' takes the decimal comma, ',' the full stop.
CsvStyle CsvStyleOfSeparator(char separator);

// The style's name as --csv-style takes it: "comma" or "semicolon".
std::string_view CsvStyleName(const CsvStyle& style);
// The style named "comma" or "semicolon" (in any letter case); nothing for another name.
std::optional<CsvStyle> CsvStyleByName(std::string_view name);

// The style a spreadsheet of the user's locale reads: "semicolon" when the locale of the
// environment (LC_ALL, LC_NUMERIC, LANG) writes numbers with a decimal comma, else "comma". Reads
// the environment without touching the C library's or the C++ global locale.
CsvStyle LocaleCsvStyle();

// What a record is: the header, whose separators tell a reader the file's style, or a record of
// data after it.
enum class CsvLine { Header, Data };

// One record with its line end; a field holding the style's separator, a quote or a line break is
// quoted and its quotes doubled. In the header a field holding the other separator is quoted too,
// so that a reader telling the separator from the header (as the batch reader does) counts only
// the real ones; in data a decimal comma stands unquoted, as spreadsheets save it.
std::string CsvRecord(const std::vector<std::string>& fields, const CsvStyle& style,
                      CsvLine line = CsvLine::Header);

// The number text written with a full stop ("-12.5", "3") in the style's decimal mark; any other
// text as it stands, so that a name holding a full stop keeps it.
std::string NumberCell(const std::string& text, const CsvStyle& style);

}  // namespace exports
