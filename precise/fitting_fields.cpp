// The fitting's fields read through the elbow's table and the offset's rows.
#include "fitting_fields.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "elbow.h"

namespace precise {
namespace {

// Turns option and text pairs into a fitting's input, and that input back into text. The offset's
// own two fields live in this table; any other option is looked up in the elbow's table, and both
// write into one OffsetInput, whose nested elbow also serves a plain elbow. The strict and the
// lenient reading share ReadInto and differ only in whether a fault is thrown or collected.
// BuildFitting then develops the result by its kind.
const OffsetFieldRow kOffsetRows[] = {
    {.option = "--offset",
     .name = "offset",
     .label = "O — смещение",
     .unit = "мм",
     .initial = "300",
     .empty_hint = nullptr,
     .window_help = "на сколько утка смещает ось трубы: расстояние между осями ее двух концов.",
     .read = [](OffsetInput& o,
                const std::string& t) { o.offset = ReadFittingNumber("--offset", t); },
     .value = [](const OffsetInput& o) { return std::optional<double>(o.offset); }},
    {.option = "--length",
     .name = "length",
     .label = "L — длина утки",
     .unit = "мм",
     .initial = "600",
     .empty_hint = "пусто — по углу A",
     .window_help = "длина утки вдоль трубы, от начала первого колена до конца второго; угол "
                    "колен и прямой участок между ними находятся из нее и смещения. Пустое поле "
                    "— утка строится по «A — угол поворота».",
     .read = [](OffsetInput& o,
                const std::string& t) { o.length = ReadFittingNumber("--length", t); },
     .value = [](const OffsetInput& o) { return o.length; }},
};

// Without a precision, std::to_chars gives the fewest digits that read back to the same double,
// with a point whatever the locale: 300.0 becomes "300". The longest such text is 24 characters,
// so 32 are enough.
std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

const OffsetFieldRow* OffsetRowOfOption(const std::string& option) {
  for (const OffsetFieldRow& row : kOffsetRows) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

// The given fields into the input; each fault thrown, or kept when `faults` is given.
void ReadInto(FittingInput& input, const std::vector<std::pair<std::string, std::string>>& given,
              std::vector<FittingInputError>* faults) {
  // Each step that may fail runs through here, so one loop serves both readings. Only
  // FittingInputError is collected; other exceptions pass through.
  const auto read = [faults](auto&& step) {
    try {
      step();
    } catch (const FittingInputError& fault) {
      // A bare rethrow ends the strict reading at its first fault.
      if (faults == nullptr) throw;
      faults->push_back(fault);
    }
  };
  // A reference into the input, so the shape read in the first pass is what the second pass checks
  // fields against.
  ElbowInput& elbow = input.fields.elbow;
  // The shape first: it says which fields the others may be.
  // Named references, not structured bindings: the lambdas below capture them.
  for (const auto& field : given) {
    const std::string& option = field.first;
    const std::string& text = field.second;
    // Without this separate pass, a field typed before --shape would be checked against the old
    // shape, and the result would depend on the order of the options.
    if (option == "--shape") read([&] { ElbowFieldOfOption(option)->read(elbow, text); });
  }
  bool angle = false;
  bool length = false;
  for (const auto& field : given) {
    const std::string& option = field.first;
    const std::string& text = field.second;
    if (const OffsetFieldRow* row = OffsetRowOfOption(option)) {
      if (input.kind != FittingKind::Offset) {
        // Thrown inside the step so that a refusal takes the same route as a value that does not
        // read; the field stays untouched.
        read([&] { throw FittingInputError(option, "относится к утке, а не к колену"); });
        continue;
      }
      // Set before the text is read, so a run that does not read still counts as given and is not
      // cleared at the end.
      length = length || option == "--length";
      read([&] { row->read(input.fields, text); });
      continue;
    }
    const ElbowFieldRow* row = ElbowFieldOfOption(option);
    // An option in neither table is passed over without a fault; the shape has already been read.
    if (row == nullptr || option == "--shape") continue;
    angle = angle || option == "--angle";
    if (!FittingFieldApplies(input.kind, *row, elbow)) {
      read([&] {
        throw FittingInputError(option, elbow.shape == ElbowShape::Rect
                                            ? "относится к круглому колену, а задано --shape rect"
                                            : "относится к прямоугольному колену (--shape rect)");
      });
      continue;
    }
    read([&] { row->read(elbow, text); });
  }
  // An offset is fixed by its run or its angle. With --angle alone, a run held from the defaults
  // or the starting input, say 600, would remain beside the new angle, so it is cleared; when both
  // are given the run stays.
  if (input.kind == FittingKind::Offset && angle && !length) input.fields.length = std::nullopt;
}

}  // namespace

const char* FittingKindName(FittingKind kind) {
  switch (kind) {
    case FittingKind::Transition:
      return "transition";
    case FittingKind::Elbow:
      return "elbow";
    case FittingKind::Offset:
      return "offset";
  }
  return "transition";
}

// Compares with FittingKindName, so the spellings are kept in one place. The match is exact, and a
// new kind must be added to this list to be found.
std::optional<FittingKind> FittingKindNamed(const std::string& name) {
  for (const FittingKind kind :
       {FittingKind::Transition, FittingKind::Elbow, FittingKind::Offset}) {
    if (name == FittingKindName(kind)) return kind;
  }
  return std::nullopt;
}

std::span<const OffsetFieldRow> OffsetFieldTable() { return kOffsetRows; }

// The kind is left unnamed because the elbow's shape alone decides.
bool FittingFieldApplies(FittingKind, const ElbowFieldRow& row, const ElbowInput& elbow) {
  // An offset's elbows take every field an elbow of their shape takes.
  return ElbowFieldApplies(row, elbow);
}

FittingInput ReadFittingInput(FittingKind kind,
                              const std::vector<std::pair<std::string, std::string>>& given) {
  FittingInput input;
  input.kind = kind;
  ReadInto(input, given, nullptr);
  return input;
}

// Works on a copy of the starting input, so fields not given keep their values there.
LenientFittingReading ReadFittingLeniently(
    const FittingInput& start, const std::vector<std::pair<std::string, std::string>>& given) {
  LenientFittingReading reading{.input = start, .faults = {}};
  ReadInto(reading.input, given, &reading.faults);
  return reading;
}

std::string FittingFieldText(const FittingInput& input, const std::string& option) {
  if (const OffsetFieldRow* row = OffsetRowOfOption(option)) {
    const std::optional<double> value = row->value(input.fields);
    return value ? Shortest(*value) : "";
  }
  const ElbowFieldRow* row = ElbowFieldOfOption(option);
  if (row == nullptr) return "";
  const FieldValue value = row->value(input.fields.elbow);
  // An empty option_value marks a switch. It is tested before the plain count, since a switch also
  // holds an int and would otherwise show "0" when off.
  if (*row->option_value == '\0') return std::get<int>(value) != 0 ? "1" : "";
  if (const int* count = std::get_if<int>(&value)) return std::to_string(*count);
  if (const double* length = std::get_if<double>(&value)) return Shortest(*length);
  if (const std::string* name = std::get_if<std::string>(&value)) return *name;
  if (const auto* pair = std::get_if<std::vector<double>>(&value)) {
    // One number for both edges when they are alike, as it is typed most often.
    if (pair->size() == 2 && (*pair)[0] == (*pair)[1]) return Shortest((*pair)[0]);
    std::string text;
    // The slash goes before every part but the first: 10 and 15 give "10/15", while 10 and 10 have
    // already returned "10". An empty list gives "".
    for (const double part : *pair) text += (text.empty() ? "" : "/") + Shortest(part);
    return text;
  }
  return "";
}

// An offset needs the whole field set, its own two fields included; an elbow is built from the
// nested elbow input alone.
Fitting BuildFitting(const FittingInput& input, char decimal_mark) {
  if (input.kind == FittingKind::Offset) return BuildOffset(input.fields, decimal_mark);
  return BuildElbow(input.fields.elbow, decimal_mark);
}

}  // namespace precise
