// kvel-razv elbow: a round segmented elbow's pieces, as a summary, as JSON or as drawings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the subcommand with the arguments after "elbow"; returns the exit status (0 done, 1 a
// value rejected or a file not written, 2 wrong usage).
int RunElbowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// kvel-razv offset: two round elbows turned against each other, with the straight between them.
int RunOffsetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
