// Export file names from the piece's dimensions.
#include "pattern_file_name.h"

#include <algorithm>

#include "pattern_text.h"
#include "piece_fields.h"

namespace {

using precise::PieceField;

std::string Number(double value) { return exports::FormatNumber(value, 3); }

// The sizes beyond the classic five and the offsets, each joining the name behind its mark when
// the piece has it: a corner radius, the oval's straights or a tilt when it is not zero, the main
// sizes of an end of another kind whenever that end is there.
struct SizeMark {
  PieceField field;
  const char* mark;
  double precise::PieceInput::*value;
  bool zero_is_none;
};
const SizeMark kSizeMarks[] = {
    {PieceField::CornerRadius, "R", &precise::PieceInput::corner_radius, true},
    {PieceField::Flat, "F", &precise::PieceInput::flat, true},
    {PieceField::TiltX, "AX", &precise::PieceInput::tilt_x, true},
    {PieceField::TiltY, "AY", &precise::PieceInput::tilt_y, true},
    {PieceField::LowerD, "D", &precise::PieceInput::lower_D, false},
    {PieceField::LowerFlat, "DF", &precise::PieceInput::lower_flat, true},
    {PieceField::UpperL1, "U", &precise::PieceInput::upper_L1, false},
    {PieceField::UpperL2, "V", &precise::PieceInput::upper_L2, false},
    {PieceField::UpperCornerRadius, "UR", &precise::PieceInput::upper_corner_radius, true},
};

bool Named(const precise::PieceInput& piece, const SizeMark& size) {
  return precise::FieldApplies(piece, size.field) && (piece.*size.value != 0 || !size.zero_is_none);
}

// "x+,y+,x-,y-"; a fan's boundary "x+y+/y+" is written "x+y+.y+", since no file name holds '/'.
std::string SeamsMark(const std::vector<std::string>& seams) {
  std::string mark;
  for (const std::string& seam : seams) {
    std::string name = seam;
    std::replace(name.begin(), name.end(), '/', '.');
    mark += (mark.empty() ? "" : ",") + name;
  }
  return mark;
}

}  // namespace

std::string PatternFileStem(const precise::PieceInput& piece) {
  std::string stem = Number(piece.Dv) + "x" + Number(piece.H) + "x" + Number(piece.L1) + "x" +
                     Number(piece.L2) + "x" + Number(piece.S);
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    stem += "_X" + Number(piece.offset_x) + "_Y" + Number(piece.offset_y);
  }
  const precise::PieceInput usual;
  if (piece.lower != usual.lower) stem += "_lower-" + std::string(EndKindName(piece.lower));
  if (piece.upper != usual.upper) stem += "_upper-" + std::string(EndKindName(piece.upper));
  for (const SizeMark& size : kSizeMarks) {
    if (Named(piece, size)) stem += "_" + std::string(size.mark) + Number(piece.*size.value);
  }
  if (piece.seams != usual.seams) stem += "_S" + SeamsMark(piece.seams);
  const auto& [a, b] = piece.seam_allowance;
  if (a != 0 || b != 0 || piece.rect_allowance != 0 || piece.round_allowance != 0) {
    stem += "_A" + Number(a) + "-" + Number(b) + "-" + Number(piece.rect_allowance) + "-" +
            Number(piece.round_allowance);
  }
  return stem;
}
