// Nesting an order from kvel-razv batch: the options, the run with its progress line and Ctrl+C,
// and the files of DIR/nest/.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "csv_reader.h"
#include "order_nesting.h"
#include "row_result.h"

inline constexpr KnownOption kNestOptions[] = {
    {"--nest", true},  {"--gap", true},    {"--margin", true},
    {"--flip", false}, {"--angles", true}, {"--nest-seconds", true},
};

// The nesting asked for, or nothing without --nest. Throws UsageError for a value that does not
// read, one out of its range, or a nesting option without --nest.
std::optional<nest::NestOptions> ReadNestOptions(const CommandOptions& given);

// What the sheets are drawn as besides DXF.
struct NestDrawings {
  bool svg = false;
  bool pdf = false;
};

// Nests every copy of every part of the rows that were built and writes DIR/nest/ whole, or
// nothing of it: the tables, a DXF per sheet and the drawings asked for. Says on err what it did
// or why not (a part too large for the sheet, Ctrl+C, a file not written). False when the nesting
// was not written.
//
// A run's nest folder holds only what it wrote: every nesting file there that it did not write (an
// earlier run's other sheets or drawings, or the whole earlier nesting when this one is refused,
// stopped or not written) is removed.
bool NestOrderIntoFolder(const std::vector<batch::RowResult>& rows,
                         const nest::NestOptions& options, const NestDrawings& drawings,
                         const std::filesystem::path& folder, const batch::CsvStyle& style,
                         std::ostream& err);
