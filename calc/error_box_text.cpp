// The error box's full-stop rule.
#include "error_box_text.h"

std::string ErrorBoxText(const std::string& message) {
  // The last byte of a UTF-8 text is either ASCII or a continuation byte (0x80..0xBF); every
  // non-ASCII character lies above the full stop, so the last byte decides alone.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
