// The nesting's tables in the order's own CSV style: where each part copy went (nest.csv) and how
// well each sheet is used (sheets.csv).
#pragma once

#include <string>
#include <vector>

#include "csv_reader.h"
#include "order_nesting.h"

namespace batch {

inline constexpr const char* kNestFolderName = "nest";
inline constexpr const char* kNestTableFileName = "nest.csv";
inline constexpr const char* kSheetsTableFileName = "sheets.csv";
inline constexpr const char* kSheetsPdfFileName = "sheets.pdf";

// Whether a file of the nest folder is one a nesting writes: its tables, the plan of its sheets,
// or a sheet's drawing (sheet-….dxf, sheet-….svg).
bool IsNestingFileName(const std::string& name);

// A row per placed copy: row, name, part, copy, sheet (from 1), x and y (mm, where the part's own
// origin lands on the sheet), angle (degrees counter-clockwise, 0 to 360), turned_over. A point p
// of the part lands at R(angle)·M(p) + (x, y), M turning it over (x → −x) first when turned_over.
std::string NestTable(const std::vector<nest::OrderRow>& rows, const nest::NestedOrder& order,
                      const CsvStyle& style);

// A row per sheet: sheet, parts, cut_area (mm²), use (%); then a row "total" for all of them and
// one "lower_bound" with the fewest sheets the cut area could fill.
std::string SheetsTable(const nest::NestedOrder& order, const CsvStyle& style);

}  // namespace batch
