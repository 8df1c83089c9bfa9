// Number and caption texts of the exports.
#include "pattern_text.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace exports {

std::string FormatNumber(double value, int max_decimals) {
  assert(std::isfinite(value) && max_decimals >= 0);
  char buffer[64];
  // std::to_chars ignores the locale, unlike printf and streams.
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, max_decimals);
  assert(error == std::errc());
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string PieceCaption(const precise::PieceInput& piece, CaptionScript script) {
  std::string caption = "S " + FormatNumber(piece.S, 3) + "  H " + FormatNumber(piece.H, 3) +
                        "  Dv " + FormatNumber(piece.Dv, 3) + "  L1 " + FormatNumber(piece.L1, 3) +
                        "  L2 " + FormatNumber(piece.L2, 3);
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    caption += "  X " + FormatNumber(piece.offset_x, 3) + "  Y " + FormatNumber(piece.offset_y, 3);
  }
  // The general surface's sizes, said only when they are used.
  if (piece.corner_radius != 0) caption += "  r " + FormatNumber(piece.corner_radius, 3);
  if (piece.flat != 0) caption += "  F " + FormatNumber(piece.flat, 3);
  if (piece.tilt_x != 0 || piece.tilt_y != 0) {
    const bool ascii = script == CaptionScript::Ascii;
    const std::string degree = ascii ? " deg" : "°";
    caption += (ascii ? "  tilt " : "  наклон ") + FormatNumber(piece.tilt_x, 3) + degree + "/" +
               FormatNumber(piece.tilt_y, 3) + degree;
  }
  // A template must say how its sizes were taken; the classic rules are the default and unsaid.
  if (piece.rect_reference != precise::DimensionReference::Classic ||
      piece.round_reference != precise::DimensionReference::Classic) {
    caption += std::string("  L ") + precise::ReferenceNameOf(piece.rect_reference) + "  Dv " +
               precise::ReferenceNameOf(piece.round_reference);
  }
  return caption;
}

}  // namespace exports
