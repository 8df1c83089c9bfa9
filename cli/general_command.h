// kvel-razv general: the precise pattern of any piece, as a summary or as JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the subcommand with the arguments after "general"; returns the exit status (0 done, also
// for a folding pattern; 1 a value rejected or no pattern; 2 wrong usage).
int RunGeneralCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
