// The fields of a round elbow, one row each as a transition's are: its option, JSON key, --help
// text, default, reader and value. The command's options and help, the JSON inputs and the
// messages walk this table.
#pragma once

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
};

std::span<const ElbowFieldRow> ElbowFieldTable();
const ElbowFieldRow* ElbowFieldOfOption(const std::string& option);

// "heel", "side", "throat".
const char* ElbowSeamName(ElbowSeam seam);

// The elbow of the options given (option, text) over the defaults, a switch's text empty. Throws
// FittingInputError naming the option.
ElbowInput ReadElbow(const std::vector<std::pair<std::string, std::string>>& given);

// Every rule of the elbow, in the table's order, then those between fields: S and D in the
// transitions' ranges (D by its reference), the angle over 0 and at most 180°, the radius of
// the centre line past Dn/2 and at most 50000 mm, at least 2 pieces, and no more than leave a
// whole gore 1 mm at the throat, each piece at most 50000 mm long, the collars from 0 to 50000 mm,
// the allowances from 0 to 1000 mm. Throws FittingInputError; figures with the decimal mark given.
void ValidateElbow(const ElbowInput& elbow, char decimal_mark);

}  // namespace precise
