// Batch work: every record of the batch file developed as one piece, its figures and its cutting
// files, one failing record never stopping the others.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "csv_reader.h"
#include "pattern_files.h"
#include "row_result.h"

namespace batch {

// Called after each record with the number done and the number in the file.
using BatchProgress = std::function<void(std::size_t done, std::size_t total)>;

// One result per record, in the file's order; a record whose every field is empty holds no piece
// and gets none. A row that fails leaves no file of its name in the folder (files an earlier run
// wrote for it are removed), unless its name is refused or repeats an earlier row's. The numbers
// are read with the file's decimal mark (the process-wide separator is set while a piece is read
// and developed, and restored after). Throws BatchFileError when the header does not describe
// pieces.
// With keep_parts, every row that is developed and does not fold over keeps its parts
// (RowResult::parts).
std::vector<RowResult> RunBatch(const CsvTable& table, PatternFiles& files,
                                const BatchProgress& progress = {}, bool keep_parts = false);

}  // namespace batch
