// The figures of a developed piece for its line of the results sheet.
#include "row_result.h"

namespace batch {

// Sizes and pattern masses are copied from the pattern, while the cut and blank figures are summed
// over its parts. The fitting fields keep their defaults, an empty kind and one piece, by which
// ResultsSheet knows a transition.
PieceFigures FiguresOf(const precise::FlatPattern& pattern) {
  PieceFigures figures;
  figures.width = pattern.width();
  figures.height = pattern.height();
  figures.area = pattern.area();
  figures.round_edge_length = pattern.round_edge_length();
  figures.lower = pattern.input().lower;
  figures.upper = pattern.input().upper;
  figures.lower_edge_length = pattern.rect_edge_length();
  // The rectangular blank the pattern is cut from is its bounding box.
  figures.blank_width = pattern.width();
  figures.blank_height = pattern.height();
  figures.masses = pattern.masses();
  figures.divisions = pattern.divisions();
  figures.folds_over = pattern.folds_over();
  figures.parts = static_cast<int>(pattern.parts().size());
  for (const precise::PatternPart& part : pattern.parts()) {
    figures.cut_area += part.cut_area;
    figures.blank_masses.steel += part.blank_masses.steel;
    figures.blank_masses.aluminium += part.blank_masses.aluminium;
    figures.blank_masses.copper += part.blank_masses.copper;
  }
  // Needs the finished sum of the loop above, since the masses come from the total cut area and
  // the thickness S.
  figures.cut_masses = precise::MassesOf(figures.cut_area, pattern.input().S);
  figures.fits_sheet = pattern.fits_sheet();
  figures.thickness = pattern.input().S;
  figures.material = pattern.input().material;
  return figures;
}

PieceFigures FiguresOf(const precise::Fitting& fitting) {
  PieceFigures figures;
  figures.fitting = fitting.kind;
  // Both default to 1 for a transition, so without the reset each sum below would be one too high.
  figures.pieces = 0;
  figures.parts = 0;
  figures.thickness = fitting.input.S;
  figures.material = fitting.input.material;
  // With lower left at Rect this keeps OtherKinds() false, so a fitting alone never adds the end
  // columns to the sheet.
  figures.upper = precise::EndKind::Round;
  for (const precise::FittingPiece& piece : fitting.pieces) {
    figures.pieces += piece.count;
    figures.area += piece.count * piece.pattern.area();
    for (const precise::PatternPart& part : piece.pattern.parts()) {
      // Runs once per part: a piece of count 2 with 3 parts adds 6 here but only 2 to pieces.
      figures.parts += piece.count;
      figures.cut_area += piece.count * part.cut_area;
      figures.blank_masses.steel += piece.count * part.blank_masses.steel;
      figures.blank_masses.aluminium += piece.count * part.blank_masses.aluminium;
      figures.blank_masses.copper += piece.count * part.blank_masses.copper;
    }
  }
  figures.masses = precise::MassesOf(figures.area, fitting.input.S);
  figures.cut_masses = precise::MassesOf(figures.cut_area, fitting.input.S);
  return figures;
}

}  // namespace batch
