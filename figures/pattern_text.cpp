// Number and caption texts of the exports.
#include "pattern_text.h"

#include <cassert>
#include <charconv>
#include <cmath>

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
  const bool ascii = script == CaptionScript::Ascii;
  const bool usual =
      piece.lower == precise::EndKind::Rect && piece.upper == precise::EndKind::Round;
  std::string caption = "S " + FormatNumber(piece.S, 3) + "  H " + FormatNumber(piece.H, 3);
  if (usual) {
    caption += "  Dv " + FormatNumber(piece.Dv, 3) + "  L1 " + FormatNumber(piece.L1, 3) + "  L2 " +
               FormatNumber(piece.L2, 3);
  } else {
    // Each end by its kind, the lower first, with its own corner radius or flat.
    const auto rect = [ascii](double l1, double l2, double r) {
      return (ascii ? "rect " : "прямоугольник ") + FormatNumber(l1, 3) + "x" +
             FormatNumber(l2, 3) + (r != 0 ? " r " + FormatNumber(r, 3) : std::string());
    };
    const auto round = [](double d, double f) {
      return "D " + FormatNumber(d, 3) + (f != 0 ? " F " + FormatNumber(f, 3) : std::string());
    };
    caption +=
        (ascii ? "  lower " : "  низ ") + (piece.lower == precise::EndKind::Rect
                                               ? rect(piece.L1, piece.L2, piece.corner_radius)
                                               : round(piece.lower_D, piece.lower_flat));
    caption += (ascii ? "  upper " : "  верх ") +
               (piece.upper == precise::EndKind::Rect
                    ? rect(piece.upper_L1, piece.upper_L2, piece.upper_corner_radius)
                    : round(piece.Dv, piece.flat));
  }
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    caption += "  X " + FormatNumber(piece.offset_x, 3) + "  Y " + FormatNumber(piece.offset_y, 3);
  }
  // The general surface's sizes, said only when they are used.
  if (usual && piece.corner_radius != 0) caption += "  r " + FormatNumber(piece.corner_radius, 3);
  if (usual && piece.flat != 0) caption += "  F " + FormatNumber(piece.flat, 3);
  if (piece.tilt_x != 0 || piece.tilt_y != 0) {
    const std::string degree = ascii ? " deg" : "°";
    caption += (ascii ? "  tilt " : "  наклон ") + FormatNumber(piece.tilt_x, 3) + degree + "/" +
               FormatNumber(piece.tilt_y, 3) + degree;
  }
  // A template must say how its sizes were taken; the classic rules are the default and unsaid.
  // Only the references of the ends the piece has: a piece between round ends has no L.
  const auto has_end = [&piece](precise::EndKind kind) {
    return piece.lower == kind || piece.upper == kind;
  };
  const bool rect = has_end(precise::EndKind::Rect);
  const bool round = has_end(precise::EndKind::Round);
  const auto classic = precise::DimensionReference::Classic;
  if ((rect && piece.rect_reference != classic) || (round && piece.round_reference != classic)) {
    if (rect) caption += std::string("  L ") + precise::ReferenceNameOf(piece.rect_reference);
    if (round) {
      caption +=
          std::string(usual ? "  Dv " : "  D ") + precise::ReferenceNameOf(piece.round_reference);
    }
  }
  return caption;
}
