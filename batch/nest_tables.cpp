// Writing the nesting's tables.
#include "nest_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "csv_writer.h"
#include "message_figure.h"
#include "piece_fields.h"
#include "results_sheet.h"

namespace batch {
namespace {

// Turns a finished nesting into the text of two CSV tables and recognises the file names a nesting
// leaves behind. Both table builders only read the nesting and return a string, so writing to disk
// is left to the caller. They share the small formatters below, which put numbers in the order's
// decimal mark, and both write sheet indices plus one, so a sheet number in one table finds its
// row in the other. The name test is separate: the cleanup of the nest folder deletes by its
// answer.
constexpr int kPlaceDecimals = 3;  // mm: a micrometre, below what a cutting table resolves
constexpr int kAngleDecimals = 4;  // degrees
constexpr int kUseDecimals = 1;    // per cent

double Degrees(double radians) {
  // fmod keeps the sign of its argument, so a negative turn comes out between -360 and 0 and is
  // lifted by one full turn: -π/2 gives -90, then 270.
  double degrees = std::fmod(radians * 180 / std::numbers::pi, 360.0);
  if (degrees < 0) degrees += 360;
  return degrees;
}

// Takes a share of one, not a percentage: 0.875 is written as 87.5.
std::string Percent(double ratio, char mark) {
  return RoundedNumber(100 * ratio, kUseDecimals, mark);
}

// S and material, as the order's columns spell them.
std::vector<std::string> GaugeCells(const nest::Gauge& gauge, char mark) {
  return {precise::MessageFigure(gauge.thickness, mark), precise::MaterialName(gauge.material)};
}

}  // namespace

std::string NestTable(const std::vector<nest::OrderRow>& rows, const nest::NestedGauges& order,
                      const CsvStyle& style) {
  const char mark = style.decimal_mark;
  std::string table = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  // An order with a fitting names each part's piece of it.
  const bool roles = std::any_of(rows.begin(), rows.end(),
                                 [](const nest::OrderRow& row) { return row.roles != nullptr; });
  std::vector<std::string> header = {"row",   "name", "S", "material", "part",       "copy",
                                     "sheet", "x",    "y", "angle",    "turned_over"};
  if (roles) header.emplace_back("piece");
  table += CsvRecord(header, style);
  // order_row is an index into rows, while the first cell is the row's own number. place must hold
  // exactly five cells, sheet to turned_over, or the piece column shifts.
  const auto record = [&](std::size_t order_row, int part, int copy,
                          const std::vector<std::string>& place) {
    const nest::OrderRow& row = rows[order_row];
    std::vector<std::string> cells = {std::to_string(row.row), TextCell(row.name)};
    for (std::string& cell : GaugeCells(nest::GaugeOf(row), mark)) cells.push_back(cell);
    cells.push_back(std::to_string(part));
    cells.push_back(std::to_string(copy));
    cells.insert(cells.end(), place.begin(), place.end());
    if (roles) {
      const nest::PartRole* role = row.RoleOf(part);
      cells.push_back(role ? TextCell(role->tag) : "");
    }
    table += CsvRecord(cells, style, CsvLine::Data);
  };
  for (const nest::PlacedPart& at : order.placed) {
    record(at.order_row, at.part, at.copy,
           {std::to_string(at.sheet + 1), RoundedNumber(at.shift.x, kPlaceDecimals, mark),
            RoundedNumber(at.shift.y, kPlaceDecimals, mark),
            RoundedNumber(Degrees(at.angle), kAngleDecimals, mark),
            at.turned_over ? "true" : "false"});
  }
  // Unplaced copies follow all the placed ones. Their turned_over is left empty too, rather than
  // false.
  for (const nest::GaugeGroup& group : order.groups) {
    for (const nest::UnplacedCopy& copy : group.unplaced) {
      record(copy.order_row, copy.part, copy.copy, {"", "", "", "", ""});
    }
  }
  return table;
}

std::string SheetsTable(const nest::NestedGauges& order, const CsvStyle& style) {
  const char mark = style.decimal_mark;
  std::string table = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  table += CsvRecord({"sheet", "S", "material", "width", "height", "parts", "cut_area", "use",
                      "used_length", "lower_bound", "unplaced"},
                     style);
  const auto size = [mark](const nest::GaugeGroup& group) {
    // As given: a sheet of 1250.5 is not one of 1251.
    return std::vector<std::string>{precise::MessageFigure(group.stock.width, mark),
                                    precise::MessageFigure(group.stock.height, mark)};
  };
  for (const nest::GaugeGroup& group : order.groups) {
    // Sheets of a gauge are consecutive in the order's list: first_sheet 3 with 2 sheets covers
    // indices 3 and 4, written as 4 and 5. A gauge with no sheets still gets its total below.
    for (int s = group.first_sheet; s < group.first_sheet + group.sheets; ++s) {
      const nest::NestedSheet& sheet = order.sheets[static_cast<std::size_t>(s)];
      std::vector<std::string> cells = {std::to_string(s + 1)};
      for (std::string& cell : GaugeCells(group.gauge, mark)) cells.push_back(cell);
      for (std::string& cell : size(group)) cells.push_back(cell);
      cells.push_back(std::to_string(sheet.parts));
      cells.push_back(RoundedNumber(sheet.cut_area, 0, mark));
      cells.push_back(Percent(order.Use(s), mark));
      cells.push_back(precise::MessageFigure(sheet.used_length, mark));
      // Nine cells are filled so far; lower_bound and unplaced belong to the totals and stay empty
      // here.
      cells.resize(11);
      table += CsvRecord(cells, style, CsvLine::Data);
    }
    std::vector<std::string> cells = {"total"};
    for (std::string& cell : GaugeCells(group.gauge, mark)) cells.push_back(cell);
    for (std::string& cell : size(group)) cells.push_back(cell);
    cells.push_back(std::to_string(group.placed));
    cells.push_back(RoundedNumber(group.cut_area, 0, mark));
    cells.push_back(Percent(group.Use(), mark));
    // used_length is a figure of one sheet, so a total leaves it empty but keeps its column.
    cells.emplace_back();
    cells.push_back(std::to_string(group.lower_bound));
    cells.push_back(std::to_string(group.unplaced.size()));
    table += CsvRecord(cells, style, CsvLine::Data);
  }
  table += CsvRecord({"total", "", "", "", "", std::to_string(order.placed.size()),
                      RoundedNumber(order.cut_area, 0, mark), Percent(order.TotalUse(), mark), "",
                      std::to_string(order.lower_bound), std::to_string(order.UnplacedCount())},
                     style, CsvLine::Data);
  return table;
}

// RemoveStaleNesting deletes what this accepts unless it was just written. A new kind of output
// file must be added here or old ones will linger, and a looser match would delete files that are
// not the nesting's. The comparison is case-sensitive.
bool IsNestingFileName(const std::string& name) {
  if (name == kNestTableFileName || name == kSheetsTableFileName || name == kSheetsPdfFileName) {
    return true;
  }
  const auto ends_with = [&name](const std::string& end) {
    // The length check comes first because the unsigned subtraction would wrap for a name shorter
    // than the ending.
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return name.rfind("sheet-", 0) == 0 && (ends_with(".dxf") || ends_with(".svg"));
}

}  // namespace batch
