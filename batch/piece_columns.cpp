// Reading the header and the pieces of the batch file.
#include "piece_columns.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace batch {
namespace {

using precise::PieceField;

constexpr std::array<PieceField, kPieceFieldCount> kFields = {
    PieceField::S,       PieceField::H,         PieceField::Dv,
    PieceField::L1,      PieceField::L2,        PieceField::OffsetX,
    PieceField::OffsetY, PieceField::Divisions, PieceField::Bends};

bool IsRequired(PieceField field) {
  return field != PieceField::OffsetX && field != PieceField::OffsetY &&
         field != PieceField::Divisions && field != PieceField::Bends;
}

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

void Take(std::optional<std::size_t>& slot, std::size_t column, std::string_view heading) {
  if (slot) throw BatchFileError("column \"" + std::string(heading) + "\" appears twice");
  slot = column;
}

}  // namespace

PieceColumns ReadHeader(const std::vector<std::string>& header) {
  PieceColumns columns;
  columns.count = header.size();
  std::optional<std::size_t> name;
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string_view heading = TrimSpaces(header[column]);
    if (heading.empty()) {
      throw BatchFileError("column " + std::to_string(column + 1) + " has no heading");
    }
    if (SameIgnoringCase(heading, "name")) {
      Take(name, column, heading);
      continue;
    }
    const auto known = std::find_if(kFields.begin(), kFields.end(), [&](PieceField field) {
      return SameIgnoringCase(heading, precise::PieceFieldName(field));
    });
    if (known == kFields.end()) {
      throw BatchFileError("unknown column \"" + std::string(heading) +
                           "\" (the columns are name, S, H, Dv, L1, L2, offset_x, offset_y, "
                           "divisions, bends)");
    }
    Take(columns.fields[static_cast<std::size_t>(*known)], column, heading);
  }
  if (!name) throw BatchFileError("the header has no column \"name\"");
  columns.name = *name;
  for (const PieceField field : kFields) {
    if (IsRequired(field) && !columns.fields[static_cast<std::size_t>(field)]) {
      throw BatchFileError("the header has no column \"" +
                           std::string(precise::PieceFieldName(field)) + "\"");
    }
  }
  return columns;
}

std::string RecordName(const PieceColumns& columns, const std::vector<std::string>& record) {
  return columns.name < record.size() ? record[columns.name] : std::string();
}

precise::PieceInput ReadPiece(const PieceColumns& columns, const std::vector<std::string>& record) {
  if (record.size() > columns.count) {
    throw RecordShapeError("в строке " + std::to_string(record.size()) + " полей, а в заголовке " +
                           std::to_string(columns.count));
  }
  precise::PieceInput piece;
  for (const PieceField field : kFields) {
    const std::optional<std::size_t> column = columns.fields[static_cast<std::size_t>(field)];
    // A short record (a spreadsheet drops empty cells at the end of a row) leaves fields empty.
    const std::string text = column && *column < record.size() ? record[*column] : std::string();
    if (TrimSpaces(text).empty()) {
      if (IsRequired(field)) {
        throw precise::PieceInputError(
            field, std::string(precise::PieceFieldName(field)) + ": нет значения");
      }
      continue;
    }
    precise::ReadPieceField(piece, field, text);
  }
  return piece;
}

}  // namespace batch
