// libFuzzer target: the batch file's CSV reader, the header and column reader and the piece read
// from each record; and the writer's round trip: any table read, written back in its own style,
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "csv_reader.h"
#include "csv_writer.h"
#include "piece_columns.h"
#include "piece_name.h"

namespace {

// A record of one empty field is written as an empty line, which holds no record: left out of
// the comparison.
bool WrittenAsBlankLine(const std::vector<std::string>& record) {
  return record.size() == 1 && record[0].empty();
}

void CheckRoundTrip(const batch::CsvTable& table) {
  if (table.header.empty() || WrittenAsBlankLine(table.header)) return;
  // A header after blank lines may begin with the bytes of a byte-order mark (UTF-8 or UTF-16),
  // which written first in a file would be read as the mark: no file says that, and no results
  // sheet writes one.
  for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (table.header[0].starts_with(mark)) return;
  }
  std::string text = table.style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  text += batch::CsvRecord(table.header, table.style);
  std::vector<std::vector<std::string>> kept;
  for (const std::vector<std::string>& record : table.records) {
    if (WrittenAsBlankLine(record)) continue;
    text += batch::CsvRecord(record, table.style);
    kept.push_back(record);
  }
  const batch::CsvTable again = batch::ReadCsv(text);
  if (again.header != table.header || again.records != kept ||
      again.style.separator != table.style.separator) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  batch::CsvTable table;
  try {
    table = batch::ReadCsv(text);
  } catch (const batch::CsvSyntaxError&) {
    return 0;
  }
  CheckRoundTrip(table);
  try {
    const batch::PieceColumns columns = batch::ReadHeader(table.header);
    for (const std::vector<std::string>& record : table.records) {
      (void)batch::NameProblem(batch::RecordName(columns, record));
      try {
        (void)batch::ReadPiece(columns, record, table.style.decimal_mark);
      } catch (const precise::PieceInputError&) {
      } catch (const batch::RecordShapeError&) {
      }
    }
  } catch (const batch::BatchFileError&) {
  }
  return 0;
}
