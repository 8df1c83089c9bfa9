// Writing a CSV record in a given style, quoting only where RFC 4180 needs it.
#pragma once

#include <string>
#include <vector>

#include "csv_reader.h"

namespace batch {

// One record with its line end; a field holding either separator (',' or ';'), a quote or a line
// break is quoted and its quotes doubled.
std::string CsvRecord(const std::vector<std::string>& fields, const CsvStyle& style);

}  // namespace batch
