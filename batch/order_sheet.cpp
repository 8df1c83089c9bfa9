// Editing the batch file's table row by row.
#include "order_sheet.h"

#include <algorithm>

#include "csv_writer.h"
#include "piece_columns.h"
#include "piece_fields.h"
#include "piece_reading.h"

namespace batch {
namespace {

using precise::PieceFieldRow;

// Whether the text reads, with the decimal mark, as the piece's value of the field.
bool ReadsAs(const PieceFieldRow& row, const std::string& text, char decimal_mark,
             const precise::PieceInput& piece) {
  precise::PieceInput read = piece;
  try {
    row.read(read, text, decimal_mark);
  } catch (const precise::PieceInputError&) {
    return false;
  }
  return row.value(read) == row.value(piece);
}

// The field's text in the file's decimal mark: the window's text with its full stops made commas
// where that still reads as the same value (a number, a list of them), else as the window has it.
std::string CellText(const PieceFieldRow& row, const precise::PieceInput& piece,
                     char decimal_mark) {
  const std::string text = precise::FieldTextOf(piece, row.field);
  if (decimal_mark != '.') {
    std::string marked = text;
    std::replace(marked.begin(), marked.end(), '.', decimal_mark);
    if (ReadsAs(row, marked, decimal_mark, piece)) return marked;
  }
  return text;
}

std::size_t AddColumn(CsvTable& table, const std::string& heading) {
  table.header.push_back(heading);
  for (std::vector<std::string>& record : table.records) {
    if (record.size() + 1 == table.header.size()) record.emplace_back();
  }
  return table.header.size() - 1;
}

// The row's fitting; a cell that names none is no transition either.
std::optional<precise::FittingKind> ReadRowFittingOrNone(const PieceColumns& columns,
                                                         const std::vector<std::string>& record) {
  try {
    return ReadRowFitting(columns, record, 0);
  } catch (const RecordShapeError&) {
    return std::nullopt;
  }
}

}  // namespace

CsvTable NewOrder(char separator) {
  CsvTable table;
  table.style = exports::CsvStyleOfSeparator(separator);
  table.header = {"name", "quantity"};
  for (const PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.required_in_batch && precise::FieldApplies(precise::PieceInput(), row.field)) {
      table.header.emplace_back(row.name);
    }
  }
  return table;
}

std::string OrderText(const CsvTable& table) {
  std::string text = table.style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  text += CsvRecord(table.header, table.style, CsvLine::Header);
  for (const std::vector<std::string>& record : table.records) {
    // A record of one empty field would be a blank line, which holds no record.
    text += CsvRecord(record, table.style, CsvLine::Data);
  }
  return text;
}

void PutPiece(CsvTable& table, std::size_t row, const std::string& name, int quantity,
              const precise::PieceInput& piece) {
  if (row >= table.records.size()) {
    row = table.records.size();
    table.records.emplace_back(table.header.size());
  }
  PieceColumns columns = ReadHeader(table.header);
  if (table.records[row].size() < table.header.size()) {
    table.records[row].resize(table.header.size());
  }
  const auto cell = [&](std::size_t column) -> std::string& { return table.records[row][column]; };

  cell(columns.name) = name;
  if (!columns.quantity && quantity != 1) columns.quantity = AddColumn(table, "quantity");
  if (columns.quantity) {
    // An empty quantity is one piece.
    const std::string typed = QuantityText(columns, table.records[row]);
    if (typed.empty() ? quantity != 1 : typed != std::to_string(quantity)) {
      cell(*columns.quantity) = std::to_string(quantity);
    }
  }

  // The row is a transition: a fitting's own cells would make it one again.
  if (columns.fitting &&
      ReadRowFittingOrNone(columns, table.records[row]) != precise::FittingKind::Transition) {
    cell(*columns.fitting).clear();
  }
  for (const auto& slots : {columns.elbow_fields, columns.offset_fields}) {
    for (const std::optional<std::size_t>& column : slots) {
      if (column && !columns.TransitionColumn(*column)) cell(*column).clear();
    }
  }

  const char mark = table.style.decimal_mark;
  const precise::PieceInput defaults;
  const auto fields = precise::PieceFieldTable();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const PieceFieldRow& field = fields[i];
    std::optional<std::size_t>& column = columns.fields[i];
    if (!precise::FieldApplies(piece, field.field)) {
      if (column) cell(*column).clear();
      continue;
    }
    if (column && !cell(*column).empty() && ReadsAs(field, cell(*column), mark, piece)) continue;
    const bool at_default = field.value(piece) == field.value(defaults);
    if (at_default && !field.required_in_batch) {
      if (column) cell(*column).clear();
      continue;
    }
    if (!column) column = AddColumn(table, field.name);
    cell(*column) = CellText(field, piece, mark);
  }
}

}  // namespace batch
