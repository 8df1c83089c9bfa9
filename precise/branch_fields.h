// The fields of a branch, one row each as an elbow's are: its option, JSON key, --help text,
// default, reader and value. The command's options and help and the JSON inputs walk this table.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "branch_input.h"
#include "piece_fields.h"

namespace precise {

struct BranchFieldRow {
  const char* option;        // "--main-D"
  const char* name;          // the JSON key, "main_D"
  const char* option_value;  // what --help shows after the option ("T")
  const char* help;
  const char* initial;  // the default as typed; "" for none
  // Reads the text (either decimal mark) into the branch; throws FittingInputError.
  void (*read)(BranchInput& branch, const std::string& text);
  FieldValue (*value)(const BranchInput& branch);  // no value: null
};

std::span<const BranchFieldRow> BranchFieldTable();
const BranchFieldRow* BranchFieldOfOption(const std::string& option);

// The branch of the options given (option, text) over the defaults. Throws FittingInputError
// naming the option.
BranchInput ReadBranch(const std::vector<std::pair<std::string, std::string>>& given);

// Every rule of the branch: S, D and main_D in a transition's round end's range (by their
// reference), the branch no wider than the main and on it (|offset| + D/2 ≤ main_D/2), the angle
// over 0 and at most 90°, the open end outside the main by at least 1 mm on every line, the
// lines and the hole at most 50000 mm long, the allowances from 0 to 1000 mm, the main's length
// at most 50000 mm and longer than the hole with 1 mm to spare at each end. Throws
// FittingInputError; figures with the decimal mark given.
void ValidateBranch(const BranchInput& branch, char decimal_mark);

}  // namespace precise
