// Reading the header and the pieces of the batch file.
#include "piece_columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>

#include "elbow_fields.h"
#include "fitting_fields.h"
#include "piece_fields.h"

namespace batch {
namespace {

using precise::PieceFieldRow;

// Strips the space character only, so a tab counts as content. The result is a view into the
// caller's text and must not outlive it.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Giving both ends makes texts of different length unequal instead of reading past the shorter.
// The casts are needed because tolower is undefined for negative values, which the bytes of UTF-8
// Cyrillic are where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string ColumnList() {
  std::string list = "name, quantity, fitting";
  for (const PieceFieldRow& row : precise::PieceFieldTable()) list += std::string(", ") + row.name;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    // Names the elbow shares with the transition are already in the list from the loop above.
    if (!precise::FieldRowNamed(row.name)) list += std::string(", ") + row.name;
  }
  for (const precise::OffsetFieldRow& row : precise::OffsetFieldTable()) {
    list += std::string(", ") + row.name;
  }
  return list;
}

// The index of the row of `table` whose name is the heading, in any letter case.
template <typename Table>
std::optional<std::size_t> RowNamed(const Table& table, std::string_view heading) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (SameIgnoringCase(heading, table[i].name)) return i;
  }
  return std::nullopt;
}

// Fills a slot once. As headings are matched in any letter case, «S» and «s» in one header reach
// the same slot and the second is refused.
void Take(std::optional<std::size_t>& slot, std::size_t column, std::string_view heading) {
  if (slot) throw BatchFileError("столбец «" + std::string(heading) + "» встречается дважды");
  slot = column;
}

}  // namespace

PieceColumns ReadHeader(const std::vector<std::string>& header) {
  const auto table = precise::PieceFieldTable();
  const auto elbow = precise::ElbowFieldTable();
  const auto offset = precise::OffsetFieldTable();
  PieceColumns columns;
  columns.count = header.size();
  // The slots run parallel to the field tables: index i in a vector is row i of its table, which
  // is how ReadPiece finds a field's cell.
  columns.fields.resize(table.size());
  columns.elbow_fields.resize(elbow.size());
  columns.offset_fields.resize(offset.size());
  // Kept apart from columns.name, whose default 0 is also a valid column, so that a missing name
  // column can be told from a first one.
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
    if (SameIgnoringCase(heading, "fitting")) {
      Take(columns.fitting, column, heading);
      continue;
    }
    const PieceFieldRow* known = precise::FieldRowNamed(heading);
    const auto of_elbow = RowNamed(elbow, heading);
    const auto of_offset = RowNamed(offset, heading);
    if (known == nullptr && !of_elbow && !of_offset) {
      throw BatchFileError("неизвестный столбец «" + std::string(heading) +
                           "» (столбцы: " + ColumnList() + ")");
    }
    // The row's distance from the start of the table is its slot, so FieldRowNamed must return a
    // pointer into this same table.
    if (known)
      Take(columns.fields[static_cast<std::size_t>(known - table.data())], column, heading);
    if (of_elbow) {
      std::optional<std::size_t>& slot = columns.elbow_fields[*of_elbow];
      // A shared column was taken for the transition's field just above.
      if (!known) Take(slot, column, heading);
      // With «S» as the third heading, both its transition slot and its elbow slot hold 2, and
      // TransitionColumn(2) then tells that the cell is not the elbow's alone. A repeat of a
      // shared heading has already been refused by the transition slot.
      slot = column;
    }
    if (of_offset) Take(columns.offset_fields[*of_offset], column, heading);
  }
  if (!name) throw BatchFileError("в заголовке нет столбца «name»");
  columns.name = *name;
  // With a fitting column, each row's fitting says which columns it needs.
  if (columns.fitting) return columns;
  // An end's own columns are required when the file cannot choose another kind for it; with a
  // kind column, each row's kind says which of them it needs.
  const auto has = [&](precise::PieceField field) {
    return columns.fields[static_cast<std::size_t>(&precise::FieldRow(field) - table.data())]
        .has_value();
  };
  // A probe piece that takes the other kind at each end the file can choose. A column is required
  // only if its field applies both to the default piece and to this one: with a column for the
  // lower end's kind, the probe's lower end is round, so a field used only by a rectangular lower
  // end may be left out of the header.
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

precise::FittingKind ReadRowFitting(const PieceColumns& columns,
                                    const std::vector<std::string>& record,
                                    std::size_t row_number) {
  // No fitting column, a record too short to reach it and a blank cell all mean a transition, so
  // files without the column need no special case.
  if (!columns.fitting || *columns.fitting >= record.size())
    return precise::FittingKind::Transition;
  const std::string_view text = TrimSpaces(record[*columns.fitting]);
  if (text.empty()) return precise::FittingKind::Transition;
  std::string name(text);
  // The lookup gets a lower-case copy, while the message below quotes the cell as typed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto kind = precise::FittingKindNamed(name)) return *kind;
  throw RecordShapeError("строка " + std::to_string(row_number) + ", столбец «fitting»: «" +
                         std::string(text) +
                         "» — деталь бывает transition (переход), elbow (колено) или offset "
                         "(утка)");
}

std::string RecordName(const PieceColumns& columns, const std::vector<std::string>& record) {
  if (columns.name >= record.size()) return {};
  const std::string& name = record[columns.name];
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // The last argument is a length, hence the + 1: in «  duct A » the first kept character is at 2
  // and the last at 7, giving 6 characters. Spaces inside the name stay.
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

precise::PieceInput ReadPiece(const PieceColumns& columns, const std::vector<std::string>& record,
                              char decimal_mark) {
  // Only a longer record is refused, because its extra cells belong to no heading.
  if (record.size() > columns.count) {
    throw RecordShapeError("в строке " + std::to_string(record.size()) + " полей, а в заголовке " +
                           std::to_string(columns.count));
  }
  if (ReadRowFitting(columns, record, 0) != precise::FittingKind::Transition) {
    throw RecordShapeError("fitting: строка задает колено или утку, а не переход");
  }
  // A fitting's own column says the row was meant to be a fitting.
  const auto elbow = precise::ElbowFieldTable();
  for (std::size_t i = 0; i < elbow.size(); ++i) {
    const std::optional<std::size_t> column = columns.elbow_fields[i];
    // Columns shared with the transition, such as S, are exempt, or every ordinary row would be
    // refused here. A cell of spaces counts as empty.
    if (column && !columns.TransitionColumn(*column) && *column < record.size() &&
        !TrimSpaces(record[*column]).empty()) {
      throw RecordShapeError(std::string(elbow[i].name) +
                             ": относится к колену и утке (столбец fitting), а строка — переход");
    }
  }
  for (std::size_t i = 0; i < columns.offset_fields.size(); ++i) {
    const std::optional<std::size_t> column = columns.offset_fields[i];
    // There is no exemption for shared columns here: anything typed in an offset column refuses a
    // transition row.
    if (column && *column < record.size() && !TrimSpaces(record[*column]).empty()) {
      throw RecordShapeError(std::string(precise::OffsetFieldTable()[i].name) +
                             ": относится к утке (столбец fitting), а строка — переход");
    }
  }
  const auto table = precise::PieceFieldTable();
  precise::PieceInput piece;
  std::vector<precise::PieceField> given;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const PieceFieldRow& row = table[i];
    const std::optional<std::size_t> column = columns.fields[i];
    // A short record (a spreadsheet drops empty cells at the end of a row) leaves fields empty.
    const std::string text = column && *column < record.size() ? record[*column] : std::string();
    // A blank cell leaves the default in piece and the field out of given. The checks below rely
    // on that difference: a typed value equal to the default still counts as given.
    if (TrimSpaces(text).empty()) continue;
    row.read(piece, text, decimal_mark);
    given.push_back(row.field);
  }
  // Works on what was typed, not on the values, so defaults cannot conflict with each other.
  if (const auto excluding = precise::FieldsExcludingEachOther(given)) {
    throw RecordShapeError(std::string(precise::PieceFieldName(excluding->first)) + " и " +
                           precise::PieceFieldName(excluding->second) +
                           " не задаются вместе: " + excluding->reason);
  }
  // The kinds of the ends are known once the row is read: each end's own fields are required.
  for (const PieceFieldRow& row : table) {
    // Needs the finished piece, because the kinds of its ends decide which fields apply. This also
    // catches an empty cell under a heading that ReadHeader found present.
    if (row.required_in_batch && precise::FieldApplies(piece, row.field) &&
        std::find(given.begin(), given.end(), row.field) == given.end()) {
      throw precise::PieceInputError(row.field, "нет значения");
    }
  }
  // Takes given along with the piece, which holds a value for a field whether or not the row typed
  // one.
  precise::RefuseFieldsOfOtherKinds(piece, given);
  return piece;
}

// Does not check that the text is a number; PutPiece compares it as typed, and ReadQuantity does
// the parsing.
std::string QuantityText(const PieceColumns& columns, const std::vector<std::string>& record) {
  if (!columns.quantity || *columns.quantity >= record.size()) return {};
  return std::string(TrimSpaces(record[*columns.quantity]));
}

int ReadQuantity(const PieceColumns& columns, const std::vector<std::string>& record) {
  const std::string text = QuantityText(columns, record);
  if (text.empty()) return 1;
  int quantity = 0;
  // from_chars accepts no leading plus sign and reports a number too large for int as an error. It
  // stops at the first character it cannot use, so the end must be compared as well: «2.5» would
  // otherwise pass as 2.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), quantity);
  if (error != std::errc() || end != text.data() + text.size() || quantity < 1 ||
      quantity > kMaxQuantity) {
    // The message spells the upper limit out, so it has to change together with kMaxQuantity.
    throw RecordShapeError("quantity: «" + text + "» — нужно целое число от 1 до 10 000");
  }
  return quantity;
}

}  // namespace batch
