// Writing the nesting's tables.
#include "nest_tables.h"

#include <cmath>
#include <numbers>

#include "csv_writer.h"
#include "results_sheet.h"

namespace batch {
namespace {

constexpr int kPlaceDecimals = 3;  // mm: a micrometre, below what a cutting table resolves
constexpr int kAngleDecimals = 4;  // degrees
constexpr int kUseDecimals = 1;    // per cent

double Degrees(double radians) {
  double degrees = std::fmod(radians * 180 / std::numbers::pi, 360.0);
  if (degrees < 0) degrees += 360;
  return degrees;
}

std::string Percent(double ratio, char mark) {
  return RoundedNumber(100 * ratio, kUseDecimals, mark);
}

}  // namespace

std::string NestTable(const std::vector<nest::OrderRow>& rows, const nest::NestedOrder& order,
                      const CsvStyle& style) {
  const char mark = style.decimal_mark;
  std::string table = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  table +=
      CsvRecord({"row", "name", "part", "copy", "sheet", "x", "y", "angle", "turned_over"}, style);
  for (const nest::PlacedPart& at : order.placed) {
    const nest::OrderRow& row = rows[at.order_row];
    table += CsvRecord(
        {std::to_string(row.row), TextCell(row.name), std::to_string(at.part),
         std::to_string(at.copy), std::to_string(at.sheet + 1),
         RoundedNumber(at.shift.x, kPlaceDecimals, mark),
         RoundedNumber(at.shift.y, kPlaceDecimals, mark),
         RoundedNumber(Degrees(at.angle), kAngleDecimals, mark), at.turned_over ? "true" : "false"},
        style, CsvLine::Data);
  }
  return table;
}

std::string SheetsTable(const nest::NestedOrder& order, const CsvStyle& style) {
  const char mark = style.decimal_mark;
  std::string table = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  table += CsvRecord({"sheet", "parts", "cut_area", "use"}, style);
  std::vector<int> parts(static_cast<std::size_t>(order.sheets), 0);
  for (const nest::PlacedPart& at : order.placed) ++parts[static_cast<std::size_t>(at.sheet)];
  for (int s = 0; s < order.sheets; ++s) {
    const auto i = static_cast<std::size_t>(s);
    table +=
        CsvRecord({std::to_string(s + 1), std::to_string(parts[i]),
                   RoundedNumber(order.sheet_cut_area[i], 0, mark), Percent(order.Use(s), mark)},
                  style, CsvLine::Data);
  }
  table += CsvRecord({"total", std::to_string(order.placed.size()),
                      RoundedNumber(order.cut_area, 0, mark), Percent(order.TotalUse(), mark)},
                     style, CsvLine::Data);
  table +=
      CsvRecord({"lower_bound", std::to_string(order.lower_bound), "", ""}, style, CsvLine::Data);
  return table;
}

bool IsNestingFileName(const std::string& name) {
  if (name == kNestTableFileName || name == kSheetsTableFileName || name == kSheetsPdfFileName) {
    return true;
  }
  const auto ends_with = [&name](const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return name.rfind("sheet-", 0) == 0 && (ends_with(".dxf") || ends_with(".svg"));
}

}  // namespace batch
