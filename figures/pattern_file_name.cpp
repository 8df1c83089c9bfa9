// Export file names from the piece's dimensions.
#include "pattern_file_name.h"

#include "pattern_text.h"

// Joins the five sizes with "x" and adds both offsets as soon as either is non-zero, so offsets of
// 50 and 0 end in "_X50_Y0".
std::string PatternFileStem(const precise::PieceInput& piece) {
  const auto number = [](double value) { return exports::FormatNumber(value, 3); };
  std::string stem = number(piece.Dv) + "x" + number(piece.H) + "x" + number(piece.L1) + "x" +
                     number(piece.L2) + "x" + number(piece.S);
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    stem += "_X" + number(piece.offset_x) + "_Y" + number(piece.offset_y);
  }
  return stem;
}
