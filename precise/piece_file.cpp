// Piece files through nlohmann::json, walking the field table: each field's value is written as
// `general --json` writes it and read back through the field's own reader and rule.
#include "piece_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "field_value_json.h"
#include "piece_fields.h"
#include "piece_reading.h"
#include "seam_lines.h"

namespace precise {
namespace {

using Json = nlohmann::ordered_json;

// What a field's value is, by the variant's alternative its row gives a piece that has them all.
enum class ValueKind { Count = 1, Length = 2, Name = 3, Lengths = 4, Names = 5 };

// Finds the kind from the variant index of what the row returns for a probe piece. The enumerators
// of ValueKind must therefore match the order of FieldValue's alternatives: int is 1, double is 2,
// and so on to the list of names at 5.
ValueKind KindOf(const PieceFieldRow& row) {
  PieceInput probe;
  // Set so that their rows return a real value: an unset optional would give the null alternative,
  // index 0, which ValueKind has no enumerator for.
  probe.sheet = std::array<double, 2>{1, 1};
  probe.max_bend_angle = 1;
  return static_cast<ValueKind>(row.value(probe).index());
}

// A double's exact decimal expansion: read back by the field's reader (through a long double) it
// is the same double, where a shorter text might round twice.
std::string ExactText(double value) {
  // Room for the longest result: a sign, one digit, the point, 770 digits and an exponent such as
  // "e-308" make 778 characters, so the conversion always fits and its error code is not looked
  // at.
  char text[800];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 770);
  return std::string(text, end.ptr);
}

std::string Quoted(const std::string& file) { return "«" + file + "»"; }

// Being noreturn, it can end a catch block or a branch of a function that returns a value. Its
// message puts the quoted file name before the reason.
[[noreturn]] void Refuse(const std::string& file, const std::string& reason) {
  throw PieceFileError("Файл " + Quoted(file) + ": " + reason);
}

[[noreturn]] void WrongType(const std::string& file, const std::string& key, const char* wanted) {
  Refuse(file, "ключ «" + key + "»: значение должно быть " + wanted);
}

// The field's value as the text its reader takes, or a refusal of its type.
std::string JsonFieldText(const PieceFieldRow& row, const Json& value, const std::string& file) {
  const std::string key = row.name;
  // No default case: an index outside the enumerators drops out of the switch to the refusal at
  // the end.
  switch (KindOf(row)) {
    case ValueKind::Count:
      // A count must be written as an integer: 3 passes and becomes "3", while 3.0 is held as a
      // floating-point number and refused. Its range is left to the field's reader and rule.
      if (!value.is_number_integer()) WrongType(file, key, "целым числом");
      return value.dump();
    case ValueKind::Length:
      // Integers pass too, so 300 and 300.0 give the same text.
      if (!value.is_number()) WrongType(file, key, "числом");
      return ExactText(value.get<double>());
    case ValueKind::Name:
      if (!value.is_string()) WrongType(file, key, "строкой");
      return value.get<std::string>();
    case ValueKind::Lengths: {
      // The order matters: the size is known to be 2 before either element is indexed, since
      // indexing a const array past its end is undefined.
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
          !value[1].is_number()) {
        WrongType(file, key, "списком из двух чисел");
      }
      // The separator the field's own reader expects, the same one FieldTextOf writes: "x" between
      // the sheet's sides, "/" otherwise.
      const char* between = row.field == PieceField::Sheet ? "x" : "/";
      return ExactText(value[0].get<double>()) + between + ExactText(value[1].get<double>());
    }
    case ValueKind::Names: {
      if (!value.is_array()) WrongType(file, key, "списком строк");
      std::vector<std::string> names;
      for (const Json& name : value) {
        if (!name.is_string()) WrongType(file, key, "списком строк");
        names.push_back(name.get<std::string>());
      }
      return JoinSeamList(names);
    }
  }
  WrongType(file, key, "значением поля");
}

}  // namespace

// Fields the piece's ends do not use are left out because ReadTransition would refuse them on the
// way back. The ordered JSON type keeps keys as inserted, so the file follows the field table.
std::string PieceFileText(const PieceInput& piece) {
  Json inputs = Json::object();
  for (const PieceFieldRow& row : PieceFieldTable()) {
    if (FieldApplies(piece, row.field)) inputs[row.name] = FieldValueJson(row.value(piece));
  }
  Json file = Json::object();
  file["format"] = kPieceFormat;
  file["version"] = kPieceFormatVersion;
  file["fitting"] = kTransitionFitting;
  file["inputs"] = std::move(inputs);
  return file.dump(2) + "\n";
}

namespace {

// The file's checks before its fields: JSON, an object of the four keys, the format, the version;
// returns the object, its fitting named or not.
Json FileObject(const std::string& text, const std::string& file) {
  // Checked here as well as in LoadPieceFileBytes, because the text can be handed in directly
  // without passing through that function.
  if (text.size() > kMaxPieceFileBytes) {
    Refuse(file, "больше 1 МБ — это не файл детали");
  }
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& error) {
    Refuse(file, "это не JSON (ошибка в байте " + std::to_string(error.byte) + ")");
  }
  if (!json.is_object()) Refuse(file, "файл детали — объект JSON в фигурных скобках { }");
  // An unknown key is refused rather than skipped, so a misspelt one is not silently lost. A new
  // top-level key has to be added both to this condition and to the message.
  for (const auto& [key, value] : json.items()) {
    if (key != "format" && key != "version" && key != "fitting" && key != "inputs") {
      Refuse(file, "неизвестный ключ «" + key + "» (есть format, version, fitting, inputs)");
    }
  }
  // A value of another type, such as the number 1, simply compares unequal to the string and gets
  // the same refusal.
  if (!json.contains("format") || json["format"] != kPieceFormat) {
    Refuse(file, std::string("это не файл детали: нет ключа «format» со значением «") +
                     kPieceFormat + "»");
  }
  // The type is tested before get, which would throw nlohmann's own exception for a string. So 0,
  // -1, 1.0 and "1" all end in this message.
  if (!json.contains("version") || !json["version"].is_number_integer() ||
      json["version"].get<long long>() < 1) {
    Refuse(file, "ключ «version»: значение должно быть целым числом от 1");
  }
  if (json["version"].get<long long>() > kPieceFormatVersion) {
    Refuse(file, "версия формата " + json["version"].dump() +
                     " новее той, что читает эта программа (" +
                     std::to_string(kPieceFormatVersion) + "); откройте его новой версией");
  }
  // The callers index "inputs" on a const object, where a missing key is undefined behaviour; this
  // check is what lets them do so.
  if (!json.contains("inputs") || !json["inputs"].is_object()) {
    Refuse(file, "ключ «inputs»: значение должно быть объектом с полями детали");
  }
  return json;
}

// Only an absent key means a transition. A null or a number is refused like an unknown name, and
// dump() can print it whatever its type.
FittingKind KindOfFile(const Json& json, const std::string& file) {
  if (!json.contains("fitting")) return FittingKind::Transition;
  const Json& named = json["fitting"];
  const std::optional<FittingKind> kind =
      named.is_string() ? FittingKindNamed(named.get<std::string>()) : std::nullopt;
  if (!kind) {
    Refuse(file, "ключ «fitting»: " + named.dump() +
                     " — такой детали нет (есть transition — переход, elbow — колено, offset — "
                     "утка)");
  }
  return *kind;
}

PieceFromFile ReadTransition(const Json& inputs, const std::string& file, char decimal_mark) {
  // FieldRowNamed ignores letter case, so the spelling is compared again: "s" finds the row of "S"
  // but is still refused.
  for (const auto& [key, value] : inputs.items()) {
    if (FieldRowNamed(key) == nullptr || key != FieldRowNamed(key)->name) {
      Refuse(file, "ключ «inputs»: неизвестное поле «" + key + "»");
    }
  }
  PieceFromFile read;
  try {
    // Walks the table and not the file, so the order of `given`, and which fault is reported
    // first, do not depend on how the file orders its keys.
    for (const PieceFieldRow& row : PieceFieldTable()) {
      // A null counts as left out: the default stays and the field is not in `given`, so a null
      // for an end the piece lacks is accepted.
      if (!inputs.contains(row.name) || inputs[row.name].is_null()) continue;
      // The texts made here carry the full stop, whatever mark the messages take.
      ReadPieceField(read.piece, row.field, JsonFieldText(row, inputs[row.name], file), '.');
      read.given.push_back(row.field);
    }
    // Must wait until all fields are read, since the kinds of ends come from the file too.
    // ValidatePiece would not notice such values, because it skips fields that do not apply.
    RefuseFieldsOfOtherKinds(read.piece, read.given);
    // Covers defaults as well as given values, so a refusal may name a key the file does not
    // contain.
    ValidatePiece(read.piece, decimal_mark);
  } catch (const PieceInputError& error) {
    // Turns a field's error into a file error under its JSON key. The PieceFileError that
    // JsonFieldText throws is of another type and passes this catch untouched.
    Refuse(file, "ключ «" + std::string(FieldRow(error.field()).name) + "»: " + error.reason());
  }
  return read;
}

// A fitting's JSON key of an option, "--straight-a" → "straight_a".
std::string KeyOfOption(const std::string& option) {
  if (const ElbowFieldRow* row = ElbowFieldOfOption(option)) return row->name;
  for (const OffsetFieldRow& row : OffsetFieldTable()) {
    if (option == row.option) return row.name;
  }
  // An option found in neither table is returned as it is, so the message still names something.
  return option;
}

// An elbow field's value as the text its reader takes (a switch: given when true), or a refusal
// of its type.
std::optional<std::string> ElbowFieldText(const ElbowFieldRow& row, const Json& value,
                                          const std::string& file) {
  const std::string key = row.name;
  // An empty option_value marks a switch. True gives an empty text, which the caller passes on as
  // given; false gives nothing, the same as leaving the key out.
  if (*row.option_value == '\0') {
    if (!value.is_boolean()) WrongType(file, key, "true или false");
    return value.get<bool>() ? std::optional<std::string>("") : std::nullopt;
  }
  // The alternative held by a default ElbowInput tells the type to expect; whatever is not an int,
  // a double or a string is taken as a pair of numbers.
  const FieldValue probe = row.value(ElbowInput{});
  if (std::holds_alternative<int>(probe)) {
    if (!value.is_number_integer()) WrongType(file, key, "целым числом");
    return value.dump();
  }
  if (std::holds_alternative<double>(probe)) {
    if (!value.is_number()) WrongType(file, key, "числом");
    return ExactText(value.get<double>());
  }
  if (std::holds_alternative<std::string>(probe)) {
    if (!value.is_string()) WrongType(file, key, "строкой");
    return value.get<std::string>();
  }
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    WrongType(file, key, "списком из двух чисел");
  }
  return ExactText(value[0].get<double>()) + "/" + ExactText(value[1].get<double>());
}

// Turns the JSON into pairs of option and text, then hands them to ReadFittingInput. Errors come
// back by option, and KeyOfOption maps them to JSON keys again.
FittingInput ReadFitting(FittingKind kind, const Json& inputs, const std::string& file,
                         char decimal_mark) {
  // The shape first: it says which fields the others may be.
  ElbowInput shape;
  // A shape that is not a string is passed over here and refused for its type in the loop below.
  if (inputs.contains("shape") && inputs["shape"].is_string()) {
    try {
      ElbowFieldOfOption("--shape")->read(shape, inputs["shape"].get<std::string>());
    } catch (const FittingInputError&) {
      // Refused with its key below, as it is read.
    }
  }
  std::vector<std::pair<std::string, std::string>> given;
  for (const auto& [key, value] : inputs.items()) {
    const ElbowFieldRow* elbow_row = nullptr;
    for (const ElbowFieldRow& row : ElbowFieldTable()) {
      if (key == row.name) elbow_row = &row;
    }
    const OffsetFieldRow* offset_row = nullptr;
    for (const OffsetFieldRow& row : OffsetFieldTable()) {
      // Offset rows are matched only for an offset, so in an elbow's file their keys are unknown
      // unless the elbow table has them too.
      if (kind == FittingKind::Offset && key == row.name) offset_row = &row;
    }
    if (elbow_row == nullptr && offset_row == nullptr) {
      Refuse(file, "ключ «inputs»: неизвестное поле «" + key + "»");
    }
    // Placed after the unknown-key check and before the shape check: a misspelt key is refused
    // even when null, while a null for the other shape's field passes.
    if (value.is_null()) continue;
    if (offset_row != nullptr) {
      if (!value.is_number()) WrongType(file, key, "числом");
      given.emplace_back(offset_row->option, ExactText(value.get<double>()));
      continue;
    }
    if (!FittingFieldApplies(kind, *elbow_row, shape)) {
      Refuse(file, "ключ «" + key + "»: это поле " +
                       (shape.shape == ElbowShape::Rect ? "круглого" : "прямоугольного") +
                       " сечения, а «shape» — «" + ElbowShapeName(shape.shape) + "»");
    }
    if (const auto text = ElbowFieldText(*elbow_row, value, file)) {
      given.emplace_back(elbow_row->option, *text);
    }
  }
  const auto has = [&given](const char* option) {
    return std::any_of(given.begin(), given.end(),
                       [option](const auto& field) { return field.first == option; });
  };
  // Nulls never reach `given`, so a file that has both keys with one of them null passes, which is
  // how FittingFileText writes an offset.
  if (has("--length") && has("--angle")) {
    Refuse(file,
           "ключ «angle»: угол утки находится из ее длины, они не задаются вместе (одно из двух "
           "— null)");
  }
  try {
    const FittingInput input = ReadFittingInput(kind, given);
    // The built result is dropped; the call is here for the rules it checks, whose
    // FittingInputError is caught below.
    BuildFitting(input, decimal_mark);
    return input;
  } catch (const FittingInputError& error) {
    Refuse(file, "ключ «" + KeyOfOption(error.option()) + "»: " + error.reason());
  }
}

}  // namespace

PieceFromFile ReadPieceFileText(const std::string& text, const std::string& file,
                                char decimal_mark) {
  const Json json = FileObject(text, file);
  if (const FittingKind kind = KindOfFile(json, file); kind != FittingKind::Transition) {
    // Indexing "fitting" is sound here: KindOfFile returns another kind only when the key is
    // present.
    Refuse(file, "ключ «fitting»: " + json["fitting"].dump() +
                     " — здесь открывается только переход («" + kTransitionFitting +
                     "»); колено и утку открывает окно точной развертки");
  }
  return ReadTransition(json["inputs"], file, decimal_mark);
}

AnyPieceFromFile ReadAnyPieceFileText(const std::string& text, const std::string& file,
                                      char decimal_mark) {
  const Json json = FileObject(text, file);
  // Only the member that `kind` selects is filled; the other keeps its defaults.
  AnyPieceFromFile read;
  read.kind = KindOfFile(json, file);
  if (read.kind == FittingKind::Transition) {
    read.transition = ReadTransition(json["inputs"], file, decimal_mark);
  } else {
    read.fitting = ReadFitting(read.kind, json["inputs"], file, decimal_mark);
  }
  return read;
}

std::string FittingFileText(const FittingInput& input) {
  const ElbowInput& elbow = input.fields.elbow;
  const bool offset = input.kind == FittingKind::Offset;
  Json inputs = Json::object();
  for (const ElbowFieldRow& row : ElbowFieldTable()) {
    // A field of the other shape is skipped because ReadFitting would refuse its value.
    if (!FittingFieldApplies(input.kind, row, elbow)) continue;
    // With the run given, the angle is written as null; writing both values would make ReadFitting
    // refuse the file.
    if (offset && row.option == std::string("--angle") && input.fields.length) {
      inputs[row.name] = nullptr;
    } else if (*row.option_value == '\0') {
      // The row holds a switch as an int, but ElbowFieldText accepts only true or false, hence the
      // conversion.
      inputs[row.name] = std::get<int>(row.value(elbow)) != 0;
    } else {
      inputs[row.name] = FieldValueJson(row.value(elbow));
    }
  }
  if (offset) {
    for (const OffsetFieldRow& row : OffsetFieldTable()) {
      // An unset value keeps its key and is written as null, which ReadFitting treats as not
      // given.
      const std::optional<double> value = row.value(input.fields);
      inputs[row.name] = value ? Json(*value) : Json(nullptr);
    }
  }
  Json file = Json::object();
  file["format"] = kPieceFormat;
  file["version"] = kPieceFormatVersion;
  file["fitting"] = FittingKindName(input.kind);
  file["inputs"] = std::move(inputs);
  return file.dump(2) + "\n";
}

AnyPieceFromFile ReadAnyPieceFile(const std::string& path, char decimal_mark) {
  return ReadAnyPieceFileText(LoadPieceFileBytes(path), path, decimal_mark);
}

std::string LoadPieceFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Saved at once, before later library calls can change errno.
    const int error = errno;
    Refuse(path, error == ENOENT   ? "нет такого файла"
                 : error == EACCES ? "нет прав на чтение"
                                   : "не открывается для чтения");
  }
  // One byte more than the limit: a file of exactly 1048576 bytes passes, while a larger one fills
  // all 1048577 and is refused below without being read to its end.
  std::string bytes(kMaxPieceFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets only the eof and fail bits, which is the normal case; bad
  // means the read itself failed.
  if (in.bad()) Refuse(path, "не читается (это папка или устройство?)");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxPieceFileBytes) Refuse(path, "больше 1 МБ — это не файл детали");
  return bytes;
}

PieceFromFile ReadPieceFile(const std::string& path, char decimal_mark) {
  return ReadPieceFileText(LoadPieceFileBytes(path), path, decimal_mark);
}

}  // namespace precise
