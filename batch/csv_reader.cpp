// The batch file's CSV reader, on libcsv in strict mode.
#include "csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <memory>

namespace batch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What libcsv hands over, field by field and record by record.
struct Collected {
  std::vector<std::string> record;
  std::vector<std::vector<std::string>> records;
};

void OnField(void* data, std::size_t length, void* collected) {
  // libcsv passes a null pointer for an empty field only with CSV_EMPTY_IS_NULL, which is off;
  // an empty field may still come with a null buffer before the first allocation.
  auto& into = static_cast<Collected*>(collected)->record;
  into.emplace_back(data == nullptr ? "" : std::string(static_cast<const char*>(data), length));
}

void OnRecordEnd(int /*terminator*/, void* collected) {
  auto* into = static_cast<Collected*>(collected);
  into->records.push_back(std::move(into->record));
  into->record.clear();
}

// Spaces are part of a field: a name is kept exactly as typed.
int NoSpaces(unsigned char /*c*/) { return 0; }

std::size_t LineAt(std::string_view text, std::size_t offset) {
  const auto before = text.substr(0, std::min(offset, text.size()));
  return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

CsvStyle DetectCsvStyle(std::string_view text) {
  const bool byte_order_mark = text.starts_with(kByteOrderMark);
  if (byte_order_mark) text.remove_prefix(kByteOrderMark.size());
  // The header is the first line that is not blank, as the reader takes it (found by fuzzing: a
  // blank first line made a ';' file read as ',').
  text.remove_prefix(std::min(text.size(), text.find_first_not_of("\r\n")));
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  bool quoted = false;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    commas += c == ',' ? 1 : 0;
    semicolons += c == ';' ? 1 : 0;
  }
  CsvStyle style = exports::CsvStyleOfSeparator(semicolons > commas ? ';' : ',');
  style.byte_order_mark = byte_order_mark;
  style.line_end = end < text.size() && text[end] == '\n' ? "\n" : "\r\n";
  return style;
}

CsvTable ReadCsv(std::string_view text) {
  // Spreadsheets also offer "Unicode text", which is UTF-16: every other byte zero.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    throw CsvSyntaxError("файл в кодировке UTF-16; сохраните его как CSV UTF-8");
  }
  CsvTable table;
  table.style = DetectCsvStyle(text);
  if (table.style.byte_order_mark) text.remove_prefix(kByteOrderMark.size());

  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(parser.get(), static_cast<unsigned char>(table.style.separator));
  csv_set_space_func(parser.get(), NoSpaces);

  Collected collected;
  const std::size_t parsed =
      csv_parse(parser.get(), text.data(), text.size(), OnField, OnRecordEnd, &collected);
  if (parsed != text.size()) {
    if (csv_error(parser.get()) != CSV_EPARSE) throw std::bad_alloc();
    throw CsvSyntaxError("строка " + std::to_string(LineAt(text, parsed)) +
                         ": кавычка не на месте (кавычку внутри поля нужно удвоить, а само поле "
                         "взять в кавычки)");
  }
  if (csv_fini(parser.get(), OnField, OnRecordEnd, &collected) != 0) {
    throw CsvSyntaxError("файл кончается внутри поля в кавычках (кавычка не закрыта)");
  }

  // Nothing but blank lines (or a byte-order mark) is no table at all: saying its header lacks a
  // column would send the user looking for a column in a file that holds nothing.
  if (collected.records.empty()) {
    throw CsvSyntaxError("файл пуст: в нем нет ни строки заголовка, ни строк деталей");
  }
  table.header = std::move(collected.records.front());
  table.records.assign(std::make_move_iterator(collected.records.begin() + 1),
                       std::make_move_iterator(collected.records.end()));
  return table;
}

}  // namespace batch
