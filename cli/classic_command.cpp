// The headless companion command: the window's Calculate command without the window.
#include "classic_command.h"

#include <optional>
#include <variant>

#include "classic_calculation.h"
#include "command_line.h"
#include "credit_check.h"
#include "error_box_text.h"
#include "float_fault.h"
#include "fold_check.h"
#include "script_file.h"
#include "settings_file.h"

namespace {

// Runs the classic calculation from a command line and hands the subcommands general and batch to
// their own handlers. RunKvelRazv looks at the first argument, then has OptionsToRun read the
// options through ReadOptions, so a wrong call or --help ends before anything is calculated.
// Calculate settles the object-snap text, passes the typed texts to CalculateClassic, prints the
// result and, with --scr, writes the script file. Results go to out and messages to err.
const char* const kUsage =
    "Использование: kvel-razv [--S ТЕКСТ] [--H ТЕКСТ] [--Dv ТЕКСТ] [--L1 ТЕКСТ] [--L2 ТЕКСТ]\n"
    "                         [--scr] [--osmode ТЕКСТ]\n"
    "       kvel-razv general ...      (точная развертка; kvel-razv general --help)\n"
    "       kvel-razv batch ФАЙЛ ...   (заказ из таблицы CSV; kvel-razv batch --help)\n"
    "       kvel-razv --help\n"
    "\n"
    "Рассчитывает развертку перехода с прямоугольного сечения на круглое так же, как кнопка\n"
    "«Рассчитать развертку» в окне программы, и выводит габариты развертки B1 и B2, ее тип\n"
    "и девять строк отчета.\n"
    "\n"
    "  --S ТЕКСТ       толщина материала, как ее вводят в поле окна (по умолчанию 0.5)\n"
    "  --H ТЕКСТ       высота перехода (по умолчанию 300)\n"
    "  --Dv ТЕКСТ      диаметр круглого сечения (по умолчанию 500)\n"
    "  --L1 ТЕКСТ      меньшая сторона прямоугольного сечения (по умолчанию 160)\n"
    "  --L2 ТЕКСТ      большая сторона прямоугольного сечения (по умолчанию 200)\n"
    "  --scr           записать также сценарий AutoCAD (.scr) в текущую папку\n"
    "  --osmode ТЕКСТ  значение привязок для сценария (не более 6 знаков); без него оно\n"
    "                  берется из файла Kvel_ini.txt в текущей папке\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или расчет не удался,\n"
    "2 — неверный вызов.\n";

// An option left out keeps its text from kInitialEditTexts. An osmode without a value sends
// OsmodeText to the settings file, while an empty text given with --osmode still counts as given.
struct Options {
  EditTexts texts = kInitialEditTexts;
  bool writeScript = false;
  std::optional<std::string> osmode;
  bool help = false;
};

// The five dimensions' options, their edit boxes and their texts.
struct DimensionOption {
  const char* option;
  EditBox box;
  std::string EditTexts::*text;
};
const DimensionOption kDimensionOptions[] = {
    {"--S", EditBox::S, &EditTexts::S},    {"--H", EditBox::H, &EditTexts::H},
    {"--Dv", EditBox::Dv, &EditTexts::Dv}, {"--L1", EditBox::L1, &EditTexts::L1},
    {"--L2", EditBox::L2, &EditTexts::L2},
};

// ReadOptions asks for these same names; an option missing from this table is refused as unknown
// before it gets there.
const KnownOption kOptions[] = {
    {"--S", true},  {"--H", true},    {"--Dv", true},     {"--L1", true},
    {"--L2", true}, {"--scr", false}, {"--osmode", true},
};

// Reads the arguments; throws UsageError when they are not a valid use of the command.
Options ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, kOptions);
  Options options;
  options.help = given.help();
  for (const DimensionOption& dimension : kDimensionOptions) {
    if (const auto value = given.Value(dimension.option)) options.texts.*dimension.text = *value;
  }
  options.writeScript = given.Has("--scr");
  options.osmode = given.Value("--osmode");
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
  if (options.osmode) return *options.osmode;
  std::optional<std::string> text = ReadSettingsFile();
  if (!text) err << AsLines(kSettingsMissingMessage) << '\n';
  return text;
}

// The line before the calculation's own text of a fault: the option whose text could not be read,
// or, for a fault of the construction, the options given other than the defaults (which always
// complete).
std::string FailureLead(const Options& options, const ClassicFailure& failure) {
  std::string given;
  for (const DimensionOption& dimension : kDimensionOptions) {
    const std::string& text = options.texts.*dimension.text;
    const bool named = failure.in_construction ? text != kInitialEditTexts.*dimension.text
                                               : dimension.box == failure.field;
    if (named)
      given += std::string(given.empty() ? "" : ", ") + dimension.option + " " + Quoted(text);
  }
  if (!failure.in_construction) return "Параметр " + given + " не прочитан:";
  return "Расчет развертки при " + (given.empty() ? std::string("этих размерах") : given) +
         " не удался:";
}

int Calculate(const Options& options, std::ostream& out, std::ostream& err) {
  // The script restores what it is given; a longer text would not be the value the user meant.
  if (options.osmode && options.osmode->size() > kOsmodeTextMaxLength) {
    err << "Параметр --osmode " << Quoted(*options.osmode) << ": значение привязок должно быть не "
        << "длиннее " << kOsmodeTextMaxLength << " знаков\n";
    return kExitFailed;
  }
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
    err << FailureLead(options, *failure) << '\n' << AsLines(ErrorBoxText(failure->error)) << '\n';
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

int RunClassicCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<Options>(
      "kvel-razv", [&args] { return ReadOptions(args); }, kUsage, out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const Options& options = std::get<Options>(start);
  // The calculation reports its own errors; a fault can still arise in the script's zoom window.
  try {
    return Calculate(options, out, err);
  } catch (const FloatingPointFault& fault) {
    err << "Сценарий AutoCAD не построен:\n" << AsLines(ErrorBoxText(fault.what())) << '\n';
  }
  return kExitFailed;
}
