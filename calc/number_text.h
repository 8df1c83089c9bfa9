// Number text: reading the dimensions typed by the user and writing figures in fixed-point form.
//
// Both operations take the decimal separator as an argument and never use the C library's locale
// (the window toolkit sets that locale from the environment, which may ask for a comma).
//
// Accepted text (ParseReal), where SEP is the decimal separator:
//
//   text     = spaces [sign] mantissa [exponent] spaces
//   spaces   = { " " }                      ; character 32 only, a tab is not a space
//   sign     = "+" | "-"
//   mantissa = digits [SEP digits]          ; at least one digit or the separator: "." "5." ".5"
//   digits   = { "0".."9" }
//   exponent = ("E" | "e") [sign] { digit } ; digits are taken while the exponent read so far is
//                                           ; below 500; no digit means exponent 0 ("1e" is 1)
//
// The value is the mantissa's digits read as one decimal integer, scaled by ten to the power
// (exponent - number of fraction digits), rounded correctly to extended precision. A value beyond
// the extended range makes the text invalid.
#pragma once

#include <stdexcept>
#include <string>

#include "extended.h"

// The conversion error: "'<text>' is not a valid floating point value".
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& text);
};

// Text (used as given, not trimmed) to an extended value; throws ConversionError.
long double ParseReal(const std::string& text, char decimal_separator);

// Fixed-point text of value with at most `precision` significant digits (taken within 2..18) and
// exactly `decimals` digits after the separator (at most 18). Never fails.
std::string FormatFixed(long double value, int precision, int decimals, char decimal_separator);

// The three formats of the classic figures.
inline std::string Fixed9_2(long double value, char decimal_separator = '.') {
  return FormatFixed(value, 9, 2, decimal_separator);
}
inline std::string Fixed9_3(long double value, char decimal_separator = '.') {
  return FormatFixed(value, 9, 3, decimal_separator);
}
inline std::string Fixed10_4(long double value, char decimal_separator = '.') {
  return FormatFixed(value, 10, 4, decimal_separator);
}
