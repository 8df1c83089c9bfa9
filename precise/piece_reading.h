// Reading a piece's fields from their texts and checking its rules, through the rows of the field
// table.
#pragma once

#include <string>
#include <vector>

#include "piece.h"

namespace precise {

// Reads one field's text into the piece: a length by ParsePieceLength, a count by
// ParsePieceCount with spaces around it ignored, as the number text ignores them around a length.
void ReadPieceField(PieceInput& piece, PieceField field, const std::string& text,
                    char decimal_mark);

// The same, taking a point or a comma as the decimal mark whatever decimal_mark is, as kvel-razv
// general and the precise window do ("0,5" and "0.5" alike). A message quotes the text as given.
void ReadPieceFieldAnyMark(PieceInput& piece, PieceField field, const std::string& text,
                           char decimal_mark);

// Checks every length is finite, then each field's rule in the order of the field table (S 0.1 to
// 100, H >= 2·S, Dv >= 2.2·S, L1 and L2 >= 10·S under the classic rules, otherwise a size between
// the inner surfaces above zero; those and the offsets at most 50000; the corner radius from 0 to
// half the shorter side, F not negative, each tilt under 60° and the line where the ends' planes
// meet clear of both ends; divisions 0 (automatic) or 1..4096 and a multiple of bends, bends
// 1..64; the allowances from 0 to 1000, the sheet's sides above 0 and at most 50000). Throws
// PieceInputError for the first broken rule, its figures with the decimal mark given.
void ValidatePiece(const PieceInput& piece, char decimal_mark);

// Every broken rule at once, one for each field that breaks its own, in the order of the field
// table (the first is what ValidatePiece throws); a length that is not finite stops the rules.
std::vector<PieceInputError> PieceProblems(const PieceInput& piece, char decimal_mark);

// The text a window shows for a field of the piece, which ReadPieceField reads back as the same
// value: each number the shortest text of its double, with the full stop; "a/b" for the seam
// allowance, "WxH" for the sheet, the seams joined by commas; "" for a field whose empty text
// means its default when it holds the default (divisions 0, no sheet, no largest bend angle).
std::string FieldTextOf(const PieceInput& piece, PieceField field);

// One field's text, as a window or a command holds it.
struct FieldText {
  PieceField field;
  std::string text;
};

// The piece read leniently over `start`, as a window reads its fields while the user types: each
// text that reads (either decimal mark taken, as ReadPieceFieldAnyMark) replaces the start's value
// of its field, in the order given, and each one that does not leaves it and adds its fault. A
// field of an end the piece (as read so far) does not have is not read.
struct LenientReading {
  PieceInput piece;
  std::vector<PieceInputError> faults;  // in the order of the texts
};
LenientReading ReadPieceLeniently(const PieceInput& start, const std::vector<FieldText>& texts,
                                  char decimal_mark);

}  // namespace precise
