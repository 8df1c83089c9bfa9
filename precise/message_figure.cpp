// A figure in a message about a piece.
#include "message_figure.h"

#include <algorithm>
#include <cmath>

#include "number_text.h"

namespace precise {

std::string MessageFigure(double value, char decimal_mark) {
  // A figure below a thousandth keeps three significant digits: a limit of 0.0001 read as "0"
  // would say something else than what holds.
  int decimals = 3;
  if (value != 0 && std::abs(value) < 1e-3) {
    decimals = std::min(18, 2 - static_cast<int>(std::floor(std::log10(std::abs(value)))));
  }
  std::string text = FormatFixed(value, 15, decimals, decimal_mark);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == decimal_mark) text.pop_back();
  return text;
}

}  // namespace precise
