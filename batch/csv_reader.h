// Reading the batch file: a CSV table with a header row, in the form spreadsheets save it.
//
// RFC 4180 (strict): fields separated by the separator, records by CR LF or LF; a field holding
// the separator, a quote or a line break is quoted, a quote inside it doubled. Also accepted: a
// UTF-8 byte-order mark before the header, no line end after the last record, and blank lines,
// which hold no record. Fields are taken as written, spaces included.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "csv_style.h"

namespace batch {

// How the file is written; the results sheet and the other tables of the run are written the
// same way so that they open in the same spreadsheet.
using exports::CsvStyle;

struct CsvTable {
  CsvStyle style;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> records;  // every record after the header, in order
};

// The file breaks the quoting rules; what() names the line.
class CsvSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The separator is ';' when the header line (the first that is not blank; outside quotes) holds
// more semicolons than commas, else ','; the decimal mark goes with it (CsvStyleOfSeparator).
CsvStyle DetectCsvStyle(std::string_view text);

// Reads the whole file; an empty file has an empty header. Throws CsvSyntaxError, also for a
// file in UTF-16.
CsvTable ReadCsv(std::string_view text);

}  // namespace batch
