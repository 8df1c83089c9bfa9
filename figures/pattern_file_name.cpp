// Export file names from the piece's dimensions.
#include "pattern_file_name.h"

#include "pattern_text.h"

std::string PatternFileStem(const precise::PieceInput& piece) {
  const auto number = [](double value) { return exports::FormatNumber(value, 3); };
  std::string stem;
  if (piece.lower == precise::EndKind::Rect && piece.upper == precise::EndKind::Round) {
    stem = number(piece.Dv) + "x" + number(piece.H) + "x" + number(piece.L1) + "x" +
           number(piece.L2) + "x" + number(piece.S);
  } else {
    // Other ends: each end by its kind (D and a diameter, or the sides), lower end first.
    const std::string lower = piece.lower == precise::EndKind::Rect
                                  ? number(piece.L1) + "x" + number(piece.L2)
                                  : "D" + number(piece.lower_D);
    const std::string upper = piece.upper == precise::EndKind::Rect
                                  ? number(piece.upper_L1) + "x" + number(piece.upper_L2)
                                  : "D" + number(piece.Dv);
    stem = lower + "_" + upper + "_H" + number(piece.H) + "_S" + number(piece.S);
  }
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    stem += "_X" + number(piece.offset_x) + "_Y" + number(piece.offset_y);
  }
  return stem;
}
