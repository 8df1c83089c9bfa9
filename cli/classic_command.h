// The headless companion command kvel-razv: the Calculate command (and optionally the script
// command) of the window, run from the command line for batch work.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses of the command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // rejected value, conversion error, fault, file error
inline constexpr int kExitUsage = 2;

// The answer to a call that does not run the command: its usage on err for a wrong call (exit 2),
// on out for --help (exit 0); nothing when the options ask for a run.
template <typename Options>
std::optional<int> UsageAnswer(const std::optional<Options>& options, const char* usage,
                               std::ostream& out, std::ostream& err) {
  if (!options) {
    err << usage;
    return kExitUsage;
  }
  if (options->help) {
    out << usage;
    return kExitOk;
  }
  return std::nullopt;
}

// Runs the command with its arguments (without the program name); results go to out, messages to
// err, both UTF-8 with one line end for each line break. Returns the exit status.
int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
