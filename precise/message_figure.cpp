// A figure in a message about a piece.
#include "message_figure.h"

#include "number_text.h"

namespace precise {

std::string MessageFigure(double value, char decimal_mark) {
  std::string text = FormatFixed(value, 15, 3, decimal_mark);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == decimal_mark) text.pop_back();
  return text;
}

}  // namespace precise
