// The decimal mark of the precise half's number text.
#include "decimal_mark.h"

#include "number_text.h"

namespace precise {
namespace {

char g_decimal_mark = '.';

}  // namespace

char DecimalMark() { return g_decimal_mark; }

void SetDecimalMark(char mark) { g_decimal_mark = mark; }

// The initialiser saves the old mark before the body replaces it, so nested scopes unwind in
// order.
DecimalMarkScope::DecimalMarkScope(char mark) : saved_(g_decimal_mark) { g_decimal_mark = mark; }

DecimalMarkScope::~DecimalMarkScope() { g_decimal_mark = saved_; }

long double ParseWithMark(const std::string& text) { return ParseReal(text, g_decimal_mark); }

std::string MessageFigure(double value) {
  // Three fixed decimals put a mark in the text, and it stops the zero trimming: 10.000 shrinks to
  // "10.", not "1".
  std::string text = FormatFixed(value, 15, 3, g_decimal_mark);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == g_decimal_mark) text.pop_back();
  return text;
}

}  // namespace precise
