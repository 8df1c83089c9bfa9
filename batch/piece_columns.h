// The batch file's columns: which column holds the name and each dimension of the piece, and the
// piece read from one record.
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fitting_fields.h"
#include "piece.h"

namespace batch {

// The file cannot be worked as a batch at all (its header or its quoting); what() says why.
class BatchFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record with more fields than the header has columns, or with two fields that exclude each
// other; what() is the Russian message.
class RecordShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How many pieces of a row an order may ask for.
inline constexpr int kMaxQuantity = 10000;

struct PieceColumns {
  std::size_t name = 0;
  std::optional<std::size_t> quantity;  // nothing: one piece of each row
  // What each row makes (precise::FittingKind); nothing: every row is a transition.
  std::optional<std::size_t> fitting;
  // One per row of the piece's field table, in its order; nothing for an optional column the
  // file leaves out.
  std::vector<std::optional<std::size_t>> fields;
  // One per row of the elbow's field table (precise/elbow_fields.h), and of the offset's own
  // (precise/offset.h), which a column of the same name as a transition's field (S, material,
  // seam_allowance) shares with it.
  std::vector<std::optional<std::size_t>> elbow_fields;
  std::vector<std::optional<std::size_t>> offset_fields;
  std::size_t count = 0;  // columns in the header

  // Whether the column holds a transition's field (S, H, ...).
  bool TransitionColumn(std::size_t column) const {
    return std::find(fields.begin(), fields.end(), column) != fields.end();
  }
};

// Columns by their header, in any order and any letter case, spaces around ignored: name, quantity
// (optional), fitting (optional), the transition field table's names (S, H, Dv, L1, L2 required
// unless the file has a fitting column, when each row's fitting says which it needs; offset_x,
// offset_y, divisions, bends, ... optional) and the fittings' (radius, angle, pieces, ...). Throws
// BatchFileError for an unknown, repeated, unnamed or missing column.
PieceColumns ReadHeader(const std::vector<std::string>& header);

// The row's fitting cell: «transition» or empty, «elbow», «offset», in any letter case, spaces
// around ignored. Throws RecordShapeError naming the row (from 1) and the column.
precise::FittingKind ReadRowFitting(const PieceColumns& columns,
                                    const std::vector<std::string>& record, std::size_t row_number);

// The name without leading and trailing spaces (a name of spaces only is empty, and refused as
// such); empty when the record is too short to hold it.
std::string RecordName(const PieceColumns& columns, const std::vector<std::string>& record);

// The piece's dimensions from a record, numbers with the file's decimal mark; an empty optional
// field keeps its default. Throws precise::PieceInputError for a missing or unreadable value, and
// RecordShapeError for a record longer than the header, two fields that exclude each other, a
// fitting's own field given, or a row that makes a fitting (ReadRowFitting) rather than a
// transition.
precise::PieceInput ReadPiece(const PieceColumns& columns, const std::vector<std::string>& record,
                              char decimal_mark);

// The record's quantity cell as typed, less leading and trailing spaces; empty when the column or
// its value is missing.
std::string QuantityText(const PieceColumns& columns, const std::vector<std::string>& record);

// How many pieces of the record the order asks for: 1 when the column or its value is missing.
// Throws RecordShapeError unless it is a whole number from 1 to kMaxQuantity.
int ReadQuantity(const PieceColumns& columns, const std::vector<std::string>& record);

}  // namespace batch
