// The number reader against random texts: it either reads a value or raises the conversion error
// with its exact message, nothing else. An independent reader decides which: a regular expression
// for the syntax and exact rational arithmetic (GMP) for the value, which must be the extended
// value nearest to the text's exact decimal value, ties to even.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <regex>
#include <string>

#include "number_text.h"
#include "random_source.h"

namespace {

// The text's sign and exact value as the independent reader sees them.
struct ExactReading {
  bool negative = false;
  mpq_class value;
};

// The syntax of the reader's header comment as a regular expression, and the exponent rule: digits
// are taken while the exponent read so far is below 500, so a digit after that spoils the text.
std::optional<ExactReading> ReadExactly(const std::string& text, char separator) {
  const auto syntaxWith = [](char sep) {
    return std::regex("^ *([+-]?)([0-9]*)(\\" + std::string(1, sep) +
                      "([0-9]*))?(?:[eE]([+-]?)([0-9]*))? *$");
  };
  static const std::regex withPoint = syntaxWith('.');
  static const std::regex withComma = syntaxWith(',');
  assert(separator == '.' || separator == ',');
  std::smatch m;
  if (!std::regex_match(text, m, separator == '.' ? withPoint : withComma)) return std::nullopt;
  const std::string integerDigits = m[2];
  const std::string fractionDigits = m[4];
  if (integerDigits.empty() && !m[3].matched) return std::nullopt;

  const std::string exponentDigits = m[6];
  long exponent = 0;
  std::size_t taken = 0;
  while (taken < exponentDigits.size() && exponent < 500) {
    exponent = exponent * 10 + (exponentDigits[taken++] - '0');
  }
  if (taken < exponentDigits.size()) return std::nullopt;
  if (m[5] == "-") exponent = -exponent;

  const std::string digits = integerDigits + fractionDigits;
  mpz_class mantissa = 0;
  if (!digits.empty()) mantissa = mpz_class(digits, 10);
  const long scale = exponent - static_cast<long>(fractionDigits.size());
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(scale)));
  ExactReading reading;
  reading.negative = m[1] == "-";
  reading.value = scale >= 0 ? mpq_class(mantissa * power) : mpq_class(mantissa, power);
  reading.value.canonicalize();
  return reading;
}

// The exact value of a finite extended number.
mpq_class Exact(long double x) {
  if (x == 0) return 0;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  const auto significand = static_cast<unsigned long>(std::ldexp(fraction, 64));
  mpq_class value{mpz_class(significand)};
  const long shift = static_cast<long>(exponent) - 64;
  if (shift >= 0) {
    mpq_mul_2exp(value.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
  } else {
    mpq_div_2exp(value.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
  }
  return x < 0 ? mpq_class(-value) : value;
}

// 2^16384: where the next extended value past the largest would lie.
mpq_class BeyondLargest() {
  mpq_class value = 1;
  mpq_mul_2exp(value.get_mpq_t(), value.get_mpq_t(), LDBL_MAX_EXP);
  return value;
}

// Whether the last bit of the significand is clear (the x87 format stores it explicitly).
bool EvenSignificand(long double x) {
  unsigned long long significand = 0;
  std::memcpy(&significand, &x, sizeof significand);
  return (significand & 1) == 0;
}

// Whether v (not negative, finite) is the extended value nearest to the exact value d, ties to
// the even significand.
bool IsCorrectlyRounded(long double v, const mpq_class& d) {
  const long double largest = std::numeric_limits<long double>::max();
  const mpq_class exact = Exact(v);
  const mpq_class below = v == 0 ? mpq_class(-Exact(std::numeric_limits<long double>::denorm_min()))
                                 : Exact(std::nextafter(v, 0.0L));
  const mpq_class above = v == largest ? BeyondLargest() : Exact(std::nextafter(v, largest));
  const mpq_class lowerHalf = (below + exact) / 2;
  const mpq_class upperHalf = (exact + above) / 2;
  if (d < lowerHalf || d > upperHalf) return false;
  return (d != lowerHalf && d != upperHalf) || EvenSignificand(v);
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (const unsigned char c : text) {
    if (c >= 32 && c < 127) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return "\"" + shown + "\"";
}

// Reads text with ParseReal and checks the outcome against the independent reader.
testing::AssertionResult ReadsAsExpected(const std::string& text, char separator) {
  std::optional<long double> value;
  std::optional<std::string> conversionMessage;
  try {
    value = ParseReal(text, separator);
  } catch (const ConversionError& error) {
    conversionMessage = error.what();
  } catch (const std::exception& error) {
    return testing::AssertionFailure() << Shown(text) << " raised " << error.what();
  } catch (...) {
    return testing::AssertionFailure() << Shown(text) << " raised an unknown exception";
  }

  const std::optional<ExactReading> reading = ReadExactly(text, separator);
  static const mpq_class overflowHalf =
      (Exact(std::numeric_limits<long double>::max()) + BeyondLargest()) / 2;
  const bool expectValue = reading && reading->value < overflowHalf;
  if (!expectValue) {
    if (value) return testing::AssertionFailure() << Shown(text) << " read as " << *value;
    if (*conversionMessage != "'" + text + "' is not a valid floating point value") {
      return testing::AssertionFailure() << Shown(text) << " gave " << Shown(*conversionMessage);
    }
    return testing::AssertionSuccess();
  }
  if (!value) return testing::AssertionFailure() << Shown(text) << " was not read";
  if (!std::isfinite(*value) || std::signbit(*value) != reading->negative ||
      !IsCorrectlyRounded(std::fabs(*value), reading->value)) {
    return testing::AssertionFailure() << Shown(text) << " read as " << std::hexfloat << *value
                                       << ", exactly " << reading->value.get_d();
  }
  return testing::AssertionSuccess();
}

// Characters that numbers are made of, with the space, both separators and a tab.
const std::string kNumberCharacters = "0123456789.,eE+- \t";

// Any byte but NUL, which neither an edit box nor a command-line argument can hold.
std::string RandomBytes(RandomSource& random) {
  std::string text;
  const int length = random.Between(0, 16);
  for (int i = 0; i < length; ++i) {
    text += random.Chance(0.7) ? kNumberCharacters[random.Below(kNumberCharacters.size())]
                               : static_cast<char>(1 + random.Below(255));
  }
  return text;
}

// An exponent that reaches the places where reading is delicate: small ones, the ends of the
// extended range and of its subnormals, and the 500 limit on the exponent digits.
std::string RandomExponent(RandomSource& random) {
  switch (random.Below(5)) {
    case 0:
      return std::to_string(random.Between(0, 30));
    case 1:
      return std::to_string(random.Between(4900, 4999));
    case 2:
      return std::to_string(random.Between(490, 510)) +
             (random.Chance(0.5) ? random.Digits(1) : "");
    case 3:
      return std::string(static_cast<std::size_t>(random.Between(1, 5)), '0') +
             std::to_string(random.Between(0, 600));
    default:
      return random.Digits(random.Between(0, 3));
  }
}

// A well-formed number text, sometimes spoiled by one change, as a hurried typist might.
std::string NearNumber(RandomSource& random, char separator) {
  std::string text(static_cast<std::size_t>(random.Between(0, 2)), ' ');
  if (random.Chance(0.3)) text += random.Chance(0.5) ? '-' : '+';
  const std::string integerDigits = random.Digits(random.Between(0, 25));
  text += integerDigits;
  if (integerDigits.empty() || random.Chance(0.6)) {
    text += separator;
    text += random.Digits(random.Between(0, 25));
  }
  if (random.Chance(0.6)) {
    text += random.Chance(0.5) ? 'e' : 'E';
    if (random.Chance(0.6)) text += random.Chance(0.6) ? '-' : '+';
    text += RandomExponent(random);
  }
  text += std::string(static_cast<std::size_t>(random.Between(0, 2)), ' ');

  if (random.Chance(0.3) && !text.empty()) {
    const std::size_t at = random.Below(text.size());
    const char c = kNumberCharacters[random.Below(kNumberCharacters.size())];
    switch (random.Below(3)) {
      case 0:
        text.insert(at, 1, c);
        break;
      case 1:
        text.erase(at, 1);
        break;
      default:
        text[at] = c;
        break;
    }
  }
  return text;
}

// The exact decimal text of the point halfway between a random extended value and the next one
// up, or of a point a little above or below it: the hardest texts to round.
std::string NearHalfway(RandomSource& random) {
  const long double x =
      std::ldexp(1.0L + static_cast<long double>(random.Unit()), random.Between(-150, 150));
  const mpq_class half = (Exact(x) + Exact(std::nextafter(x, 2 * x))) / 2;
  // half = n / 2^k, written as n·5^k · 10^-k.
  const mpz_class denominator = half.get_den();
  const unsigned long k = mpz_sizeinbase(denominator.get_mpz_t(), 2) - 1;
  mpz_class five;
  mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
  std::string digits = mpz_class(half.get_num() * five).get_str();
  long scale = -static_cast<long>(k);
  switch (random.Below(3)) {
    case 0:  // a little above: one more digit
      digits += "1";
      --scale;
      break;
    case 1:  // a little below
      digits = mpz_class(mpz_class(digits) * 10 - 1).get_str();
      --scale;
      break;
    default:  // exactly halfway
      break;
  }
  return digits + "e" + std::to_string(scale);
}

class NumberReaderRandom : public testing::Test {
 protected:
  const std::uint64_t seed_ = RandomSource::Seed();
};

TEST_F(NumberReaderRandom, RandomBytesAreReadOrRaiseTheConversionError) {
  RandomSource random(seed_);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomBytes(random);
    const char separator = random.Chance(0.8) ? '.' : ',';
    ASSERT_TRUE(ReadsAsExpected(text, separator)) << "seed " << seed_ << ", case " << i;
  }
}

TEST_F(NumberReaderRandom, NearNumbersAreReadCorrectlyRounded) {
  RandomSource random(seed_ + 1);
  for (int i = 0; i < 5000; ++i) {
    const char separator = random.Chance(0.8) ? '.' : ',';
    const std::string text = NearNumber(random, separator);
    ASSERT_TRUE(ReadsAsExpected(text, separator)) << "seed " << seed_ << ", case " << i;
  }
}

TEST_F(NumberReaderRandom, TextsNearHalfwayRoundToNearestTiesToEven) {
  RandomSource random(seed_ + 2);
  for (int i = 0; i < 2000; ++i) {
    const std::string text = NearHalfway(random);
    ASSERT_TRUE(ReadsAsExpected(text, '.')) << "seed " << seed_ << ", case " << i;
  }
}

}  // namespace
