// Nesting an order from kvel-razv batch: its options on the command line, and the run of
// batch/nest_run with a progress line and Ctrl+C.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "command_line.h"
#include "csv_reader.h"
#include "nest_run.h"
#include "row_result.h"

inline constexpr KnownOption kNestOptions[] = {
    {"--nest", true},  {"--stock", true},  {"--gap", true},          {"--margin", true},
    {"--flip", false}, {"--angles", true}, {"--nest-seconds", true},
};

// The nesting asked for, or nothing without --nest and --stock. Throws UsageError for a value that
// does not read, one out of its range, a nesting option without either, or a stock file that does
// not read (naming the file, the row and the column).
std::optional<batch::OrderNesting> ReadNestOptions(const CommandOptions& given);

// Nests the rows built and writes DIR/nest/ as batch::NestOrderIntoFolder does, with a line on
// err that counts the parts placed; Ctrl+C stops the nesting and writes nothing of it.
bool NestFromCommand(const std::vector<batch::RowResult>& rows, const batch::OrderNesting& nesting,
                     const batch::NestDrawings& drawings, const std::filesystem::path& folder,
                     const batch::CsvStyle& style, std::ostream& err);
