// Reading and checking the piece's dimensions.
#include "piece.h"

#include <cmath>
#include <cstdlib>

#include "number_text.h"

namespace precise {
namespace {

// The program's figures are typed with the current decimal separator; the message shows it too.
std::string Limit(double value) {
  std::string text = FormatFixed(value, 15, 3);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == DecimalSeparator()) text.pop_back();
  return text;
}

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

// A limit that is a multiple of S is accepted as shown, though its product rounds a hair above
// the value typed: 2.2·0.1 is 0.22000000000000003 in binary.
bool AtLeast(double value, double limit) { return value >= limit - 1e-12 * std::abs(limit); }

void Require(bool holds, PieceField field, const std::string& rule) {
  if (!holds) throw PieceInputError(field, std::string(PieceFieldName(field)) + ": " + rule);
}

}  // namespace

const char* PieceFieldName(PieceField field) {
  switch (field) {
    case PieceField::S:
      return "S";
    case PieceField::H:
      return "H";
    case PieceField::Dv:
      return "Dv";
    case PieceField::L1:
      return "L1";
    case PieceField::L2:
      return "L2";
    case PieceField::OffsetX:
      return "offset_x";
    case PieceField::OffsetY:
      return "offset_y";
    case PieceField::Divisions:
      return "divisions";
    case PieceField::Bends:
      return "bends";
  }
  return "?";
}

PieceInputError::PieceInputError(PieceField field, const std::string& message)
    : std::runtime_error(message), field_(field) {}

double ParsePieceLength(PieceField field, const std::string& text) {
  long double value = 0;
  try {
    value = ParseReal(text);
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

void ReadPieceField(PieceInput& piece, PieceField field, const std::string& text) {
  const auto count = [&] {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return ParsePieceCount(field, first == std::string::npos ? std::string()
                                                             : text.substr(first, last - first + 1));
  };
  switch (field) {
    case PieceField::S:
      piece.S = ParsePieceLength(field, text);
      break;
    case PieceField::H:
      piece.H = ParsePieceLength(field, text);
      break;
    case PieceField::Dv:
      piece.Dv = ParsePieceLength(field, text);
      break;
    case PieceField::L1:
      piece.L1 = ParsePieceLength(field, text);
      break;
    case PieceField::L2:
      piece.L2 = ParsePieceLength(field, text);
      break;
    case PieceField::OffsetX:
      piece.offset_x = ParsePieceLength(field, text);
      break;
    case PieceField::OffsetY:
      piece.offset_y = ParsePieceLength(field, text);
      break;
    case PieceField::Divisions:
      piece.divisions = count();
      break;
    case PieceField::Bends:
      piece.bends = count();
      break;
  }
}

void ValidatePiece(const PieceInput& p) {
  for (const auto& [field, value] :
       {std::pair{PieceField::S, p.S}, {PieceField::H, p.H}, {PieceField::Dv, p.Dv},
        {PieceField::L1, p.L1}, {PieceField::L2, p.L2}, {PieceField::OffsetX, p.offset_x},
        {PieceField::OffsetY, p.offset_y}}) {
    Require(std::isfinite(value), field, "значение должно быть конечным числом");
  }
  Require(p.S >= 0.1, PieceField::S, "толщина материала должна быть не менее 0.1 мм");
  Require(AtLeast(p.H, 2 * p.S), PieceField::H,
          "высота перехода должна быть не менее 2·S = " + Limit(2 * p.S) + " мм");
  Require(AtLeast(p.Dv, 2.2 * p.S), PieceField::Dv,
          "диаметр круглого сечения должен быть не менее 2.2·S = " + Limit(2.2 * p.S) + " мм");
  Require(AtLeast(p.L1, 10 * p.S), PieceField::L1,
          "сторона прямоугольного сечения должна быть не менее 10·S = " + Limit(10 * p.S) + " мм");
  Require(AtLeast(p.L2, 10 * p.S), PieceField::L2,
          "сторона прямоугольного сечения должна быть не менее 10·S = " + Limit(10 * p.S) + " мм");
  Require(p.bends >= 1 && p.bends <= kMaxBends, PieceField::Bends,
          "линий гиба на четверть должно быть от 1 до " + std::to_string(kMaxBends));
  Require(p.divisions == 0 || (p.divisions >= 1 && p.divisions <= kMaxDivisions),
          PieceField::Divisions,
          "делений на четверть должно быть от 1 до " + std::to_string(kMaxDivisions));
  Require(p.divisions % p.bends == 0, PieceField::Divisions,
          "число делений должно быть кратно числу линий гиба (" + std::to_string(p.bends) + ")");
}

}  // namespace precise
