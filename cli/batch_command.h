// kvel-razv batch: a CSV file of pieces in, a results sheet and cutting files out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the subcommand with the arguments after "batch"; the help goes to out, messages, progress
// and the summary to err.
// Returns 0 when every row is ok, 1 when any row failed or the results sheet could not be
// written, 2 for wrong usage, an unreadable file or one whose header does not describe pieces.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
