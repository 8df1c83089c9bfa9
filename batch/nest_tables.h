// The nesting's tables in the order's own CSV style: where each part copy went (nest.csv) and how
// well each sheet is used (sheets.csv), each naming the gauge (thickness and material) it is of.
#pragma once

#include <string>
#include <vector>

#include "csv_reader.h"
#include "gauge_nesting.h"

namespace batch {

inline constexpr const char* kNestFolderName = "nest";
inline constexpr const char* kNestTableFileName = "nest.csv";
inline constexpr const char* kSheetsTableFileName = "sheets.csv";
inline constexpr const char* kSheetsPdfFileName = "sheets.pdf";

// Whether a file of the nest folder is one a nesting writes: its tables, the plan of its sheets,
// or a sheet's drawing (sheet-….dxf, sheet-….svg).
bool IsNestingFileName(const std::string& name);

// A row per copy: row, name, S, material, part, copy, sheet (from 1, over every gauge), x and y
// (mm, where the part's own origin lands on the sheet), angle (degrees counter-clockwise, 0 to
// 360), turned_over. A point p of the part lands at R(angle)·M(p) + (x, y), M turning it over
// (x → −x) first when turned_over. A copy its gauge's stock had no sheet for has sheet, x, y and
// angle empty. An order with a fitting adds piece: each fitting part's role and its number among
// the fitting's pieces of its outline ("GORE 2/3"), empty for a transition's.
std::string NestTable(const std::vector<nest::OrderRow>& rows, const nest::NestedGauges& order,
                      const CsvStyle& style);

// A row per sheet: sheet, S, material, width, height (mm), parts, cut_area (mm²), use (%),
// used_length (mm along the sheet's longer side; a gauge's last sheet is cropped there); then a
// row "total" per gauge, with its lower_bound (the fewest sheets its cut area could fill) and the
// copies left unplaced, and a last row "total" without a gauge for the whole order.
std::string SheetsTable(const nest::NestedGauges& order, const CsvStyle& style);

}  // namespace batch
