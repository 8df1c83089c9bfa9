// Export file names from the piece's dimensions.
#include "pattern_file_name.h"

#include <algorithm>

#include "pattern_text.h"
#include "piece_fields.h"

namespace {

using precise::PieceField;

std::string Number(double value) { return FormatNumber(value, 3); }

// The sizes beyond those the name starts with, each joining it behind its mark when the piece has
// it (not zero): a corner radius, the oval's straights, a tilt.
struct SizeMark {
  PieceField field;
  const char* mark;
  double precise::PieceInput::*value;
};
const SizeMark kSizeMarks[] = {
    {PieceField::CornerRadius, "R", &precise::PieceInput::corner_radius},
    {PieceField::UpperCornerRadius, "UR", &precise::PieceInput::upper_corner_radius},
    {PieceField::Flat, "F", &precise::PieceInput::flat},
    {PieceField::LowerFlat, "DF", &precise::PieceInput::lower_flat},
    {PieceField::TiltX, "AX", &precise::PieceInput::tilt_x},
    {PieceField::TiltY, "AY", &precise::PieceInput::tilt_y},
};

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
  std::string stem;
  if (piece.lower == precise::EndKind::Rect && piece.upper == precise::EndKind::Round) {
    stem = Number(piece.Dv) + "x" + Number(piece.H) + "x" + Number(piece.L1) + "x" +
           Number(piece.L2) + "x" + Number(piece.S);
  } else {
    // Other ends: each end by its kind (D and a diameter, or the sides), lower end first.
    const std::string lower = piece.lower == precise::EndKind::Rect
                                  ? Number(piece.L1) + "x" + Number(piece.L2)
                                  : "D" + Number(piece.lower_D);
    const std::string upper = piece.upper == precise::EndKind::Rect
                                  ? Number(piece.upper_L1) + "x" + Number(piece.upper_L2)
                                  : "D" + Number(piece.Dv);
    stem = lower + "_" + upper + "_H" + Number(piece.H) + "_S" + Number(piece.S);
  }
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    stem += "_X" + Number(piece.offset_x) + "_Y" + Number(piece.offset_y);
  }
  for (const SizeMark& size : kSizeMarks) {
    if (precise::FieldApplies(piece, size.field) && piece.*size.value != 0) {
      stem += "_" + std::string(size.mark) + Number(piece.*size.value);
    }
  }
  // Sizes taken another way than by the classic rules make another piece of the same numbers:
  // "_Linside" for the rectangles' sides, "_Doutside" for the round ends' diameters.
  const auto has_end = [&piece](precise::EndKind kind) {
    return piece.lower == kind || piece.upper == kind;
  };
  if (has_end(precise::EndKind::Rect) &&
      piece.rect_reference != precise::DimensionReference::Classic) {
    stem += std::string("_L") + precise::ReferenceNameOf(piece.rect_reference);
  }
  if (has_end(precise::EndKind::Round) &&
      piece.round_reference != precise::DimensionReference::Classic) {
    stem += std::string("_D") + precise::ReferenceNameOf(piece.round_reference);
  }
  if (piece.seams != precise::PieceInput{}.seams) stem += "_S" + SeamsMark(piece.seams);
  const auto& [a, b] = piece.seam_allowance;
  if (a != 0 || b != 0 || piece.rect_allowance != 0 || piece.round_allowance != 0) {
    stem += "_A" + Number(a) + "-" + Number(b) + "-" + Number(piece.rect_allowance) + "-" +
            Number(piece.round_allowance);
  }
  // The choices that change the pattern's bend lines and points, or what is checked of it.
  const precise::PieceInput initial;
  if (piece.divisions != initial.divisions) stem += "_N" + std::to_string(piece.divisions);
  if (piece.max_bend_angle) {
    stem += "_MB" + Number(*piece.max_bend_angle);
  } else if (piece.bends != initial.bends) {
    stem += "_B" + std::to_string(piece.bends);
  }
  if (piece.sheet) stem += "_SH" + Number((*piece.sheet)[0]) + "x" + Number((*piece.sheet)[1]);
  // Another material is another order line: the same pattern, other masses and other stock.
  if (piece.material != initial.material) {
    stem += std::string("_") + precise::MaterialName(piece.material);
  }
  return stem;
}
