// kvel-razv branch: a round pipe set onto a round main — the branch's pattern, the hole's outline
// on the main and the main's strip round it, as a summary, as JSON, as drawings or as the saddle's
// marking table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the subcommand with the arguments after "branch"; returns the exit status (0 done, 1 a
// value rejected or a file not written, 2 wrong usage).
int RunBranchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
