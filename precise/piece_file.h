// A piece file (.kvel): the piece's fields as JSON, under a format name and version, so that a
// piece set up once is kept, sent and opened again. Both front ends read and write it here.
//
//   {
//     "format": "kvel-piece",
//     "version": 1,
//     "fitting": "transition",
//     "inputs": {"S": 1.0, "H": 300.0, ...}
//   }
//
// "inputs" holds the fields by the keys `general --json` gives them under its own "inputs". A
// fitting of several pieces names itself ("elbow", "offset") and holds its fields by the keys of
// `elbow --json` and `offset --json`.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "fitting_fields.h"
#include "piece.h"

namespace precise {

inline constexpr const char* kPieceFormat = "kvel-piece";
inline constexpr int kPieceFormatVersion = 1;
// The fitting of a file that names none: the transition between two ends.
inline constexpr const char* kTransitionFitting = "transition";
// A piece's file is a few hundred bytes; one over this is no piece file.
inline constexpr std::size_t kMaxPieceFileBytes = 1024 * 1024;
inline constexpr const char* kPieceFileExtension = "kvel";

// Why a file is no piece: the Russian message names the file and, where there is one, the key.
class PieceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's text: every field the piece's kinds use, in the field table's order, each number the
// shortest text that reads back as the same double; two spaces of indent, a newline at the end.
std::string PieceFileText(const PieceInput& piece);

// A piece read from a file, and the fields the file gave (not null), in the field table's order.
struct PieceFromFile {
  PieceInput piece;
  std::vector<PieceField> given;
};

// Reads a piece file's text; `file` names it in the messages. Fields the file leaves out (or
// gives as null) keep their defaults. Refuses, naming the key: text that is no JSON or no object,
// another format, a later version, a fitting other than a transition, an unknown key, a value of the wrong type, a
// field of an end the piece does not have, a value that breaks its rule (ValidatePiece, figures
// with the decimal mark given). Throws PieceFileError.
PieceFromFile ReadPieceFileText(const std::string& text, const std::string& file,
                                char decimal_mark);

// The bytes of the file at path, refused (PieceFileError) when it cannot be read or is larger than
// kMaxPieceFileBytes; read no further than that.
std::string LoadPieceFileBytes(const std::string& path);

// LoadPieceFileBytes, then ReadPieceFileText.
PieceFromFile ReadPieceFile(const std::string& path, char decimal_mark);

// A fitting's file: every field its kind and shape have, in the field tables' order, as the
// fitting's --json gives them under "inputs" (a switch true or false; an offset's angle null when
// its run is given, its run null when the angle is), each number the shortest text that reads back
// as the same double.
std::string FittingFileText(const FittingInput& input);

// What a piece file holds: a transition (`transition`) or a fitting (`fitting`), by `kind`.
struct AnyPieceFromFile {
  FittingKind kind = FittingKind::Transition;
  PieceFromFile transition;
  FittingInput fitting;
};

// Reads a file of any fitting, refused as ReadPieceFileText refuses; a fitting's field is also
// refused, by its key, when the kind or its shape has no such field, when both an offset's run
// and its angle are given, and when the fitting breaks a rule (BuildFitting). Throws
// PieceFileError.
AnyPieceFromFile ReadAnyPieceFileText(const std::string& text, const std::string& file,
                                      char decimal_mark);
AnyPieceFromFile ReadAnyPieceFile(const std::string& path, char decimal_mark);

}  // namespace precise
