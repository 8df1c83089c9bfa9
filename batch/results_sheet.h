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
// byte-order mark. Figures rounded for reading with pattern_figures' decimals (lengths to 0.01 mm,
// the area to whole mm², masses to 0.001 kg); the files of a row separated by '|', which a piece's
// name may not hold.
//
// With quantities (an order with a quantity column), each row also gives its quantity and the
// steel of its parts' blanks, for one piece; a last record, status "total", adds up the pieces,
// parts and steel (of the pattern, as cut and in blanks) of the rows built, each row counted its
// quantity of times.
//
// With a fitting among the rows, each row also names its fitting (transition, elbow, offset) and
// the pieces one takes; a fitting's area, masses and parts are those of all its pieces, its
// sizes, divisions and ends left empty.
std::string ResultsSheet(const std::vector<RowResult>& rows, const CsvStyle& style,
                         bool quantities = false);

// A text cell that no spreadsheet reads as a formula: one starting with '=', '+', '-', '@', a tab
// or a carriage return gets a leading apostrophe. Excel, LibreOffice Calc and Google Sheets then
// show the cell as text, apostrophe included, and never run it.
std::string TextCell(const std::string& text);

// The value with exactly `decimals` digits after the given decimal mark, rounded from the double's
// exact value (a tie to even), as a spreadsheet reads a number: a cell of data, where the window's
// FigureNumber words a figure for reading.
std::string RoundedNumber(double value, int decimals, char decimal_mark);

}  // namespace batch
