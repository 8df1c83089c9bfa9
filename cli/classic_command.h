// The headless companion command kvel-razv: the Calculate command (and optionally the script
// command) of the window, run from the command line for batch work.
#pragma once

#include "command_line.h"

#include <ostream>
#include <string>
#include <vector>

// Runs the command with its arguments (without the program name); results go to out, messages to
// err, both UTF-8 with one line end for each line break. Returns the exit status.
int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
