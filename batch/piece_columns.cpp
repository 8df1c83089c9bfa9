// Reading the header and the pieces of the batch file.
#include "piece_columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>

#include "piece_fields.h"

namespace batch {
namespace {

using precise::PieceFieldRow;

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string ColumnList() {
  std::string list = "name, quantity";
  for (const PieceFieldRow& row : precise::PieceFieldTable()) list += std::string(", ") + row.name;
  return list;
}

void Take(std::optional<std::size_t>& slot, std::size_t column, std::string_view heading) {
  if (slot) throw BatchFileError("столбец «" + std::string(heading) + "» встречается дважды");
  slot = column;
}

}  // namespace

PieceColumns ReadHeader(const std::vector<std::string>& header) {
  const auto table = precise::PieceFieldTable();
  PieceColumns columns;
  columns.count = header.size();
  columns.fields.resize(table.size());
  std::optional<std::size_t> name;
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string_view heading = TrimSpaces(header[column]);
    if (heading.empty()) {
      throw BatchFileError("у столбца " + std::to_string(column + 1) + " нет заголовка");
    }
    if (SameIgnoringCase(heading, "name")) {
      Take(name, column, heading);
      continue;
    }
    if (SameIgnoringCase(heading, "quantity")) {
      Take(columns.quantity, column, heading);
      continue;
    }
    const PieceFieldRow* known = precise::FieldRowNamed(heading);
    if (known == nullptr) {
      throw BatchFileError("неизвестный столбец «" + std::string(heading) +
                           "» (столбцы: " + ColumnList() + ")");
    }
    Take(columns.fields[static_cast<std::size_t>(known - table.data())], column, heading);
  }
  if (!name) throw BatchFileError("в заголовке нет столбца «name»");
  columns.name = *name;
  // An end's own columns are required when the file cannot choose another kind for it; with a
  // kind column, each row's kind says which of them it needs.
  const auto has = [&](precise::PieceField field) {
    return columns.fields[static_cast<std::size_t>(&precise::FieldRow(field) - table.data())]
        .has_value();
  };
  precise::PieceInput other_kinds;
  other_kinds.lower =
      has(precise::PieceField::Lower) ? precise::EndKind::Round : precise::EndKind::Rect;
  other_kinds.upper =
      has(precise::PieceField::Upper) ? precise::EndKind::Rect : precise::EndKind::Round;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const bool always = precise::FieldApplies(precise::PieceInput(), table[i].field) &&
                        precise::FieldApplies(other_kinds, table[i].field);
    if (table[i].required_in_batch && always && !columns.fields[i]) {
      throw BatchFileError("в заголовке нет столбца «" + std::string(table[i].name) + "»");
    }
  }
  return columns;
}

std::string RecordName(const PieceColumns& columns, const std::vector<std::string>& record) {
  if (columns.name >= record.size()) return {};
  const std::string& name = record[columns.name];
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

precise::PieceInput ReadPiece(const PieceColumns& columns, const std::vector<std::string>& record,
                              char decimal_mark) {
  if (record.size() > columns.count) {
    throw RecordShapeError("в строке " + std::to_string(record.size()) + " полей, а в заголовке " +
                           std::to_string(columns.count));
  }
  const auto table = precise::PieceFieldTable();
  precise::PieceInput piece;
  std::vector<precise::PieceField> given;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const PieceFieldRow& row = table[i];
    const std::optional<std::size_t> column = columns.fields[i];
    // A short record (a spreadsheet drops empty cells at the end of a row) leaves fields empty.
    const std::string text = column && *column < record.size() ? record[*column] : std::string();
    if (TrimSpaces(text).empty()) continue;
    row.read(piece, text, decimal_mark);
    given.push_back(row.field);
  }
  if (const auto excluding = precise::FieldsExcludingEachOther(given)) {
    throw RecordShapeError(std::string(precise::PieceFieldName(excluding->first)) + " и " +
                           precise::PieceFieldName(excluding->second) +
                           " не задаются вместе: " + excluding->reason);
  }
  // The kinds of the ends are known once the row is read: each end's own fields are required.
  for (const PieceFieldRow& row : table) {
    if (row.required_in_batch && precise::FieldApplies(piece, row.field) &&
        std::find(given.begin(), given.end(), row.field) == given.end()) {
      throw precise::PieceInputError(row.field, "нет значения");
    }
  }
  precise::RefuseFieldsOfOtherKinds(piece, given);
  return piece;
}

std::string QuantityText(const PieceColumns& columns, const std::vector<std::string>& record) {
  if (!columns.quantity || *columns.quantity >= record.size()) return {};
  return std::string(TrimSpaces(record[*columns.quantity]));
}

int ReadQuantity(const PieceColumns& columns, const std::vector<std::string>& record) {
  const std::string text = QuantityText(columns, record);
  if (text.empty()) return 1;
  int quantity = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), quantity);
  if (error != std::errc() || end != text.data() + text.size() || quantity < 1 ||
      quantity > kMaxQuantity) {
    throw RecordShapeError("quantity: «" + text + "» — нужно целое число от 1 до 10 000");
  }
  return quantity;
}

}  // namespace batch
