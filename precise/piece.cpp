// Reading and checking the piece's dimensions, through the rows of the field table.
#include "piece.h"

#include <cmath>
#include <cstdlib>

#include "number_text.h"
#include "piece_fields.h"

namespace precise {
namespace {

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

void Require(bool holds, PieceField field, const std::string& rule) {
  if (!holds) throw PieceInputError(field, rule);
}

bool AllFinite(const FieldValue& value) {
  if (const double* length = std::get_if<double>(&value)) return std::isfinite(*length);
  if (const auto* lengths = std::get_if<std::vector<double>>(&value)) {
    for (const double length : *lengths) {
      if (!std::isfinite(length)) return false;
    }
  }
  return true;
}

}  // namespace

const char* PieceFieldName(PieceField field) { return FieldRow(field).name; }

PieceInputError::PieceInputError(PieceField field, const std::string& reason)
    : std::runtime_error(std::string(PieceFieldName(field)) + ": " + reason),
      field_(field),
      reason_(reason) {}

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

void ReadPieceField(PieceInput& piece, PieceField field, const std::string& text,
                    char decimal_mark) {
  FieldRow(field).read(piece, text, decimal_mark);
}

void ReadPieceFieldAnyMark(PieceInput& piece, PieceField field, const std::string& text,
                           char decimal_mark) {
  // Only lengths take either mark; a list of names keeps its commas ("x+,y+").
  if (*FieldRow(field).unit == '\0') return ReadPieceField(piece, field, text, decimal_mark);
  std::string either = text;
  for (char& c : either) {
    if (c == '.' || c == ',') c = decimal_mark;
  }
  try {
    ReadPieceField(piece, field, either, decimal_mark);
  } catch (const PieceInputError&) {
    // Read as given, so that the message quotes what was typed. A text with another mark than the
    // separator fails either way: with only the separator's marks it is the same text.
    ReadPieceField(piece, field, text, decimal_mark);
    throw;
  }
}

std::vector<PieceInputError> PieceProblems(const PieceInput& piece, char decimal_mark) {
  std::vector<PieceInputError> problems;
  // A field of an end the piece does not have keeps whatever it holds, unread.
  for (const PieceFieldRow& row : PieceFieldTable()) {
    if (!FieldApplies(piece, row.field)) continue;
    if (!AllFinite(row.value(piece))) {
      problems.emplace_back(row.field, "значение должно быть конечным числом");
    }
  }
  // The rules compare lengths with each other: only finite ones.
  if (!problems.empty()) return problems;
  for (const PieceFieldRow& row : PieceFieldTable()) {
    if (!FieldApplies(piece, row.field)) continue;
    std::string broken = row.rule(piece, decimal_mark);
    if (!broken.empty()) problems.emplace_back(row.field, broken);
  }
  return problems;
}

void ValidatePiece(const PieceInput& piece, char decimal_mark) {
  const std::vector<PieceInputError> problems = PieceProblems(piece, decimal_mark);
  if (!problems.empty()) throw problems.front();
}

}  // namespace precise
