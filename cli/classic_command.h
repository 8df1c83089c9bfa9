// kvel-razv's classic command: the Calculate command (and optionally the script command) of the
// window, run from the command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"

// Runs the command with its arguments (without the program name); results go to out, messages to
// err, both UTF-8 with one line end for each line break. Returns the exit status.
int RunClassicCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
