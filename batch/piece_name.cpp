// Checking a piece's name before it becomes a file name.
#include "piece_name.h"

namespace batch {
namespace {

// The next code point of valid UTF-8 (shortest form, no surrogates), advancing at; nothing when
// the bytes there are not valid UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  // Lead byte pattern, the bits it carries, the sequence length and the least code it may hold.
  struct Form {
    unsigned char mask;
    unsigned char pattern;
    int length;
    char32_t least;
  };
  constexpr Form kForms[] = {
      {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const auto lead = static_cast<unsigned char>(text[at]);
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if ((lead & candidate.mask) == candidate.pattern) form = &candidate;
  }
  if (form == nullptr) return std::nullopt;
  const int length = form->length;
  const char32_t least = form->least;
  char32_t code = lead & static_cast<unsigned char>(~form->mask);
  if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(length);
  return code;
}

// C0 controls, DEL and the C1 controls: none belongs in a file name, and some rewrite a terminal.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty()) return "имя пусто";
  if (name == "." || name == "..")
    return "имя «" + std::string(name) + "» не может быть именем файла";
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++characters) {
    const std::optional<char32_t> c = NextCodePoint(name, at);
    if (!c) return "имя не в кодировке UTF-8 (сохраните таблицу как CSV UTF-8)";
    if (IsControl(*c)) return "имя содержит управляющий символ";
    if (*c == '/' || *c == '\\') return "имя содержит разделитель пути («/» или «\\»)";
    if (*c == '|') return "имя содержит «|», которым в results.csv разделяются файлы";
  }
  if (characters > kMaxNameCharacters) {
    return "имя длиннее " + std::to_string(kMaxNameCharacters) + " символов";
  }
  return std::nullopt;
}

}  // namespace batch
