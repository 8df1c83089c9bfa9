// The fields of a round elbow, one row each as a transition's are: its option, JSON key, --help
// text, default, reader and value. The command's options and help, the JSON inputs and the
// messages walk this table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "elbow_input.h"
#include "piece_fields.h"

namespace precise {

struct ElbowFieldRow {
  const char* option;        // "--radius"
  const char* name;          // the JSON key, "radius"
  const char* option_value;  // what --help shows after the option ("R"); "" for a switch
  const char* help;
  const char* initial;  // the default as typed; "" for a switch
  // Reads the text (either decimal mark) into the elbow; throws FittingInputError.
  void (*read)(ElbowInput& elbow, const std::string& text);
  FieldValue (*value)(const ElbowInput& elbow);  // a switch's 1 when given, else 0
  // The shape whose field it is; nothing for a field of both.
  std::optional<ElbowShape> shape = std::nullopt;
  const char* label = "";  // the window's label
  const char* unit = "";   // "мм", "°", or "" for a count, a name or a switch
  // What F1 in the window says of the field after its label, naming other fields by theirs.
  const char* window_help = "";
  // The only names the field takes, for a chooser in the window; empty for a typed value.
  std::span<const FieldChoice> choices = {};
  // A batch order's row of the fitting needs a value of it (the sizes that make the part).
  bool required_in_batch = false;
};

std::span<const ElbowFieldRow> ElbowFieldTable();
const ElbowFieldRow* ElbowFieldOfOption(const std::string& option);

// "round", "rect".
const char* ElbowShapeName(ElbowShape shape);

// "heel", "side", "throat".
const char* ElbowSeamName(ElbowSeam seam);

// A number with either decimal mark, as a transition's length is read; throws FittingInputError
// naming the option.
double ReadFittingNumber(const char* option, const std::string& text);

// Whether the field has a meaning for the elbow's shape.
bool ElbowFieldApplies(const ElbowFieldRow& row, const ElbowInput& elbow);

// The elbow of the options given (option, text) over the defaults, a switch's text empty; a field
// of the other shape is refused, not ignored. Throws FittingInputError naming the option.
ElbowInput ReadElbow(const std::vector<std::pair<std::string, std::string>>& given);

// Every rule of the elbow: S in the transitions' range, the angle over 0 and at most 180°, the
// radius of the centre line at most 50000 mm, the collars from 0 to 50000 mm, the allowances from
// 0 to 1000 mm. A round elbow's D in a transition's round end's range (by its reference), the
// radius past Dn/2, at least 2 pieces and no more than leave a whole gore 1 mm at the throat, each
// piece at most 50000 mm long; a rectangular elbow's W and B in a transition's sides' ranges, the
// radius past W/2 on the neutral layer. Throws FittingInputError; figures with the decimal mark
// given.
void ValidateElbow(const ElbowInput& elbow, char decimal_mark);

}  // namespace precise
