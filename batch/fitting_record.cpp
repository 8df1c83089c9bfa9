// Reading a fitting row through the elbow's and the offset's field tables.
#include "fitting_record.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "elbow_fields.h"
#include "fitting_fields.h"
#include "pattern_text.h"

namespace batch {
namespace {

// Strips spaces only, so tabs and other blanks stay. No such column, a record too short to reach
// it and a cell of spaces alone all come back as the empty string, which callers test as "not
// given". For "  450 " the first kept position is 2 and the last is 4, giving substr(2, 3), "450".
std::string Trimmed(const std::vector<std::string>& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.size()) return {};
  const std::string& cell = record[*column];
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// The cast to unsigned char is needed: where char is signed, the bytes of UTF-8 Cyrillic are
// negative, and tolower is undefined for those.
std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Options and their columns ("--straight-a", "straight_a"), the longest option first, so that a
// reason naming "--seam-allowance" is not taken for "--seam".
std::vector<std::pair<std::string, std::string>> OptionColumns() {
  std::vector<std::pair<std::string, std::string>> names;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    names.emplace_back(row.option, row.name);
  }
  for (const precise::OffsetFieldRow& row : precise::OffsetFieldTable()) {
    names.emplace_back(row.option, row.name);
  }
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  return names;
}

// The reason in the order's words: each option it names as its column.
std::string InColumns(std::string reason) {
  for (const auto& [option, column] : OptionColumns()) {
    // The search goes on after the inserted column name, never inside it, so a replacement is not
    // scanned again. "--straight-a" at 0 becomes "straight_a", and the next search starts at 10.
    for (std::size_t at = reason.find(option); at != std::string::npos;
         at = reason.find(option, at + column.size())) {
      reason.replace(at, option.size(), column);
    }
  }
  return reason;
}

// Matches the whole option, unlike InColumns, which looks inside a text. An option without a
// column is returned as it is, so the message still names something.
std::string ColumnOfOption(const std::string& option) {
  for (const auto& [name, column] : OptionColumns()) {
    if (name == option) return column;
  }
  return option;
}

// Ends the reading of a row with an error naming its number and column. The call operator does not
// return, which is why ReadSwitch and ReadFitting may end on it without a value.
class RowFault {
 public:
  explicit RowFault(std::size_t row) : row_(row) {}
  [[noreturn]] void operator()(const std::string& column, const std::string& reason) const {
    throw RecordShapeError("строка " + std::to_string(row_) + ", столбец «" + column +
                           "»: " + reason);
  }

 private:
  std::size_t row_;
};

// A switch's cell: 1 or 0, as the JSON's true and false.
bool ReadSwitch(const std::string& text, const std::string& column, const RowFault& fault) {
  // Lowered for the comparison only; the message quotes the cell as it was typed.
  const std::string word = Lowered(text);
  if (word == "1" || word == "true" || word == "yes" || word == "да") return true;
  if (word == "0" || word == "false" || word == "no" || word == "нет") return false;
  fault(column, "«" + text + "» — нужно 1 (да) или 0 (нет)");
}

}  // namespace

// Turns the filled cells into option and value pairs, checks that what the fitting needs is there,
// then has the fitting's own reader and builder work from those pairs. The column lists of
// `columns` must run parallel to the field tables, since both are read by one index.
precise::Fitting ReadFitting(const PieceColumns& columns, const std::vector<std::string>& record,
                             precise::FittingKind fitting, std::size_t row_number,
                             char decimal_mark) {
  const RowFault fault(row_number);
  // Only a longer record is refused. In a shorter one the absent cells read as empty and fail
  // later if they were required.
  if (record.size() > columns.count) {
    throw RecordShapeError("строка " + std::to_string(row_number) + ": в строке " +
                           std::to_string(record.size()) + " полей, а в заголовке " +
                           std::to_string(columns.count));
  }
  const bool offset = fitting == precise::FittingKind::Offset;
  const char* const what = offset ? "утка" : "колено";
  // A transition's own field given says the row was meant to be a transition.
  const auto fields = precise::PieceFieldTable();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<std::size_t> column = columns.fields[i];
    // A column the elbow's table reads too may be filled in either kind of row, so only the
    // transition's own columns are refused.
    const bool shared =
        column && std::find(columns.elbow_fields.begin(), columns.elbow_fields.end(), column) !=
                      columns.elbow_fields.end();
    if (!shared && !Trimmed(record, column).empty()) {
      fault(fields[i].name, std::string("относится к переходу, а строка — ") + what);
    }
  }

  std::vector<std::pair<std::string, std::string>> given;
  const auto elbow = precise::ElbowFieldTable();
  // Holds only what the shape cell says, enough for ElbowFieldApplies below. The full input is
  // read from `given` at the end.
  precise::ElbowInput shape;
  for (std::size_t i = 0; i < elbow.size(); ++i) {
    const precise::ElbowFieldRow& row = elbow[i];
    const std::string text = Trimmed(record, columns.elbow_fields[i]);
    if (text.empty()) continue;
    // A field without a value placeholder is a switch. Switched on, it is passed with an empty
    // value; switched off, it is checked and left out, just like an empty cell.
    if (*row.option_value == '\0') {
      if (ReadSwitch(text, row.name, fault)) given.emplace_back(row.option, "");
    } else {
      given.emplace_back(row.option, text);
    }
    // Comparing with a std::string compares the text; two bare pointers would compare addresses.
    if (row.option == std::string("--shape")) {
      try {
        row.read(shape, text);
      } catch (const precise::FittingInputError& error) {
        fault(row.name, InColumns(error.reason()));
      }
    }
  }
  const auto has = [&given](const char* option) {
    return std::any_of(given.begin(), given.end(),
                       [option](const auto& field) { return field.first == option; });
  };
  const auto offset_rows = precise::OffsetFieldTable();
  for (std::size_t i = 0; i < offset_rows.size(); ++i) {
    const std::string text = Trimmed(record, columns.offset_fields[i]);
    if (text.empty()) continue;
    if (!offset) fault(offset_rows[i].name, "относится к утке, а строка — колено");
    given.emplace_back(offset_rows[i].option, text);
  }
  // Runs after the whole table is read, because the shape decides which sizes are needed.
  for (const precise::ElbowFieldRow& row : elbow) {
    // An offset's angle is solved from its length when the length is given.
    const bool needed = row.required_in_batch && precise::ElbowFieldApplies(row, shape) &&
                        !(offset && row.option == std::string("--angle"));
    if (needed && !has(row.option)) fault(row.name, "нет значения");
  }
  // Of length and angle an offset takes exactly one. The loop above let a missing angle pass, so
  // the case of neither is caught here.
  if (offset) {
    if (!has("--offset")) fault("offset", "нет значения");
    if (!has("--length") && !has("--angle")) fault("length", "нет значения (или задайте angle)");
    if (has("--length") && has("--angle")) {
      fault("length", "длина и угол (angle) утки не задаются вместе: угол находится из длины");
    }
  }
  // Reading and developing share one handler: either may refuse a value, and the option it names
  // is turned back into the column the user filled.
  try {
    return precise::BuildFitting(precise::ReadFittingInput(fitting, given), decimal_mark);
  } catch (const precise::FittingInputError& error) {
    fault(ColumnOfOption(error.option()), InColumns(error.reason()));
  }
}

std::string FittingFileStem(const precise::Fitting& fitting) {
  const precise::ElbowInput& in = fitting.input;
  const auto number = [](double value) { return FormatNumber(value, 3); };
  const bool rect = in.shape == precise::ElbowShape::Rect;
  std::string stem =
      fitting.kind + "_" + (rect ? number(in.W) + "x" + number(in.B) : "D" + number(in.D));
  // The offset and the length come from the fitting itself, while the other sizes come from its
  // input.
  if (fitting.kind == "offset") {
    stem += "_O" + number(fitting.offset) + "_L" + number(fitting.length);
  } else {
    stem += "_A" + number(in.angle);
  }
  stem += "_R" + number(in.radius);
  if (!rect) stem += "_N" + std::to_string(in.pieces);
  return stem + "_S" + number(in.S);
}

}  // namespace batch
