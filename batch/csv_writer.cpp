// CSV records in the style of the file they answer.
#include "csv_writer.h"

namespace batch {
namespace {

void AppendField(std::string& into, const std::string& field) {
  // Either separator is quoted, not only the file's own: a reader that tells the separator from
  // the header (as ours does) then counts only the real ones.
  if (field.find_first_of(",;\"\r\n") == std::string::npos) {
    into += field;
    return;
  }
  into += '"';
  for (const char c : field) {
    if (c == '"') into += '"';
    into += c;
  }
  into += '"';
}

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields, const CsvStyle& style) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += style.separator;
    AppendField(record, fields[i]);
  }
  record += style.line_end;
  return record;
}

}  // namespace batch
