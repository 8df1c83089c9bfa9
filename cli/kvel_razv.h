// kvel-razv, the headless companion of the window program: its three commands by their first
// argument. main and the command-line fuzzer both enter here.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// "general" and "batch" run their commands with the arguments after them; anything else is the
// classic command. Results go to out, messages to err; returns the exit status.
int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
