// The one table of a piece's fields: its name, the option, the window's label, unit, default and
// rule. The command's options and --help, the batch columns, the JSON inputs, the window's fields
// and the error messages all walk it, so a new field is one row here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "piece.h"

namespace precise {

// A field's value as the JSON inputs object shows it: null, a count, a length, a name, a list.
using FieldValue = std::variant<std::monostate, int, double, std::string, std::vector<double>,
                                std::vector<std::string>>;

// One of the names a field takes, and the window's Russian text for it.
struct FieldChoice {
  const char* name;
  const char* label;
};

// Where the window shows a field.
enum class FieldGroup { Dimensions, SeamsAndAllowances };

struct PieceFieldRow {
  PieceField field;
  const char* name;          // JSON key, batch column, the prefix of its messages ("offset_x")
  const char* option;        // kvel-razv general's option ("--offset-x")
  const char* option_value;  // what --help shows after the option ("T", "N", "LIST")
  const char* help;          // the option's description in --help
  const char* label;         // the window's label
  const char* unit;          // "мм", or "" for a count or a name
  const char* initial;       // the default as typed, full stop as decimal separator; "" for none
  const char* empty_hint;    // shown in an empty window field, or nullptr when empty is an error
  const char* tooltip;       // the window field's tooltip, or nullptr
  // What F1 in the window says of the field after its label, naming other fields by theirs.
  const char* window_help = nullptr;
  FieldGroup group;
  bool required_in_batch;  // a batch file must have the column and a value in every row
  // Reads the field's text into the piece, numbers with the decimal mark given; throws
  // PieceInputError.
  void (*read)(PieceInput& piece, const std::string& text, char decimal_mark);
  FieldValue (*value)(const PieceInput& piece);
  // The rule on a whole piece whose every length is finite: "" when kept, else the Russian reason
  // (without the field's name), its figures with the decimal mark given. Rows are checked in
  // table order.
  std::string (*rule)(const PieceInput& piece, char decimal_mark);
  // The only names the field takes, for a chooser in the window; empty for a typed value.
  std::span<const FieldChoice> choices = {};
};

// The field's name as the JSON and the batch file spell it ("S", "offset_x", ...).
const char* PieceFieldName(PieceField field);

// Every field, in the order the window, --help and a batch file's messages list them.
std::span<const PieceFieldRow> PieceFieldTable();
const PieceFieldRow& FieldRow(PieceField field);
// The row by its name in any letter case (a batch heading), or by its option; nullptr if none.
const PieceFieldRow* FieldRowNamed(std::string_view name);
const PieceFieldRow* FieldRowOfOption(std::string_view option);

// Whether the field has a meaning for the piece's kinds of ends: L1, L2 and corner_radius for a
// rectangle below, lower_D and lower_flat for a round end below, Dv and flat for a round end above,
// upper_L1, upper_L2 and upper_corner_radius for a rectangle above; every other field always.
bool FieldApplies(const PieceInput& piece, PieceField field);

// Whether a window asks for the field for the piece's kinds: where FieldApplies, and how a
// rectangle's or a round end's sizes are taken only where the piece has an end of that kind.
bool FieldAsked(const PieceInput& piece, PieceField field);

// "rect", "round".
const char* EndKindName(EndKind kind);

// "steel", "aluminium", "copper": as the batch column and the JSON spell it.
const char* MaterialName(Material material);
// «сталь», «алюминий», «медь».
const char* MaterialLabel(Material material);

// Refuses the first of the given fields that the piece's kinds do not use: a value typed for an
// end the piece does not have is a mistake, not something to ignore. Throws PieceInputError.
void RefuseFieldsOfOtherKinds(const PieceInput& piece, std::span<const PieceField> given);

// Two fields that cannot both be given: one would silently drop the other.
struct ExcludingFields {
  PieceField first;
  PieceField second;
  const char* reason;  // Russian, naming neither field: each front end names them its own way
};

// The first pair of the given fields that exclude each other (bends and max_bend_angle: the
// largest bend angle chooses the count of bend lines itself), or nothing.
std::optional<ExcludingFields> FieldsExcludingEachOther(std::span<const PieceField> given);

}  // namespace precise
