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

}  // namespace precise
