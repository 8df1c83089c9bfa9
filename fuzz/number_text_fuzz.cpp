// libFuzzer target: the number reader, with either decimal separator, and the fixed-point writer
// on every value it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the separator, so one corpus serves both.
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const long double value = ParseReal(text, separator);
    for (const int decimals : {0, 2, 4, 18}) (void)FormatFixed(value, 15, decimals, separator);
  } catch (const ConversionError&) {
  }
  return 0;
}
