// What the precise half develops, and a fitting's fields as one reads them: the elbow's rows
// (elbow_fields.h) and the offset's own two, read from the texts of their options into one input
// and developed by the one function every front end calls.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "elbow_fields.h"
#include "fitting.h"
#include "offset.h"

namespace precise {

// A transition between two ends (piece.h), or a fitting of several pieces.
enum class FittingKind { Transition, Elbow, Offset };

// "transition", "elbow", "offset": as a piece file and the JSON spell it.
const char* FittingKindName(FittingKind kind);
std::optional<FittingKind> FittingKindNamed(const std::string& name);

// A fitting's fields as typed: the elbow's, and an offset's offset and run (nothing: its angle is
// given instead).
struct FittingInput {
  FittingKind kind = FittingKind::Elbow;
  OffsetInput fields;
};

// One of the offset's own fields, beside the elbow's.
struct OffsetFieldRow {
  const char* option;  // "--offset"
  const char* name;    // the JSON key
  const char* label;   // the window's label
  const char* unit;
  const char* initial;     // the default as typed
  const char* empty_hint;  // shown in an empty window field, or nullptr when empty is an error
  const char* window_help;
  // Reads the text (either decimal mark) into the offset; throws FittingInputError.
  void (*read)(OffsetInput& offset, const std::string& text);
  std::optional<double> (*value)(const OffsetInput& offset);  // nothing: not given
};

std::span<const OffsetFieldRow> OffsetFieldTable();

// Whether the kind of fitting has the elbow's field for the elbow's shape: an elbow and an
// offset's two elbows every field of their shape.
bool FittingFieldApplies(FittingKind kind, const ElbowFieldRow& row, const ElbowInput& elbow);

// The fields of the options given (option, text) over the defaults, a switch's text empty, a
// field the kind does not have refused. An offset's angle is read when its run is not given.
// Throws FittingInputError naming the option.
FittingInput ReadFittingInput(FittingKind kind,
                              const std::vector<std::pair<std::string, std::string>>& given);

// As ReadFittingInput, but every value that does not read is kept as a fault and the field keeps
// its value in `start`: the window marks each at once.
struct LenientFittingReading {
  FittingInput input;
  std::vector<FittingInputError> faults;
};
LenientFittingReading ReadFittingLeniently(
    const FittingInput& start, const std::vector<std::pair<std::string, std::string>>& given);

// A field's value as the window shows it, by its option: a number in its shortest text, a pair as
// "A/B", a name, a switch "1" when given and "" when not, an offset's run "" when its angle is
// given instead.
std::string FittingFieldText(const FittingInput& input, const std::string& option);

// The elbow or offset of the input, every rule checked. Throws FittingInputError; figures in its
// messages with the decimal mark given.
Fitting BuildFitting(const FittingInput& input, char decimal_mark);

}  // namespace precise
