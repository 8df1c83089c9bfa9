// The classic layout of the same piece, beside the precise one.
#include "classic_comparison.h"

#include <variant>

#include "classic_calculation.h"

namespace {

// The classic messages break lines with a carriage return; here they are one line of the window.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

std::optional<ClassicComparison> CompareWithClassic(const EditTexts& texts, char decimal_separator,
                                                    const precise::FlatPattern& pattern) {
  const precise::PieceInput& piece = pattern.input();
  if (piece.offset_x != 0 || piece.offset_y != 0) return std::nullopt;
  // The classic mode takes sizes only by its own rules.
  if (piece.rect_reference != precise::DimensionReference::Classic ||
      piece.round_reference != precise::DimensionReference::Classic) {
    return std::nullopt;
  }

  ClassicComparison comparison;
  const ClassicOutcome outcome = CalculateClassicLayout(texts, decimal_separator);
  if (const auto* rejection = std::get_if<InputRejection>(&outcome)) {
    comparison.rejection = OneLine(rejection->message);
    return comparison;
  }
  if (const auto* failure = std::get_if<ClassicFailure>(&outcome)) {
    comparison.rejection = failure->error;
    return comparison;
  }
  const ClassicDevelopment& record = std::get<ClassicResult>(outcome).development;
  comparison.classic_width = record.B1;
  comparison.classic_height = record.B2;
  comparison.width_difference = record.B1 - pattern.width();
  comparison.height_difference = record.B2 - pattern.height();
  return comparison;
}
