// An order as the window edits it: the batch file's table itself, row by row, so that what the
// window saves is what kvel-razv batch reads and every cell the window does not touch keeps its
// text.
#pragma once

#include <cstddef>
#include <string>

#include "csv_reader.h"
#include "piece.h"

namespace batch {

// A new order: the columns name, quantity and the required dimensions, in the style of a
// spreadsheet of the given separator (',' with the full stop, ';' with the decimal comma).
CsvTable NewOrder(char separator = ';');

// The file's text: the header and every record in the table's style (its separator, decimal
// mark, line end and byte-order mark), read back by ReadCsv as the same table.
std::string OrderText(const CsvTable& table);

// Writes the piece into record `row` (a new record at the end when row is the record count) with
// the name and quantity given: a cell whose text already reads as the piece's value keeps its
// text; a field the piece's kinds of ends do not use is emptied; a field at its default is left
// empty where it has no column, and a column is added (empty in the other records) for a value
// that needs one. Cells of columns the piece has no field for stay as they were, but a fitting's
// (the row's fitting cell, when it names no transition, and the fittings' own fields), which are
// emptied: the row is a transition.
void PutPiece(CsvTable& table, std::size_t row, const std::string& name, int quantity,
              const precise::PieceInput& piece);

}  // namespace batch
