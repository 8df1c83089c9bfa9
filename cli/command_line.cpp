// Reading the options of a call and answering a wrong one.
#include "command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "atomic_file.h"

namespace {

// "--dxf" or "--help", never a value: a value may begin with a minus sign ("-40", "-" for the
// standard output) but not with two and a letter, so an option whose value was left out never
// takes the next option for it.
bool LooksLikeOption(const std::string& arg) {
  // The length test lets "--" alone count as a value, and the letter test does the same for "--5".
  return arg.size() > 2 && arg.starts_with("--") &&
         ((arg[2] >= 'a' && arg[2] <= 'z') || (arg[2] >= 'A' && arg[2] <= 'Z'));
}

}  // namespace

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

bool StandardOutputWritten(std::ostream& out, std::ostream& err) {
  out.flush();
  // Buffered text may fail only when it is flushed, so the state is tested after the flush; it
  // also still holds the failure of an earlier write.
  if (out) return true;
  err << "Не удалось записать в стандартный вывод\n";
  return false;
}

CommandOptions::CommandOptions(const std::vector<std::string>& args,
                               std::span<const KnownOption> known, std::size_t max_plain) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      // Reading goes on after --help, so an unknown or repeated option beside it still throws.
      help_ = true;
      continue;
    }
    if (!arg.starts_with("--")) {
      // A lone "-" or "-40" lands here too, so with max_plain at 0 it is refused, not skipped.
      if (plain_.size() == max_plain) throw UsageError("лишний аргумент " + Quoted(arg));
      plain_.push_back(arg);
      continue;
    }
    const auto option = std::find_if(known.begin(), known.end(),
                                     [&arg](const KnownOption& o) { return arg == o.name; });
    if (option == known.end()) throw UsageError("неизвестный параметр " + arg);
    // The last one winning would hide a slip in a long command line.
    if (Has(arg)) throw UsageError("параметр " + arg + " задан дважды");
    std::string value;
    if (option->takes_value) {
      // The end of the arguments is tested first, since args[i + 1] does not exist there.
      if (i + 1 == args.size() || LooksLikeOption(args[i + 1])) {
        throw UsageError("у параметра " + arg + " нет значения");
      }
      value = args[++i];
    }
    // An option without a value is kept with an empty string, so Has() is the way to ask for it.
    given_.emplace_back(arg, std::move(value));
  }
}

bool CommandOptions::Has(std::string_view option) const {
  return std::any_of(given_.begin(), given_.end(),
                     [option](const auto& given) { return given.first == option; });
}

std::optional<std::string> CommandOptions::Value(std::string_view option) const {
  for (const auto& [name, value] : given_) {
    if (name == option) return value;
  }
  return std::nullopt;
}

int ReportUsageError(const std::string& command, const UsageError& error, std::ostream& err) {
  err << command << ": " << error.what() << '\n' << "Справка: " << command << " --help\n";
  return kExitUsage;
}

std::size_t TextWidth(const std::string& text) {
  std::size_t width = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are not counted: "Да" is four bytes and
  // gives 2.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

// Breaks fall at spaces alone, and a word wider than the width gets a line of its own. With width
// 5, "ab cd ef" gives "ab cd" (2 + 1 + 2 = 5 still fits), then "ef". A line break already in the
// text does not restart the count.
std::string WrapWords(const std::string& text, std::size_t width) {
  std::string wrapped;
  std::size_t line = 0;  // characters on the current line
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (line > 0 && line + 1 + TextWidth(word) > width) {
      wrapped += '\n';
      line = 0;
    } else if (line > 0) {
      wrapped += ' ';
      ++line;
    }
    wrapped += word;
    line += TextWidth(word);
    start = end + 1;
  }
  return wrapped;
}

std::string OptionHelp(const std::string& option, const std::string& value, const std::string& help,
                       const std::string& initial) {
  const std::string indent(17, ' ');
  std::string head = "  " + option + (value.empty() ? "" : " ") + value;
  // At least two spaces part the head from its help: a head of 7 is padded to 17, one of 16 grows
  // to 18.
  head.resize(std::max(head.size() + 2, indent.size()), ' ');
  std::string text = help;
  if (!initial.empty()) text += " (по умолчанию " + initial + ")";
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    text.insert(at + 1, indent);
  }
  return head + text + '\n';
}

std::string UsageLines(const std::string& lead, const std::vector<std::string>& words) {
  std::string usage = lead;
  std::size_t line_start = 0;
  for (const std::string& word : words) {
    // The current line is measured from line_start. A lead that ends in a space takes its first
    // word directly, without a break; the lead must not be empty, because back() is read at once.
    if (TextWidth(usage.substr(line_start)) + TextWidth(word) > 96 && usage.back() != ' ') {
      usage += '\n';
      line_start = usage.size();
      usage += std::string(TextWidth(lead), ' ');
    } else if (usage.back() != ' ') {
      usage += ' ';
    }
    usage += word;
  }
  return usage;
}
