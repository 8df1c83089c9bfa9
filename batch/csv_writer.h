// Writing a CSV record in a given style, by the rule every CSV file of the program shares.
#pragma once

#include "csv_reader.h"
#include "csv_style.h"

namespace batch {

using exports::CsvLine;
using exports::CsvRecord;

}  // namespace batch
