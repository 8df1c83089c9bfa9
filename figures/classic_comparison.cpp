// The classic layout of the same piece, beside the precise one.
#include "classic_comparison.h"

#include "classic_development.h"
#include "construction.h"
#include "float_fault.h"
#include "number_text.h"
#include "result_view.h"

namespace {

// The classic messages break lines with a carriage return; here they are one line of the window.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

std::optional<ClassicComparison> CompareWithClassic(const EditTexts& texts,
                                                    const precise::FlatPattern& pattern) {
  const precise::PieceInput& piece = pattern.input();
  if (piece.offset_x != 0 || piece.offset_y != 0) return std::nullopt;
  // The classic mode takes sizes only by its own rules.
  if (piece.rect_reference != precise::DimensionReference::Classic ||
      piece.round_reference != precise::DimensionReference::Classic) {
    return std::nullopt;
  }

  ClassicComparison comparison;
  ClassicDevelopment record;
  ResultView nothing_shown;
  try {
    if (const std::optional<InputRejection> rejection = ReadInputs(record, texts)) {
      comparison.rejection = OneLine(rejection->message);
      return comparison;
    }
    ConstructDevelopment(record, nothing_shown);
  } catch (const ConversionError& error) {
    comparison.rejection = error.what();
    return comparison;
  } catch (const FloatingPointFault& fault) {
    comparison.rejection = fault.what();
    return comparison;
  }
  comparison.classic_width = record.B1;
  comparison.classic_height = record.B2;
  comparison.width_difference = record.B1 - pattern.width();
  comparison.height_difference = record.B2 - pattern.height();
  return comparison;
}
