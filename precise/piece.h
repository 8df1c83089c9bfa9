// The piece of the precise engine: its dimensions as typed, and the rules they must keep.
#pragma once

#include <stdexcept>
#include <string>

#include "dimension_reference.h"

namespace precise {

// Millimetres. S, Dv, L1 and L2 are measured as each end's reference says (by default as in the
// classic mode, Dv over the outside of the sheet); the engine develops them on the neutral layer.
struct PieceInput {
  double S = 0.5;
  double H = 300;
  double Dv = 500;
  double L1 = 160;      // along x; either side may be the larger
  double L2 = 200;      // along y
  double offset_x = 0;  // the round section's centre from the rectangle's, along L1
  double offset_y = 0;  // and along L2
  int divisions = 0;    // per quarter of the circle; 0: chosen for the precision target
  int bends = 4;        // bend lines per quarter
  DimensionReference rect_reference = DimensionReference::Classic;   // how L1 and L2 are taken
  DimensionReference round_reference = DimensionReference::Classic;  // how Dv is taken
};

// A piece's fields; piece_fields.h holds each one's row (name, label, default, rule, unit).
enum class PieceField {
  S,
  H,
  Dv,
  L1,
  L2,
  OffsetX,
  OffsetY,
  Divisions,
  Bends,
  RectReference,
  RoundReference,
};

// The field's name as the JSON and the batch file spell it ("S", "offset_x", ...).
const char* PieceFieldName(PieceField field);

// A value that is not a number or breaks a rule; what() is the Russian message for the user.
class PieceInputError : public std::runtime_error {
 public:
  PieceInputError(PieceField field, const std::string& message);
  PieceField field() const { return field_; }

 private:
  PieceField field_;
};

// Limits of the divisions and the bend lines per quarter.
inline constexpr int kMaxDivisions = 4096;
inline constexpr int kMaxBends = 64;

// Reads one field's text in the program's number text (the current decimal separator). A length
// must be a finite number; a count a whole number. Throws PieceInputError.
double ParsePieceLength(PieceField field, const std::string& text);
int ParsePieceCount(PieceField field, const std::string& text);

// Reads one field's text into the piece: a length by ParsePieceLength, a count by
// ParsePieceCount with spaces around it ignored, as the number text ignores them around a length.
void ReadPieceField(PieceInput& piece, PieceField field, const std::string& text);

// Checks every length is finite, then each field's rule in the order of the field table (S >= 0.1,
// H >= 2·S, Dv >= 2.2·S, L1 and L2 >= 10·S under the classic rules, otherwise a size between the
// inner surfaces above zero; divisions 0 (automatic) or 1..4096 and a multiple of bends, bends
// 1..64). Throws PieceInputError for the first broken rule.
void ValidatePiece(const PieceInput& piece);

}  // namespace precise
