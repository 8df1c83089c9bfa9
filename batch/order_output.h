// Writing an order into a folder as kvel-razv batch --out does: each row's cutting files, the
// results sheet and the nesting (or the removal of an earlier run's), for the command and the
// order window alike.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "csv_reader.h"
#include "export_formats.h"
#include "row_result.h"

namespace batch {

// The cutting files of each row.
struct OrderFormats {
  std::vector<const exports::ExportFormatRow*> formats;  // in the order of the format table
  bool dxf_lines = false;
  exports::Paper paper = exports::Paper::A4;
  bool many_sheets = false;
  // Added to the refusal of a template of too many sheets: how the front end insists.
  std::string many_sheets_hint;
};

// The output folder, made when missing; nothing when it can be used, else the Russian message
// ("не удается использовать папку «F»: причина"): not a folder, or one that takes no new file (nor
// its nest folder, when there is one).
std::optional<std::string> PrepareOrderFolder(const std::filesystem::path& folder);

// Nests the rows built and writes FOLDER/nest/; false when the nesting was not written.
using NestStep = std::function<bool(const std::vector<RowResult>&)>;

struct OrderRun {
  enum class Stop { None, Folder, Results };
  Stop stop = Stop::None;  // Folder: nothing worked; Results: the sheet not written
  std::string message;     // why it stopped
  std::vector<RowResult> rows;
  bool nested = true;
  std::string results_path;
};

// Works every row into the folder and writes the results sheet. With nest, the rows keep their
// parts and nest() writes the nesting; without, an earlier run's nesting is removed, since it
// would pass for one of this order. What it removes or cannot is said on err. Throws
// BatchFileError for a header that does not describe pieces, before any folder is made.
OrderRun WriteOrderFiles(const CsvTable& table, const OrderFormats& formats,
                         const std::filesystem::path& folder, const BatchProgress& progress,
                         const NestStep& nest, std::ostream& err);

// What the run says at its end: "построено: N, с ошибкой: M; результаты в PATH".
std::string OrderSummary(const OrderRun& run);

// Removes the nesting files of FOLDER/nest/ but those named in `kept` (paths as written), and the
// folder when it is left empty; says on err what it removed, or what it could not.
void RemoveStaleNesting(const std::filesystem::path& folder, const std::vector<std::string>& kept,
                        std::ostream& err);

}  // namespace batch
