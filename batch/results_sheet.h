// The results sheet: one line for every record of the batch file, in the file's own style.
#pragma once

#include <string>
#include <vector>

#include "csv_reader.h"
#include "row_result.h"

namespace batch {

// The sheet's file name in the output folder.
inline constexpr const char* kResultsFileName = "results.csv";

// Header and one record per row, with the style's separator, decimal mark, line end and
// byte-order mark. Numbers in shortest round-trip form, so they read back as the very doubles of
// the pattern; the files of a row separated by spaces.
std::string ResultsSheet(const std::vector<RowResult>& rows, const CsvStyle& style);

// A text cell that no spreadsheet reads as a formula: one starting with '=', '+', '-', '@', a tab
// or a carriage return gets a leading apostrophe. Excel, LibreOffice Calc and Google Sheets then
// show the cell as text, apostrophe included, and never run it.
std::string TextCell(const std::string& text);

// Shortest text that reads back as the same double, with the given decimal mark.
std::string ShortestNumber(double value, char decimal_mark);

}  // namespace batch
