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

// The classic form's sides are the smaller one (L1) and the larger (L2); this window's run along X
// and Y, either may be the larger. A refusal about a side says which one it means here.
std::string InThisWindowsTerms(const InputRejection& rejection, const EditTexts& texts) {
  if (rejection.focus == EditBox::L1) {
    return " (в классическом расчете L1 — меньшая сторона; здесь L1 = " + texts.L1 +
           " — сторона вдоль X)";
  }
  if (rejection.focus == EditBox::L2) {
    return " (в классическом расчете L2 — большая сторона; здесь L2 = " + texts.L2 +
           " — сторона вдоль Y)";
  }
  return {};
}

}  // namespace

std::optional<ClassicComparison> CompareWithClassic(const EditTexts& texts, char decimal_separator,
                                                    const precise::FlatPattern& pattern) {
  const precise::PieceInput& piece = pattern.input();
  // The classic layout joins a rectangle below to a circle above, centred.
  if (piece.lower != precise::EndKind::Rect || piece.upper != precise::EndKind::Round) {
    return std::nullopt;
  }
  if (piece.offset_x != 0 || piece.offset_y != 0) return std::nullopt;
  // The classic mode takes sizes only by its own rules.
  if (piece.rect_reference != precise::DimensionReference::Classic ||
      piece.round_reference != precise::DimensionReference::Classic) {
    return std::nullopt;
  }

  ClassicComparison comparison;
  const ClassicOutcome outcome = CalculateClassicLayout(texts, decimal_separator);
  if (const auto* rejection = std::get_if<InputRejection>(&outcome)) {
    comparison.rejection = OneLine(rejection->message) + InThisWindowsTerms(*rejection, texts);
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
