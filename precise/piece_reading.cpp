// Reading a piece's fields and checking its rules, through the rows of the field table.
#include "piece_reading.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

#include "piece_fields.h"
#include "seam_lines.h"

namespace precise {
namespace {

std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

}  // namespace
namespace {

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

std::string FieldTextOf(const PieceInput& piece, PieceField field) {
  const PieceFieldRow& row = FieldRow(field);
  const FieldValue value = row.value(piece);
  if (row.empty_hint != nullptr && value == row.value(PieceInput{})) return "";
  return std::visit(
      [field](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<T, int>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, double>) {
          return Shortest(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          std::string text;
          for (const double part : v) {
            if (!text.empty()) text += field == PieceField::Sheet ? "x" : "/";
            text += Shortest(part);
          }
          return text;
        } else {
          return JoinSeamList(v);
        }
      },
      value);
}

LenientReading ReadPieceLeniently(const PieceInput& start, const std::vector<FieldText>& texts,
                                  char decimal_mark) {
  LenientReading reading{start, {}};
  for (const FieldText& typed : texts) {
    // A field of an end the piece does not have keeps whatever it holds, unread.
    if (!FieldApplies(reading.piece, typed.field)) continue;
    PieceInput read = reading.piece;
    try {
      ReadPieceFieldAnyMark(read, typed.field, typed.text, decimal_mark);
    } catch (const PieceInputError& fault) {
      reading.faults.push_back(fault);
      continue;
    }
    reading.piece = read;
  }
  return reading;
}

}  // namespace precise
