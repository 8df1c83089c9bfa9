// Reading a field's number or count.
#include "piece.h"

#include <cmath>
#include <cstdlib>

#include "number_text.h"

namespace precise {
namespace {

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

void Require(bool holds, PieceField field, const std::string& rule) {
  if (!holds) throw PieceInputError(field, rule);
}

}  // namespace

bool BendsAreTheCornerEdges(const PieceInput& piece) {
  return piece.lower == EndKind::Rect && piece.upper == EndKind::Rect && piece.corner_radius == 0 &&
         piece.upper_corner_radius == 0;
}

double ParsePieceLength(PieceField field, const std::string& text, char decimal_mark) {
  long double value = 0;
  try {
    value = ParseReal(text, decimal_mark);
  } catch (const ConversionError&) {
    Require(false, field, Quoted(text) + " не является числом");
  }
  // A value beyond the range of a double has no place in a drawing.
  const double stored = static_cast<double>(value);
  Require(std::isfinite(stored), field, Quoted(text) + " вне допустимого диапазона чисел");
  return stored;
}

int ParsePieceCount(PieceField field, const std::string& text) {
  // A count is a plain whole number: digits only, no sign, separator or exponent.
  bool digitsOnly = !text.empty() && text.size() <= 9;
  for (const char c : text) digitsOnly = digitsOnly && c >= '0' && c <= '9';
  Require(digitsOnly, field, Quoted(text) + " не является целым числом");
  return std::atoi(text.c_str());
}

}  // namespace precise
