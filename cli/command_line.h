// What the three commands of kvel-razv (classic, general, batch) share: their exit statuses, one
// reader of their options, and one answer to a wrong call or to --help.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "whole_file.h"

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a value rejected, no result, a file not written
inline constexpr int kExitUsage = 2;   // a wrong call: an option unknown, missing or repeated

// A call that is no valid use of a command; what() is one Russian line naming what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sends what waits in out on its way; when it could not be written (a full disk, a closed pipe)
// says so on err and returns false, so that a lost result is never reported as success.
bool StandardOutputWritten(std::ostream& out, std::ostream& err);

struct KnownOption {
  const char* name;  // "--S"
  bool takes_value;
};

// The options of one call, read against those a command knows. A value is the next argument as
// it stands, even when it begins with a minus sign ("--offset-x -40", "--pdf -"), unless it is an
// option itself ("--" and a letter): then the value is missing.
class CommandOptions {
 public:
  // Throws UsageError for an unknown option, an option without its value, an option given twice,
  // or more plain arguments (not options) than max_plain.
  CommandOptions(const std::vector<std::string>& args, std::span<const KnownOption> known,
                 std::size_t max_plain = 0);

  bool help() const { return help_; }
  bool Has(std::string_view option) const;
  // The value given to the option, if it was given.
  std::optional<std::string> Value(std::string_view option) const;
  // The options given with their values, in the order given.
  const std::vector<std::pair<std::string, std::string>>& given() const { return given_; }
  const std::vector<std::string>& plain() const { return plain_; }

 private:
  bool help_ = false;
  std::vector<std::pair<std::string, std::string>> given_;
  std::vector<std::string> plain_;
};

// "«text»".
std::string Quoted(const std::string& text);

// Characters, not bytes (UTF-8), for lining up the Russian words of a usage text.
std::size_t TextWidth(const std::string& text);

// The words of the text in lines of at most `width` characters.
std::string WrapWords(const std::string& text, std::size_t width);

// The lead and the words (each an option in brackets, kept whole) in lines of at most 96
// columns, the lines after the first under the first word.
std::string UsageLines(const std::string& lead, const std::vector<std::string>& words);

// One option's lines in a usage text: "  --S T" padded to 17 columns, its help (each further line
// indented as far), and its default when it has one.
std::string OptionHelp(const std::string& option, const std::string& value, const std::string& help,
                       const std::string& initial);

// A wrong call answered on err: the command, the line naming what is wrong, and where the help
// is. Returns kExitUsage.
int ReportUsageError(const std::string& command, const UsageError& error, std::ostream& err);

// How every command begins: read_options() reads its options (throwing UsageError), a wrong call
// is answered by ReportUsageError and --help by the usage on out. The options of a call to run,
// or the status the command returns at once.
template <typename Options, typename ReadOptions>
std::variant<Options, int> OptionsToRun(const std::string& command, ReadOptions read_options,
                                        const std::string& usage, std::ostream& out,
                                        std::ostream& err) {
  try {
    Options options = read_options();
    if (!options.help) return options;
  } catch (const UsageError& error) {
    return ReportUsageError(command, error, err);
  }
  out << usage;
  return kExitOk;
}
