// Nesting an order from kvel-razv batch: the options, the run with its progress line and Ctrl+C,
// and the files of DIR/nest/.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "csv_reader.h"
#include "gauge_nesting.h"
#include "row_result.h"

inline constexpr KnownOption kNestOptions[] = {
    {"--nest", true},  {"--stock", true},  {"--gap", true},          {"--margin", true},
    {"--flip", false}, {"--angles", true}, {"--nest-seconds", true},
};

// The nesting asked for: the gap, margin, turns and time, and the sheets of each gauge (those of
// the --stock file, and the --nest sheet for every gauge it does not name).
struct OrderNesting {
  nest::NestOptions options;
  nest::Stock stock;
  std::string stock_file;  // as given; empty without --stock
};

// The nesting asked for, or nothing without --nest and --stock. Throws UsageError for a value that
// does not read, one out of its range, a nesting option without either, or a stock file that does
// not read (naming the file, the row and the column).
std::optional<OrderNesting> ReadNestOptions(const CommandOptions& given);

// The sheets of a stock file's text (CSV: S, material, width, height, count; the order file's
// separator and decimal mark rules), each leaving room inside the margin. Throws UsageError naming
// `file`, the row and the column.
std::vector<std::pair<nest::Gauge, nest::SheetStock>> ReadStock(const std::string& file,
                                                                std::string_view text,
                                                                double margin);

// What the sheets are drawn as besides DXF.
struct NestDrawings {
  bool svg = false;
  bool pdf = false;
};

// Nests every copy of every part of the rows that were built and writes DIR/nest/ whole, or
// nothing of it: the tables, a DXF per sheet and the drawings asked for. Says on err what it did
// or why not (a part too large for the sheet, a gauge without stock, Ctrl+C, a file not written).
// False when the nesting was not written, or was written with copies left unplaced because a
// gauge's stock ran out.
//
// A run's nest folder holds only what it wrote: every nesting file there that it did not write (an
// earlier run's other sheets or drawings, or the whole earlier nesting when this one is refused,
// stopped or not written) is removed.
bool NestOrderIntoFolder(const std::vector<batch::RowResult>& rows, const OrderNesting& nesting,
                         const NestDrawings& drawings, const std::filesystem::path& folder,
                         const batch::CsvStyle& style, std::ostream& err);
