// The headless companion command: the window's Calculate command without the window.
#include "classic_command.h"

#include <optional>
#include <variant>

#include "batch_command.h"
#include "classic_calculation.h"
#include "credit_check.h"
#include "error_box_text.h"
#include "float_fault.h"
#include "fold_check.h"
#include "general_command.h"
#include "script_file.h"
#include "settings_file.h"

namespace {

const char* const kUsage =
    "Usage: kvel-razv [--S TEXT] [--H TEXT] [--Dv TEXT] [--L1 TEXT] [--L2 TEXT]\n"
    "                 [--scr] [--osmode TEXT]\n"
    "       kvel-razv general ...   (the precise pattern; kvel-razv general --help)\n"
    "       kvel-razv batch FILE ...  (a CSV file of pieces; kvel-razv batch --help)\n"
    "       kvel-razv --help\n"
    "\n"
    "Calculates the flat pattern of a straight transition piece from a rectangular section\n"
    "to a round one, as the window's Calculate command does, and prints the overall width B1,\n"
    "the overall height B2, the development type and the nine report lines.\n"
    "\n"
    "  --S TEXT       material thickness, as typed into the edit box (default 0.5)\n"
    "  --H TEXT       height of the transition (default 300)\n"
    "  --Dv TEXT      diameter of the round section (default 500)\n"
    "  --L1 TEXT      smaller side of the rectangular section (default 160)\n"
    "  --L2 TEXT      larger side of the rectangular section (default 200)\n"
    "  --scr          also write the AutoCAD script file into the current directory\n"
    "  --osmode TEXT  object-snap value for the script (at most 6 characters); without it\n"
    "                 the value is read from Kvel_ini.txt in the current directory\n"
    "\n"
    "Exit status: 0 done, 1 a value rejected or the calculation failed, 2 wrong usage.\n";

struct Options {
  EditTexts texts = kInitialEditTexts;
  bool writeScript = false;
  std::optional<std::string> osmode;
  bool help = false;
};

// Reads the arguments; nothing when they are not a valid use of the command.
std::optional<Options> ParseArguments(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help") {
      options.help = true;
      continue;
    }
    if (name == "--scr") {
      options.writeScript = true;
      continue;
    }
    std::string* target = nullptr;
    if (name == "--S") target = &options.texts.S;
    if (name == "--H") target = &options.texts.H;
    if (name == "--Dv") target = &options.texts.Dv;
    if (name == "--L1") target = &options.texts.L1;
    if (name == "--L2") target = &options.texts.L2;
    if (name == "--osmode") target = &options.osmode.emplace();
    // The value is taken as it stands, even when it begins with a minus sign.
    if (target == nullptr || i + 1 == args.size()) return std::nullopt;
    *target = args[++i];
  }
  return options;
}

// The program's texts break lines with a carriage return; a terminal wants a line end.
std::string AsLines(const std::string& text) {
  std::string lines = text;
  for (char& c : lines) {
    if (c == '\r') c = '\n';
  }
  return lines;
}

// The object-snap text for the script: the option's, else the settings file's; nothing when the
// settings file is missing.
std::optional<std::string> OsmodeText(const Options& options, std::ostream& err) {
  if (options.osmode) return options.osmode->substr(0, kOsmodeTextMaxLength);
  std::optional<std::string> text = ReadSettingsFile();
  if (!text) err << AsLines(kSettingsMissingMessage) << '\n';
  return text;
}

int Calculate(const Options& options, std::ostream& out, std::ostream& err) {
  std::string osmode_text;
  if (options.writeScript) {
    std::optional<std::string> text = OsmodeText(options, err);
    if (!text) return kExitFailed;
    osmode_text = *text;
  }

  // The command line reads and writes numbers with the full stop, as the window does once it has
  // read its settings file.
  const ClassicOutcome outcome = CalculateClassic(options.texts, '.');
  if (const auto* rejection = std::get_if<InputRejection>(&outcome)) {
    err << AsLines(rejection->message) << '\n';
    return kExitFailed;
  }
  if (std::holds_alternative<ClassicCredit>(outcome)) {
    out << kCreditText << '\n';
    return kExitOk;
  }
  if (const auto* failure = std::get_if<ClassicFailure>(&outcome)) {
    err << AsLines(ErrorBoxText(failure->error)) << '\n';
    return kExitFailed;
  }
  const ClassicResult& result = std::get<ClassicResult>(outcome);
  out << "B1 = " << result.b1_caption << '\n';
  out << "B2 = " << result.b2_caption << '\n';
  out << "type = " << result.type << '\n';
  out << AsLines(result.report) << '\n';
  if (result.folds_over) err << AsLines(kFoldOverWarning) << '\n';

  if (options.writeScript) {
    const std::string name = ScriptFileName(
        {options.texts.Dv, options.texts.H, options.texts.L1, options.texts.L2, options.texts.S});
    if (const auto failure =
            WriteScriptFile(name, ScriptFileContent(result.development, osmode_text))) {
      err << AsLines(ErrorBoxText(*failure)) << '\n';
      return kExitFailed;
    }
    out << "file = " << name << '\n';
  }
  return kExitOk;
}

}  // namespace

int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "general") {
    return RunGeneralCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "batch") {
    return RunBatchCommand({args.begin() + 1, args.end()}, out, err);
  }
  const std::optional<Options> options = ParseArguments(args);
  if (const auto answer = UsageAnswer(options, kUsage, out, err)) return *answer;
  // The calculation reports its own errors; a fault can still arise in the script's zoom window.
  try {
    return Calculate(*options, out, err);
  } catch (const FloatingPointFault& fault) {
    err << AsLines(ErrorBoxText(fault.what())) << '\n';
  }
  return kExitFailed;
}
