// Reading and writing number text, independent of the C library's locale.
#include "number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Exponent digits are taken only while the exponent read so far is below this.
constexpr long kExponentDigitLimit = 500;

// Significant digits of the decimal expansion that the formatter rounds from.
constexpr int kSignificantDigits = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtold_l with the "C" locale reads a plain decimal text whatever locale is in force, and rounds
// it correctly to extended precision, however many digits it has.
locale_t CLocale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  assert(c_locale != static_cast<locale_t>(nullptr));
  return c_locale;
}

// The value of the digit string `digits` scaled by ten to the power `scale`, or false when it lies
// beyond the extended range.
bool DecimalToExtended(const std::string& digits, long scale, long double& value) {
  const std::size_t first_non_zero = digits.find_first_not_of('0');
  if (first_non_zero == std::string::npos) {
    value = 0;
    return true;
  }
  const std::string plain = digits.substr(first_non_zero) + "e" + std::to_string(scale);
  errno = 0;
  char* end = nullptr;
  value = strtold_l(plain.c_str(), &end, CLocale());
  assert(end == plain.c_str() + plain.size());
  // ERANGE also reports underflow, which is accepted: only an infinite result is beyond range.
  return !std::isinf(value);
}

// The magnitude written as 0.d1d2...d18 x 10^exponent, the digits correctly rounded.
struct DecimalDigits {
  std::string digits;  // d1..d18, d1 non-zero
  int exponent = 0;
};

DecimalDigits SignificantDigits(long double magnitude) {
  // Scientific form d.ddddddddddddddddde+X holds exactly 18 significant digits.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  assert(result.ec == std::errc());
  const std::string text(buffer, result.ptr);
  const std::size_t e_pos = text.find('e');
  assert(e_pos != std::string::npos);
  DecimalDigits decimal;
  for (std::size_t i = 0; i < e_pos; ++i) {
    if (IsDigit(text[i])) decimal.digits += text[i];
  }
  decimal.exponent = std::stoi(text.substr(e_pos + 1)) + 1;
  assert(decimal.digits.size() == kSignificantDigits && decimal.digits[0] != '0');
  return decimal;
}

// Keeps the first `count` digits, rounding half away from zero on the digit after them. A carry
// out of the first digit leaves the single digit 1 and raises the exponent.
void RoundToDigits(DecimalDigits& decimal, int count) {
  const std::size_t kept = static_cast<std::size_t>(count);
  const bool round_up = kept < decimal.digits.size() && decimal.digits[kept] >= '5';
  decimal.digits.resize(std::min(kept, decimal.digits.size()));
  if (round_up) {
    std::size_t i = decimal.digits.size();
    while (i > 0 && decimal.digits[i - 1] == '9') {
      decimal.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      decimal.digits = "1";
      ++decimal.exponent;
    } else {
      ++decimal.digits[i - 1];
    }
  }
  const std::size_t last_non_zero = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last_non_zero == std::string::npos ? 0 : last_non_zero + 1);
}

std::string FixedForm(bool negative, const DecimalDigits& decimal, int decimals, char separator) {
  const std::string& digits = decimal.digits;
  const int exponent = decimal.exponent;
  std::string text = negative ? "-" : "";
  std::size_t next = 0;  // the next kept digit to write
  if (exponent <= 0) {
    text += '0';
  } else {
    for (int i = 0; i < exponent; ++i) text += next < digits.size() ? digits[next++] : '0';
  }
  if (decimals > 0) {
    text += separator;
    std::string fraction(exponent < 0 ? static_cast<std::size_t>(-exponent) : 0, '0');
    while (next < digits.size()) fraction += digits[next++];
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    text += fraction;
  }
  return text;
}

std::string ExponentForm(bool negative, const DecimalDigits& decimal, int decimals,
                         char separator) {
  std::string text = negative ? "-" : "";
  text += decimal.digits[0];
  if (decimal.digits.size() > 1) {
    text += separator;
    text += decimal.digits.substr(1);
  }
  text += 'E';
  const int shown = decimal.exponent - 1;
  std::string exponent_digits = std::to_string(shown < 0 ? -shown : shown);
  if (decimals <= 4 && exponent_digits.size() < static_cast<std::size_t>(decimals)) {
    exponent_digits.insert(0, static_cast<std::size_t>(decimals) - exponent_digits.size(), '0');
  }
  if (shown < 0) text += '-';
  return text + exponent_digits;
}

}  // namespace

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value") {}

long double ParseReal(const std::string& text, char decimal_separator) {
  const std::size_t length = text.size();
  std::size_t i = 0;
  auto skip_spaces = [&] {
    while (i < length && text[i] == ' ') ++i;
  };

  skip_spaces();
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string digits;
  long fraction_digits = 0;
  bool mantissa_taken = false;
  while (i < length && IsDigit(text[i])) {
    digits += text[i++];
    mantissa_taken = true;
  }
  if (i < length && text[i] == decimal_separator) {
    ++i;
    mantissa_taken = true;
    while (i < length && IsDigit(text[i])) {
      digits += text[i++];
      ++fraction_digits;
    }
  }
  if (!mantissa_taken) throw ConversionError(text);

  long exponent = 0;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    while (i < length && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }

  skip_spaces();
  if (i != length) throw ConversionError(text);

  long double value = 0;
  if (!DecimalToExtended(digits, exponent - fraction_digits, value)) throw ConversionError(text);
  return negative ? -value : value;
}

std::string FormatFixed(long double value, int precision, int decimals, char decimal_separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  precision = std::clamp(precision, 2, kSignificantDigits);
  decimals = std::clamp(decimals, 0, kSignificantDigits);

  DecimalDigits decimal;  // zero: no digits, exponent 0
  if (value != 0) {
    decimal = SignificantDigits(std::fabs(value));
    const int kept = std::min(decimal.exponent + decimals, precision);
    if (kept < 0) {
      decimal = DecimalDigits();
    } else {
      RoundToDigits(decimal, kept);
      if (decimal.digits.empty()) decimal = DecimalDigits();
    }
  }
  // A value that rounds to zero prints without a sign.
  const bool negative = value < 0 && !decimal.digits.empty();
  if (decimal.exponent > precision)
    return ExponentForm(negative, decimal, decimals, decimal_separator);
  return FixedForm(negative, decimal, decimals, decimal_separator);
}
