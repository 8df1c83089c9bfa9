// The CSV style's rule, its names, the locale's choice and the records.
#include "csv_style.h"

#include <algorithm>
#include <cctype>
#include <locale>
#include <stdexcept>

namespace exports {
namespace {

constexpr std::string_view kCommaName = "comma";
constexpr std::string_view kSemicolonName = "semicolon";

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void AppendField(std::string& into, const std::string& field, std::string_view quoted) {
  if (field.find_first_of(quoted) == std::string::npos) {
    into += field;
    return;
  }
  into += '"';
  for (const char c : field) {
    if (c == '"') into += '"';
    into += c;
  }
  into += '"';
}

// An optional minus, digits, and a full stop with digits after it.
bool IsDecimalText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
  };
  return point != std::string_view::npos && digits(text.substr(0, point)) &&
         digits(text.substr(point + 1));
}

}  // namespace

CsvStyle CsvStyleOfSeparator(char separator) {
  CsvStyle style;
  style.separator = separator;
  style.decimal_mark = separator == ';' ? ',' : '.';
  return style;
}

std::string_view CsvStyleName(const CsvStyle& style) {
  return style.separator == ';' ? kSemicolonName : kCommaName;
}

std::optional<CsvStyle> CsvStyleByName(std::string_view name) {
  if (SameLetters(name, kCommaName)) return CsvStyleOfSeparator(',');
  if (SameLetters(name, kSemicolonName)) return CsvStyleOfSeparator(';');
  return std::nullopt;
}

CsvStyle LocaleCsvStyle() {
  char mark = '.';
  try {
    // The environment's locale as an object of its own: the global ones stay as they are.
    const std::locale user("");
    mark = std::use_facet<std::numpunct<char>>(user).decimal_point();
  } catch (const std::runtime_error&) {
    // A locale the system does not have reads as the C locale, as the C library takes it.
  }
  return CsvStyleOfSeparator(mark == ',' ? ';' : ',');
}

std::string CsvRecord(const std::vector<std::string>& fields, const CsvStyle& style, CsvLine line) {
  const std::string quoted = line == CsvLine::Header ? std::string(",;\"\r\n")
                                                     : std::string(1, style.separator) + "\"\r\n";
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += style.separator;
    AppendField(record, fields[i], quoted);
  }
  record += style.line_end;
  return record;
}

std::string NumberCell(const std::string& text, const CsvStyle& style) {
  if (style.decimal_mark == '.' || !IsDecimalText(text)) return text;
  std::string cell = text;
  std::replace(cell.begin(), cell.end(), '.', style.decimal_mark);
  return cell;
}

}  // namespace exports
